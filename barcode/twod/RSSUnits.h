// What the parameter units of the three DataBar kinds share: the variant
// lists' lookups, the tag reader's frame (data keys first, the kind's order
// after), the preset record's frame, the placement of a new barcode.
#pragma once
#include <cstdint>
#include <string_view>

#include "barcode/twod/RSSParams.h"
#include "barcode/twod/encoders/DataBar.h"
#include "core/BarcodeGeometry.h"
#include "core/ParamFields.h"
#include "core/ResultCodes.h"
#include "presets/PresetStore.h"
#include "sdk/ArtTypes.h"

// The row of a usable variant line, null for -1, a "-" line or a line outside.
const RSSVariantRow* RSSVariantRowOf(const RSSVariantRow* table, int variant);

// The keys a DataBar kind reads from its tags after "X", "E" (older tags
// only) and "Y", in order; outlineKey and excludedKey may be missing.
struct RSSTagOrder {
  int16_t kind;
  const RSSVariantRow* variants;
  std::string_view keys;
  char outlineKey;
  char excludedKey;
};
// Reads the record's tags (a null group or record reads nothing): the data
// and the composite data may be missing, which is told by "!rSc" once the
// rest is read; any other failure is returned and outranks it (the record
// then mixes two barcodes and must not be taken).
ResultCode ReadRSSParamTags(ArtHandle group, Params_RSS* record, const ParamFieldTable& fields, const RSSTagOrder& order);

// The kind's marker, then one tag per row.
ResultCode WriteRSSParamTags(ArtHandle group, const Params_RSS* record, const ParamFieldTable& fields, int16_t kind);
ResultCode WriteRSSPresetRecord(PresetRecordText& text, const Params_RSS* record, const ParamFieldTable& fields);
// Every key the record text holds; a missing outline key turns the outline off.
void ReadRSSPresetRecord(const PresetRecordText& text, Params_RSS* record, const ParamFieldTable& fields,
                         const RSSVariantRow* variants, char outlineKey);
// Every field into its range (ClampFields); a "-" line becomes the line
// after it, a variant outside the list "not chosen yet" (-1).
void ClampRSSRecord(Params_RSS* record, const ParamFieldTable& fields, const RSSVariantRow* variants);

// The placement along referencePath's first segment, or the default one.
ResultCode RSSPlacement(ArtHandle referencePath, int16_t kind, RealMatrix* placement);

// What differs between the DataBar kinds' art builds: the kind, whether the
// variant carries a composite, and the kind's path count and builder.
struct RSSSymbolSteps {
  int16_t kind;
  bool composite;
  int (*pathCount)(const DataBarOmniOptions&, std::string_view gtin13, const CompositeComponent*);
  ResultCode (*build)(const DataBarOmniOptions&, const DataBarOmniTexts&, const CompositeComponent*,
                      BarcodeGeometry&, const RealMatrix&);
};
// Builds the checked symbol (the shared state's texts and stored composite)
// into the document as the record describes.
ResultCode BuildRSSArt(Params_RSS* r, const DataBarOmniOptions& options, const RSSSymbolSteps& steps,
                       const RealMatrix& placement, int32_t fromDataMerge);

// Stores into *linear (a field of r, the row keyed key) the linear height a
// symbol height asks for, kept in that field's range at the record's scale;
// a text set above the bars' bottom moves with them. False when the height
// asked lies outside the range: the symbol is then not as tall as asked.
bool StoreSolvedBarHeight(Params_RSS* r, const ParamFieldTable& fields, char key, double* linear, double wanted);

// A NUL-terminated copy of an excluded-characters field that may be filled
// to its last byte.
struct RSSExcludedCopy {
  explicit RSSExcludedCopy(const char (&field)[kRSSExcludedCapacity]);
  char text[kRSSExcludedCapacity];
};
