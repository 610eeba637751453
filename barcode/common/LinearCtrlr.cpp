#include "barcode/common/LinearCtrlr.h"

#include "core/Ranges.h"

double LinearBarcodeCtrlr::Number(FieldRole role) const {
  const ParamField* f = Field(role);
  return f != nullptr ? FieldNumber(params, *f) : 0;
}

void LinearBarcodeCtrlr::Store(FieldRole role, double value) {
  if (const ParamField* f = Field(role)) SetFieldNumber(params, *f, value);
}

LinearFrameSpec LinearBarcodeCtrlr::FrameSpecOfRecord() const {
  LinearFrameSpec s{};
  s.bearerType = static_cast<int16_t>(Number(FieldRole::kBearerBarType));
  s.bearerWidth = Number(FieldRole::kBearerBarWidth);
  s.leftMargin = Number(FieldRole::kLeftMargin);
  s.rightMargin = Number(FieldRole::kRightMargin);
  s.topMargin = Number(FieldRole::kTopMargin);
  s.bottomMargin = Number(FieldRole::kBottomMargin);
  s.barHeight = Number(FieldRole::kBarHeight);
  return s;
}

double LinearBarcodeCtrlr::GetSymbolHeight() {
  if (Field(FieldRole::kSymbolHeight) == nullptr) return 0;
  const auto mode = static_cast<int16_t>(Number(FieldRole::kSizeDisplayMode));
  if (mode >= 0 && mode <= 2) Store(FieldRole::kSymbolHeight, LinearReadOutHeight(mode, FrameSpecOfRecord()));
  return Number(FieldRole::kSymbolHeight) * Scale();
}

ResultCode LinearBarcodeCtrlr::SetSymbolHeight(double& value) {
  const ParamField* heightField = Field(FieldRole::kSymbolHeight);
  const ParamField* barField = Field(FieldRole::kBarHeight);
  if (heightField == nullptr || barField == nullptr) return 0;
  const double s = Scale();
  value = InRange(value, heightField->min, heightField->max);
  double symbolHeight = value / s;
  const auto mode = static_cast<int16_t>(Number(FieldRole::kSizeDisplayMode));
  if (mode < 0 || mode > 2) {
    Store(FieldRole::kSymbolHeight, symbolHeight);
    return 0;
  }
  const LinearFrameSpec spec = FrameSpecOfRecord();
  const double wanted = LinearBarHeightFor(symbolHeight, mode, spec);
  // A derived bar height outside the bars' own range would be stored,
  // saved and drawn upward over the margin.
  const double bar = InRange(wanted, barField->min / s, barField->max / s);
  if (bar != wanted) {
    symbolHeight += bar - wanted;
    value = symbolHeight * s;
  }
  Store(FieldRole::kSymbolHeight, symbolHeight);
  const double moved = static_cast<float>(spec.barHeight - bar);
  Store(FieldRole::kBarHeight, bar);
  if (const ParamField* text = Field(FieldRole::kTextVerticalPosition)) {
    const double position = FieldNumber(params, *text);
    if (position < 0) SetFieldNumber(params, *text, InRange(position + moved, text->min / s, text->max / s));
  }
  return 0;
}
