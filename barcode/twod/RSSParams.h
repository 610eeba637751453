// The record the three GS1 DataBar kinds share (omnidirectional family,
// Limited, Expanded), and the form of their variant lists. Lengths are
// millimetres at 100 %.
#pragma once
#include <cstdint>

#include "core/BarcodeParams.h"
#include "core/FontInfo.h"
#include "core/VexaGlobals.h"

// The kinds' BarcodeKind.
constexpr int16_t kRSS14BarcodeKind = 24;
constexpr int16_t kRSSLimitedBarcodeKind = 25;
constexpr int16_t kRSSExpandedBarcodeKind = 26;
// The excluded characters hold at most 31 bytes.
constexpr int kRSSExcludedCapacity = 32;
constexpr size_t kRSSExcludedBytes = kRSSExcludedCapacity - 1;
// The record "Default Setting" in the preset store.
constexpr int16_t kRSSDefaultSettingIndex = -2;
// The text height the standard text size is made for.
constexpr double kRSSTextHeightMm = 1.75;

struct Params_RSS : BarcodeParams {
  int16_t variant;             // line of the kind's variant list; -1 not chosen yet
  int16_t panelVariant;        // the panel's last choice; not kept
  int16_t segmentsPerRow;      // Expanded Stacked: 2 to 20, even
  LengthPrefixed256 data;      // element string of the linear part
  int32_t showText;
  int32_t ai01CheckDigitIncluded;
  LengthPrefixed256 compositeData;
  char compositeExcludedChars[kRSSExcludedCapacity];
  char excludedChars[kRSSExcludedCapacity];  // Expanded: linear and composite data
  int32_t showCompositeText;
  int32_t outlineText;
  int32_t transparentBackground;
  double scaleFactor;          // 1.0 = 100 %
  int16_t sizeDisplayMode;     // 0 with the margins, 1 bars only
  double symbolHeight;
  double moduleWidth;
  double barHeight;            // standard, each stacked omnidirectional row, Limited, Expanded
  double truncatedBarHeight;
  double stackedRowHeight;     // upper row of the stacked forms; the lower is 1.4 times it
  double compositeRowHeight;
  double limitedSeparatorHeight;
  double separatorHeight;
  double leftMargin;
  double rightMargin;
  double topMargin;
  double bottomMargin;
  double barWidthCorrection;   // thousandths of a mm, unscaled
  FontInfo font;
  int16_t textAlignment;       // 0 standard, 1 left, 2 centred, 3 right, 4 solid
  double textVerticalPosition;
  double compositeAdvance;     // the composite text's leading in text sizes, unscaled
  double tracking;             // thousandths of an em
  double horizontalScale;      // percent
  ArtHandle replacedArt;       // what a data-merge build replaces, or null
};

// One line of a kind's variant list; the list ends with a row whose name is
// null. A "-" line (number -1) separates groups and builds nothing.
struct RSSVariantRow {
  const char* name;  // UTF-8
  int16_t number;
  int32_t usesComposite;
  int32_t usesExcludedChars;
  int32_t usesSeparatorHeight;
  int32_t usesSegmentsPerRow;
  int32_t usesLinearBarHeight;
};

// The number of lines of a list.
int RSSVariantCount(const RSSVariantRow* table);
// The line a stored variant stands for: a line within the list, a "-" line
// replaced by the line after it; -1 for anything outside.
int RSSUsableVariant(const RSSVariantRow* table, int variant);
// Whether the record's variant of the list carries a composite component.
int RSSVariantUsesComposite(const RSSVariantRow* table, const Params_RSS& record);
