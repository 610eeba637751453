// The controller of the barcode panel while QR Code is the current kind: it
// owns the Params_QR record and the QR panel, turns the panel's choices into
// record values through the panel state, keeps the data status, guards the
// choices that need a confirmation (GS1 QR, Model 1) and switches between
// the data types (free edit, the mobile-phone formats with their input
// dialogs, a content attachment, data read from a file). What works on the
// record alone is a set of static functions (the dispatch over kinds, the
// preset store and the data merge call them).
#pragma once
#include <cstdint>
#include <string>

#include "barcode/common/BarcodeCtrlr.h"
#include "barcode/twod/QRParams.h"
#include "barcode/twod/QRUnits.h"
#include "core/ResultCodes.h"
#include "presets/PresetStore.h"
#include "sdk/ArtTypes.h"

// What the QR panel shows of the record, exchanged through one module-level
// record: the combo indexes, the texts and the data text.
struct QRPanelState {
  int16_t model = 1;           // 0 Model 1, 1 Model 2
  int16_t level = 1;
  int16_t versionIndex = 0;    // 0 automatic, 1 separator, 2.. version 1..
  int16_t modeIndex = 0;       // mode + 2
  int16_t partCountIndex = 0;  // partCount + 1
  int32_t gs1 = 0;
  char excludedChars[32] = "";  // UTF-8, at most 31 bytes
  int16_t dataType = 0;
  int16_t maxColumnsIndex = 15;  // maxColumns - 1
  int16_t lineEnd = 2;
  int16_t maskIndex = 0;         // mask + 2
  char statusText[128] = "";
  char maskText[128] = "";
  // UTF-8: as long as the record's data in UTF-8 can be (up to three bytes
  // for each Shift-JIS byte), so showing it never cuts what the record holds.
  std::string dataText;
};
inline QRPanelState gQRPanelState;

// The alerts of the panel's choices.
inline constexpr const char kQRUtf8MobileAlert[] =
    "ケータイ用フォーマットデータには UTF-8 モードは指定できません。推奨モードに変更します。";
inline constexpr const char kQRUtf8Model1Alert[] = "モデル１には UTF-8 モードは指定できません。推奨モードに変更します。";
inline constexpr const char kQRGS1Question[] =
    "「GS1QR コード」は汎用ではありません。「GS1QR コード」に変更しますか？";
inline constexpr const char kQRModel1Question[] =
    "新規用途またはオープンシステム用途には「モデル２」が推奨シンボルです。「モデル１」に変更しますか？";
inline constexpr const char kQRDropFormatQuestion[] = "フォーマット・データは失われますがよろしいですか。";

constexpr ResultCode kResultCancelled = FourCC("Cncl");

class QRCtrlr final : public BarcodeCtrlr {
 public:
  // The record comes from the host's blocks, is filled from "Last Setting"
  // and goes into *recordSlot; then the panel is made and attached. A failure
  // frees what was made and is thrown on.
  explicit QRCtrlr(void** recordSlot);
  ~QRCtrlr() = default;

  // --- the units (the record alone)
  static void SetDefaults(Params_QR* record) { qr::SetDefaults(record); }
  static ResultCode BuildArt(Params_QR* record, const RealMatrix& placement, int32_t fromDataMerge) {
    return qr::BuildArt(record, placement, fromDataMerge);
  }
  static ResultCode CreateBarcode(Params_QR* record, ArtHandle path) { return qr::CreateBarcode(record, path); }
  static ResultCode WriteParamTags(ArtHandle group, const Params_QR* record) { return qr::WriteParamTags(group, record); }
  static ResultCode ReadParamTags(ArtHandle group, Params_QR* record) { return qr::ReadParamTags(group, record); }
  static ResultCode WritePresetRecord(PresetRecordText& text, const Params_QR* record) {
    return qr::WritePresetRecord(text, record);
  }
  static void ReadPresetRecord(const PresetRecordText& text, Params_QR* record, int16_t presetIndex) {
    qr::ReadPresetRecord(text, record, presetIndex);
  }
  static void ConvertLegacyParams(const LegacyQRRecord& legacy, Params_QR* record) {
    qr::ConvertLegacyParams(legacy, record);
  }
  static ResultCode ComposeMobileData(int16_t type, const char* fields, char* data) {
    return qr::ComposeMobileData(type, fields, data);
  }

  // --- the panel's exchange
  // record -> state; 1 when the data do not fit.
  int FillPanelState(QRPanelState& state);
  // state -> record; 1 when the data do not fit. textReformatted is 1 when
  // the state's data text was rewritten and must be shown again.
  int ApplyPanelState(QRPanelState& state, int* textReformatted);
  // Analyses the record's data and writes the status and mask texts (128
  // bytes each); 1 when the data fit.
  int UpdateDataStatus(char* statusText, char* maskText);
  // 1 accepted, 0 refused (GS1 then off).
  int SetGS1Mode(int on);
  // 1 accepted, 0 refused (model then reads 1).
  int SetModel(int16_t& model);
  // 1 the type changed; 0 nothing changed (type then reads the restored type).
  int SelectDataType(int16_t& type);
  // The type stored, then: the type itself when its input dialog must run,
  // -1 changed, -2 refused or failed (the caller restores), -3 nothing to do.
  int16_t ChangeDataType(int16_t type);
  // The input dialog of the current format type: 0 OK, "Cncl" otherwise.
  ResultCode RunMobileFormatDialog();
  // The size read-out ("?" before the data fit a symbol).
  std::string FormatSymbolSize() const;

  Params_QR* record = nullptr;
  int16_t previousDataType = 0;

 private:
  // Type 15: the chosen file's bytes as the attachment; 0 or the code shown.
  ResultCode TakeAttachmentFile();
  // Type 17: the chosen text file as the data text; 0 or the code shown.
  ResultCode TakeDataFile(int encoding);
  // Mode UTF-8 becomes Shift-JIS automatic, the data text converted with it.
  void LeaveUtf8Mode();
  void Alert(const char* text);
  bool AskOKCancel(const char* text, int defaultOK);
};
