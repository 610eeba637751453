// The build and placement steps the linear kinds' parameter units share: a
// geometry sized for the last data check, the kind's builder, the art; and
// the placement on a reference path or at the default place.
#pragma once
#include <cstdint>

#include "core/ArtBuilder.h"
#include "core/BarcodePlacement.h"
#include "core/ResultCodes.h"
#include "core/VexaGlobals.h"
#include "sdk/ArtTypes.h"

// pathCount paths and, with the text shown, one text record per byte of
// displayText; build(geometry) fills them; the art then replaces replacedArt
// or is placed anew. Nothing (0) when the last data check left no symbol
// data. The geometry frees itself in every case.
template <typename Record, typename Build>
ResultCode BuildLinearArt(Record* r, int32_t pathCount, int16_t kind, int32_t fromDataMerge, Build build) {
  if (gVexaGlobals->symbolData[0] == 0) return 0;
  BarcodeGeometry g;
  g.pathCount = pathCount;
  g.cancelled = 0;
  if (ResultCode s = g.AllocatePaths()) return s;
  if (r->showText && gVexaGlobals->displayText[0] > 0) {
    g.textCount = gVexaGlobals->displayText[0];
    if (ResultCode s = g.AllocateTexts()) return s;
  }
  ResultCode status = build(g);
  if (status == 0) {
    gVexaGlobals->barcodeKind = kind;
    status = BuildBarcodeArt(r->replacedArt, g, r->transparentBackground, r->showText, r->outlineText, fromDataMerge);
  }
  return status;
}

// At the reference path's first segment (rotated along it) when it can be
// read, else at the default place; then buildArt(placement).
template <typename BuildArt>
ResultCode CreateLinearBarcode(ArtHandle referencePath, int16_t kind, BuildArt buildArt) {
  if (gVexaGlobals->symbolData[0] == 0) return 0;
  RealMatrix placement{};
  if (referencePath == nullptr || GetPathPlacement(referencePath, &placement, kind) != 0) {
    if (ResultCode s = GetDefaultPlacement(&placement)) return s;
  }
  return buildArt(placement);
}

#include <string_view>

#include "core/ParamFields.h"

// Text typed into a panel into the record's text field key: without CR and
// LF (a preset line holds one line, and no symbol draws them), cut at a
// whole character to limit bytes, then as a preset line holds it.
void StorePanelText(void* record, const ParamFieldTable& fields, char key, std::string_view text, size_t limit);
// A panel's choice into the field key; outside its set it takes the built-in
// value, as when read back.
void StoreChoiceOfKey(void* record, const ParamFieldTable& fields, char key, int16_t value);
