// Records of the kinds that several targets read, made once (see RecordCopy).
#pragma once
#include <vector>

#include "barcode/eanupc/EANUPCParams.h"
#include "barcode/eanupc/EANUPCUnits.h"
#include "barcode/twod/QRUnits.h"
#include "support/FuzzModule.h"

namespace vexafuzz {

// With defaults, the record of the kind's preset file with its defaults;
// without, a zeroed record (for readers that fill every field). Its two large
// texts are copied back only as far as they reach.
inline RecordCopy<Params_QR> QRRecords(bool defaults) {
  return RecordCopy<Params_QR>(
      [defaults](Params_QR* r) {
        if (!defaults) return;
        std::strcpy(r->presetFileName, "VEXA4_PST_QR.txt");
        qr::FillDefaults(r);
      },
      [](const Params_QR* r) {
        using Text = RecordCopy<Params_QR>::Text;
        return std::vector<Text>{{r->data, sizeof r->data}, {r->mobileFields, sizeof r->mobileFields}};
      });
}

inline std::vector<const EANUPCKind*> EANUPCKindList() {
  std::vector<const EANUPCKind*> kinds;
  for (const EANUPCKind& k : kEANUPCKinds) kinds.push_back(&k);
  return kinds;
}

// Every EAN/UPC kind's record with its defaults, by the kind's index.
inline Params_EANUPC* FreshEANUPCRecord(size_t k) {
  static FamilyRecords<Params_EANUPC, EANUPCKind> records(EANUPCKindList(), eanupc::FillDefaults);
  return records.Fresh(k);
}

}  // namespace vexafuzz
