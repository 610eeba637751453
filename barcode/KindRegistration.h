// One call registers a barcode kind everywhere the system looks it up: its
// units with the dispatch over kinds and its record writer and reader with
// the preset store, under the preset file its identity row names.
#pragma once
#include <cstring>
#include <memory>

#include "core/BarcodeKindUnits.h"
#include "core/BarcodeKinds.h"
#include "presets/PresetKinds.h"

// False when either registration refuses.
inline bool RegisterBarcodeKind(const BarcodeKindUnits& units, PresetRecordWriter writer, PresetRecordReader reader) {
  if (units.type < 0 || units.type >= kBarcodeTypeCount) return false;
  const bool unitsTaken = RegisterBarcodeKindUnits(units);
  const bool presetsTaken = RegisterPresetKind(kBarcodeIdentities[units.type].presetFile, writer, reader, true);
  return unitsTaken && presetsTaken;
}

// For a kind's convertLegacy: the old record's bytes (Legacy::bytes long) as
// the kind's own record type, handed to its conversion.
template <typename Legacy, typename Record>
void ConvertLegacyBytes(const unsigned char* bytes, Record* record, void (*convert)(const Legacy&, Record*)) {
  const auto legacy = std::make_unique<Legacy>();
  std::memcpy(legacy->bytes, bytes, sizeof legacy->bytes);
  convert(*legacy, record);
}
