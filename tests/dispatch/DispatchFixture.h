// The module started in-process with a new document (view 0, 800, 1000, 0),
// EAN/UPC records made the panel's records, and a look at the barcodes in
// the document; saving, rendering and reading the document with independent
// decoders.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "EanUpcRecords.h"
#include "DocumentScan.h"
#include "HostFixture.h"
#include "barcode/eanupc/EANUPCCtrlr.h"
#include "core/ArtTags.h"
#include "core/BarcodeDispatch.h"
#include "core/BarcodeKinds.h"
#include "core/VexaGlobals.h"
#include "document/Model.h"
#include "sdk/SuitePointers.h"

namespace dispatchtest {

struct KindCase {
  int id;  // the kind's row in kEANUPCKinds
  const char* name;
  const char* zxingFormat;  // as ZXingReader names it
  const char* zbarName;     // as zbarimg names it
  const char* expected;     // what the decoders read from the default data
};
void PrintTo(const KindCase& c, std::ostream* os);
extern const KindCase kKindCases[4];

inline const EANUPCKind& KindOf(const KindCase& c) { return kEANUPCKinds[c.id]; }

class DocumentTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A record of the kind as a first start leaves it, made the panel's record
  // (currentBarcodeParams and the kind's parameter slot).
  Params_EANUPC* UseKind(const EANUPCKind& kind);
  // A record of the kind that is not the panel's.
  Params_EANUPC* OtherRecord(const EANUPCKind& kind);

  host::Document& Doc() { return *host::CurrentDocument(); }
  // Every art of the document whose role tag is "Parent", front to back.
  std::vector<host::Art*> BarcodeGroups();
  // The art tagged "Loc" inside group.
  host::Art* LocOf(host::Art* group);

  vexatest::ModuleHost h;
  std::vector<std::unique_ptr<Params_EANUPC>> records_;
};

// The location element's first anchor and the direction to its second, in degrees.
struct Placement {
  double x = 0, y = 0, degrees = 0;
};
Placement PlacementOf(const host::Art* loc);

// ZXing's texts, one per result. ZXing-C++ 1.4 reports an EAN/UPC symbol
// with an add-on twice: alone, and with the add-on after a space, in no
// order to rely on.
struct ZXingReads {
  std::vector<std::string> texts;
};
// Holds when expected ("MAIN" or "MAIN ADD-ON") is among the texts and every
// other text is MAIN alone: no result carries another add-on, and none
// carries one where none is expected.
inline bool operator==(const ZXingReads& reads, const std::string& expected) {
  const std::string main = expected.substr(0, expected.find(' '));
  bool found = false;
  for (const std::string& t : reads.texts) {
    if (t == expected)
      found = true;
    else if (t != main)
      return false;
  }
  return found;
}
inline void PrintTo(const ZXingReads& reads, std::ostream* os) {
  *os << "ZXingReader read {";
  for (size_t i = 0; i < reads.texts.size(); ++i) *os << (i ? ", \"" : " \"") << reads.texts[i] << "\"";
  *os << " }";
}

// The document saved as SVG into folder, rendered by rsvg-convert, read by
// ZXingReader (its texts, add-on after a space) and zbarimg (its symbol lines).
struct Reading {
  ZXingReads zxing;
  std::set<std::string> zbar;
};
Reading SaveAndRead(vexatest::ModuleHost& h, const std::string& folder, const KindCase& kind);

// What the decoders must read for data with an add-on ("" for none).
std::string ExpectedZXing(const KindCase& kind, const std::string& addOn);
std::set<std::string> ExpectedZBar(const KindCase& kind, const std::string& addOn);

}  // namespace dispatchtest
