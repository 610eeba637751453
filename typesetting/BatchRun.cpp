#include "typesetting/BatchRun.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "core/FileHelpers.h"
#include "core/FileNaming.h"
#include "core/PluginState.h"
#include "core/StatusReporter.h"
#include "core/VexaGlobals.h"
#include "sdk/Error.h"
#include "sdk/HostString.h"
#include "sdk/SuitePointers.h"
#include "typesetting/KumihanCtrlr.h"
#include "typesetting/LeftOutReport.h"
#include "typesetting/MergeDataFile.h"

namespace {

const char kBackupWarning[] =
    "ひな形ファイルのバックアップを取っておくことをお勧めします。また、出力ファイル（ひな形と同一フォルダ内）と同名と"
    "なるファイルは上書きされますのでファイルは閉じておいてください。\n［組版VEXA4］";
const char kRetrySave[] = "保存処理を再試行しますか？［組版VEXA4］";
const char kRunCancelled[] = "処理が中止されました。［組版VEXA4］";
const char kTemplateExtension[] = "ait";
// What the finish says when it cannot leave the template as the run found it.
const char kTemplateNotSaved[] =
    "ひな形の書類をひな形ファイルに保存できませんでした。ひな形ファイルは処理前の内容に戻し、書類はひな形のまま開いて"
    "あります。作成済みのページの書類は保存されています。［組版VEXA4］";
const char kTemplateNotRestored[] =
    "ひな形の書類をひな形ファイルに保存できず、ひな形ファイルを処理前の内容に戻すこともできませんでした。開いているひな形の"
    "書類を保存し直してください。作成済みのページの書類は保存されています。［組版VEXA4］";
const char kPageLeftInDocument[] =
    "書類を最後のページからひな形に戻せませんでした。ひな形ファイルは処理前の内容に戻してあります。開いている書類は保存"
    "せずに閉じてください。作成済みのページの書類は保存されています。［組版VEXA4］";
const char kPageInDocumentAndFile[] =
    "書類を最後のページからひな形に戻せず、ひな形ファイルを処理前の内容に戻すこともできませんでした。ひな形ファイルには最後"
    "のページが保存されている場合があります。開いている書類は保存せずに閉じてください。［組版VEXA4］";
const char kNotReopened[] =
    "ひな形ファイルはひな形の内容で保存されていますが、ひな形の書類を閉じて開き直すことができませんでした。作成済みの"
    "ページの書類は保存されています。［組版VEXA4］";
const char kOutputIsTemplate[] =
    "出力ファイル名がひな形ファイルと同じになります。ファイル通し番号のつけ方か開始番号を変えてください。［組版VEXA4］";

bool SameAsciiIgnoringCase(const char* a, const char* b) {
  for (; *a != '\0' && *b != '\0'; ++a, ++b) {
    const char x = *a >= 'A' && *a <= 'Z' ? static_cast<char>(*a - 'A' + 'a') : *a;
    const char y = *b >= 'A' && *b <= 'Z' ? static_cast<char>(*b - 'A' + 'a') : *b;
    if (x != y) return false;
  }
  return *a == *b;
}

void Info(const char* text) {
  HostString message(text);
  sAIUser->MessageAlert(message.Get());
}

// The answer to the retry question: 0 no, 1 yes, 2 cancel.
int32_t AskRetry() {
  HostString question(kRetrySave);
  int32_t answer = kAnswerCancel;
  if (sAIUser->YesNoCancelAlert(question.Get(), &answer) != kNoErr) return kAnswerCancel;
  return answer;
}

class FilePath {
 public:
  FilePath() = default;
  ~FilePath() {
    if (ref_ != nullptr) sAIFilePath->Dispose(ref_);
  }
  FilePath(const FilePath&) = delete;
  FilePath& operator=(const FilePath&) = delete;
  FilePathRef* Out() { return &ref_; }
  FilePathRef Get() const { return ref_; }
  FilePathRef Release() {
    FilePathRef r = ref_;
    ref_ = nullptr;
    return r;
  }

 private:
  FilePathRef ref_ = nullptr;
};

std::string FullPath(FilePathRef path) {
  char buffer[kMaxPathBytes + 1];
  if (path == nullptr || sAIFilePath->GetFullPathUtf8(path, buffer, sizeof buffer) != kNoErr) return std::string();
  return buffer;
}

}  // namespace

ResultCode CountDataLines(const char* path, int64_t* lines, int* endsWithLineEnd) {
  std::FILE* file = OpenFileUtf8(path, "rb");
  if (file == nullptr) return kResultCannotOpen;
  int64_t ends = 0;
  bool any = false, lastWasEnd = false, afterCr = false, first = true;
  size_t bomLeft = 3;
  static const unsigned char kBom[3] = {0xEF, 0xBB, 0xBF};
  unsigned char buffer[65536];
  ResultCode result = 0;
  for (;;) {
    const size_t n = std::fread(buffer, 1, sizeof buffer, file);
    for (size_t i = 0; i < n; ++i) {
      const unsigned char c = buffer[i];
      if (first && bomLeft > 0) {
        // The byte-order mark is not part of record 1.
        if (c == kBom[3 - bomLeft]) {
          if (--bomLeft == 0) first = false;
          continue;
        }
        // A partial mark: its bytes are record bytes after all.
        any = any || bomLeft < 3;
        first = false;
        bomLeft = 0;
      }
      first = false;
      any = true;
      if (c == '\n' && afterCr) {
        afterCr = false;
        continue;
      }
      afterCr = c == '\r';
      lastWasEnd = c == '\r' || c == '\n';
      if (lastWasEnd) ++ends;
    }
    if (n < sizeof buffer) {
      if (std::ferror(file)) result = kResultIoError;
      break;
    }
  }
  std::fclose(file);
  if (result != 0) return result;
  // A file cut inside a mark holds its bytes as a record, as the readers take them.
  if (first && bomLeft < 3) any = true;
  // An empty file holds no record at all.
  *lines = any ? ends + 1 : 0;
  *endsWithLineEnd = any && lastWasEnd ? 1 : 0;
  return 0;
}

namespace {

// Takes the document back to the state marked at the start of a page,
// whatever way the page ends.
class PageMark {
 public:
  PageMark() {
    error_ = sAIContext->MarkDocumentState(&mark_);
    if (error_ != kNoErr) mark_ = nullptr;
  }
  ~PageMark() {
    bool returned = false;
    Return(&returned);
  }
  PageMark(const PageMark&) = delete;
  PageMark& operator=(const PageMark&) = delete;
  // Why no mark could be had (0 when one is held).
  ResultCode Error() const { return mark_ != nullptr ? 0 : error_ != 0 ? error_ : kBadParameterErr; }
  // *returned: the document is in the marked state (also when no mark was
  // held, as nothing was changed then).
  ResultCode Return(bool* returned) {
    *returned = true;
    if (mark_ == nullptr) return 0;
    DocumentMarkHandle mark = mark_;
    mark_ = nullptr;
    DocumentHandle document = nullptr;
    SPErr r = sAIDocument->GetCurrentDocument(&document);
    SPErr back = sAIContext->ReturnDocumentState(mark, document);
    // Only a return takes the page back and lets the mark go: once more.
    if (back != kNoErr && r == kNoErr) back = sAIContext->ReturnDocumentState(mark, document);
    if (r == kNoErr) r = back;
    *returned = r == kNoErr;
    // The template's text comes back as it was: compose it again.
    if (r == kNoErr) r = sAIDocument->RedrawDocument();
    return r;
  }

 private:
  DocumentMarkHandle mark_ = nullptr;
  ResultCode error_ = 0;
};

void Warn(const char* text) {
  HostString message(text);
  sAIUser->WarningAlert(message.Get());
}

// The format the document is written in: its own.
ResultCode DocumentFormat(char* name, size_t capacity, int32_t* options) {
  FileFormatHandle format = nullptr;
  if (ResultCode r = sAIDocument->GetDocumentFileFormat(&format)) return r;
  if (format == nullptr) return kResultUnknownFormat;
  if (ResultCode r = sAIFileFormat->GetFileFormatName(format, name, capacity)) return r;
  return sAIFileFormat->GetFileFormatOptions(format, options);
}

// Direct write of the document to path in its own format, without questions.
ResultCode WriteDocumentTo(FilePathRef path) {
  char name[256];
  int32_t options = 0;
  if (ResultCode r = DocumentFormat(name, sizeof name, &options)) return r;
  ScopedAppContext context;
  const ResultCode r = sAIDocument->WriteDocument(path, name, options | kBatchWriteFlags, 0);
  sAIDocument->RedrawDocumentAndIdle();
  return r;
}

}  // namespace

ResultCode CountBatchPages(const Params_Lay& grid, BatchInfo* info) {
  if (info == nullptr) return kBadParameterErr;
  FileFormatHandle format = nullptr;
  if (ResultCode r = sAIDocument->GetDocumentFileFormat(&format)) return r;
  if (format == nullptr) return kResultUnknownFormat;
  char extension[64];
  if (ResultCode r = sAIFileFormat->GetFileFormatExtension(format, extension, sizeof extension)) return r;
  if (SameAsciiIgnoringCase(extension, kTemplateExtension)) return kResultTemplateFormat;

  VexaGlobals* g = gVexaGlobals;
  g->mergeBarcodeParams = nullptr;
  const int64_t first = std::max<int32_t>(g->layoutRecord, 1);
  char dataPath[sizeof g->layoutDataFilePath];
  std::memcpy(dataPath, g->layoutDataFilePath, sizeof dataPath);
  dataPath[sizeof dataPath - 1] = '\0';
  int64_t lines = 0;
  int endsWithLineEnd = 0;
  // Lines of a file turned UTF-16 since it was chosen would plan pages of garbage.
  if (ResultCode r = CheckDataFileEncoding(dataPath)) return r;
  if (ResultCode r = CountDataLines(dataPath, &lines, &endsWithLineEnd)) return r;

  const int64_t remaining = lines - first + 1 - endsWithLineEnd;
  // Counts come from a preset file: a grid of no cells still takes one.
  const int64_t columns = std::max<int16_t>(grid.columns, 1), rows = std::max<int16_t>(grid.rows, 1);
  const int64_t cells = columns * rows;
  if (remaining <= 0) return kResultNoRecordsLeft;
  const int64_t rest = remaining % cells;
  const int64_t pages = remaining / cells + (rest > 0 ? 1 : 0);
  if (pages > INT32_MAX || lines - endsWithLineEnd > INT32_MAX) return kResultIoError;

  FilePath templatePath;
  if (ResultCode r = sAIDocument->GetDocumentFileSpecification(templatePath.Out())) return r;
  info->startRecord = static_cast<int32_t>(first);
  info->endRecord = static_cast<int32_t>(lines - endsWithLineEnd);
  info->columns = static_cast<int16_t>(columns);
  info->rows = static_cast<int16_t>(rows);
  info->pageCount = static_cast<int32_t>(pages);
  info->lastPageCount = static_cast<int16_t>(std::min<int64_t>(rest > 0 ? rest : cells, INT16_MAX));
  info->textAutoAdjust = g->textAutoAdjust;
  if (info->templatePath != nullptr) sAIFilePath->Dispose(info->templatePath);
  info->templatePath = templatePath.Release();
  info->directSave = 0;
  if (info->startNumber < 0) info->startNumber = 0;
  // A name that cannot be made is shown by the batch dialog, where the user
  // can choose another numbering; the run never starts with it.
  ComposeNumberedFileName(info, static_cast<unsigned>(info->startNumber));
  return 0;
}

void ShowBatchProgress(int32_t pageIndex, int32_t pageCount) {
  char text[160];
  std::snprintf(text, sizeof text, "%ld / %ld ページ目作成中...［組版VEXA4］", static_cast<long>(pageIndex) + 1,
                static_cast<long>(pageCount));
  HostString message(text);
  sAIUser->SetProgressText(message.Get());
}

ResultCode SaveBatchPage(BatchInfo* info) {
  if (info == nullptr || info->templatePath == nullptr) return kBadParameterErr;
  const int32_t n = gBatchPageNumber;
  DocumentHandle document = nullptr;
  if (ResultCode r = sAIDocument->GetCurrentDocument(&document)) return r;
  char formatName[256];
  int32_t options = 0;
  if (ResultCode r = DocumentFormat(formatName, sizeof formatName, &options)) return r;
  if (ResultCode r = ComposeNumberedFileName(info, static_cast<unsigned>(std::max(n, 0)))) return r;
  const std::string output = FullPath(info->outputPath);
  const std::string templateFile = FullPath(info->templatePath);
  if (output.empty() || templateFile.empty()) return kResultPathTooLong;
  // Deleting or copying over the template would destroy it.
  if (IsSameWindowsPath(output.c_str(), templateFile.c_str())) return kResultSameFile;

  int32_t exists = 0;
  if (sAIFilePath->Exists(info->outputPath, 1, &exists, nullptr) == kNoErr && exists &&
      DeleteFileUtf8(output.c_str()) != 0)
    return kResultFileDelete;

  while (!info->directSave) {
    ResultCode saved = 0;
    {
      ScopedAppContext context;
      saved = sAIDocument->SaveDocument(document);
      sAIDocument->RedrawDocumentAndIdle();
    }
    // The page is in the template's file now; a copy under its own name ends it.
    if (saved == 0 && CopyHostFile(info->templatePath, info->outputPath)) return 0;
    const int32_t answer = AskRetry();
    if (answer == kAnswerCancel) return kResultStop;
    if (answer == kAnswerNo) info->directSave = 1;
  }

  for (;;) {
    if (WriteDocumentTo(info->outputPath) == 0) return 0;
    const int32_t answer = AskRetry();
    if (answer == kAnswerCancel) return kResultStop;
    if (answer == kAnswerNo) return kResultFileWrite;
  }
}

ResultCode FinishBatch(BatchInfo* info, bool templateState, const std::string& templateBytes, bool pixelGridBack) {
  if (info == nullptr || info->templatePath == nullptr) return kBadParameterErr;
  DocumentHandle document = nullptr;
  ResultCode r = sAIDocument->GetCurrentDocument(&document);
  // Saved without it, the template's file would lose the option for good.
  if (r == 0 && templateState && pixelGridBack) r = sAIDocument->SetAlignToPixelGrid(1);
  if (r == 0 && templateState) {
    try {
      {
        ScopedAppContext context;
        if (sAIDocument->SaveDocument(document) != kNoErr) r = kResultFileWrite;
      }
      if (r == 0 && WriteDocumentTo(info->templatePath) != 0) r = kResultFileWrite;
    } catch (const ai::Error& e) {
      r = e.Code();
    }
  }
  if (r != 0 || !templateState) {
    // The template's file may hold the last page: its content from before
    // the run goes back.
    const std::string file = FullPath(info->templatePath);
    const bool restored = !file.empty() && WriteFileUtf8(file.c_str(), templateBytes) == 0;
    if (templateState) {
      Warn(restored ? kTemplateNotSaved : kTemplateNotRestored);
      // The open document is the template, unsaved: closing it asks.
      sAIDocument->SetDocumentModified(1);
      return r;
    }
    if (!restored || r != 0) {
      Warn(restored ? kPageLeftInDocument : kPageInDocumentAndFile);
      return r != 0 ? r : kResultFileWrite;
    }
  }
  // The file holds the template: the document is opened afresh from it.
  r = sAIDocument->SetDocumentModified(0);
  if (r == 0) r = sAIDocumentList->Close(document);
  if (r != 0) {
    Warn(templateState ? kNotReopened : kPageLeftInDocument);
    return r;
  }
  r = sAIDocumentList->Open(info->templatePath, 0, nullptr);
  if (r != 0) Warn(kNotReopened);
  return r;
}

void ShowBatchAlert(ResultCode result) {
  if (result != kResultSameFile) {
    ShowErrorAlert(result);
    return;
  }
  Info(kOutputIsTemplate);
}

void ReportBatchResult(ResultCode result) {
  if (result != 0 && result != kResultIoError && result != kResultEndOfFile) ShowBatchAlert(result);
}

ResultCode RunAllPages(KumihanCtrlr& ctrlr, BatchPageFiller& filler) {
  if (ctrlr.gridParams == nullptr) return kBadParameterErr;
  BatchInfo* info = &ctrlr.batchInfo;
  {
    HostString warning(kBackupWarning);
    int32_t ok = 0;
    // A question the host could not ask is no answer of the user's.
    if (ResultCode r = sAIUser->OKCancelAlertWithDontShow(warning.Get(), kBatchWarningKey, &ok)) return r;
    if (!ok) return kResultStop;
  }
  // Every page passes through the template's file: its bytes from before
  // the run put it back when the finish cannot.
  std::string templateBytes;
  try {
    char templateFile[kMaxPathBytes + 1];
    if (ResultCode r = sAIFilePath->GetFullPathUtf8(info->templatePath, templateFile, sizeof templateFile)) return r;
    if (ResultCode r = ReadFileUtf8(templateFile, &templateBytes)) return r;
  } catch (const std::bad_alloc&) {
    return kOutOfMemoryErr;
  }
  const Params_Lay grid = *ctrlr.gridParams;
  VexaGlobals* g = gVexaGlobals;
  ResultCode result = 0;
  bool nothingToFill = false;
  bool begun = false;
  // Whether the document holds the template (no page left in it).
  bool templateState = true;
  const auto fillAndSave = [&](int32_t page, bool* dataEnded) -> ResultCode {
    try {
      // Page numbers past the int32 range would repeat file names.
      if (static_cast<int64_t>(info->startNumber) + page > INT32_MAX) return kResultPathTooLong;
      gBatchPageNumber = info->startNumber + page;
      ShowBatchProgress(page, info->pageCount);
      if (ResultCode r = filler.FillPage(grid, page, dataEnded)) return r;
      const ResultCode outline = ctrlr.DeleteOutline();
      if (outline != 0 && outline != FourCC("TGNF")) return outline;
      sAIDocument->RedrawDocument();
      if (g->cursorManager != nullptr) sAIUser->SetCursor(g->cursorManager, kCursorWait);
      // A page keeps the template's option; the return to the template
      // puts it off again for the next page.
      if (ctrlr.pixelGridOff)
        if (ResultCode r = sAIDocument->SetAlignToPixelGrid(1)) return r;
      return SaveBatchPage(info);
    } catch (const ai::Error& e) {
      return e.Code();
    }
  };
  try {
    g->mergeBarcodeParams = nullptr;
    g->imageWarningShown = 0;
    result = filler.Begin(grid, *info, &nothingToFill);
    begun = true;
    for (int32_t page = 0; result == 0 && !nothingToFill; ++page) {
      PageMark mark;
      // Without a way back to the template the next page would fill a filled page.
      if ((result = mark.Error()) != 0) break;
      BeginLeftOutPage();
      bool dataEnded = false;
      result = fillAndSave(page, &dataEnded);
      // Only a saved page is one the user will look at.
      if (result != 0) DropLeftOutPage();
      // The template comes back however the page ended.
      bool returned = false;
      const ResultCode back = mark.Return(&returned);
      if (!returned) templateState = false;
      if (result == 0) result = back;
      if (result != 0) break;
      if (dataEnded) result = kResultEndOfFile;
      // Keep the host's windows alive between pages.
      MSG msg;
      while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
      }
    }
  } catch (const ai::Error& e) {
    result = e.Code();
  }
  gBatchPageNumber = -1;
  if (begun) filler.End();
  if (result == kResultStop) Info(kRunCancelled);
  sAIUser->CloseProgress();
  ResultCode finished = 0;
  try {
    finished = FinishBatch(info, templateState, templateBytes, ctrlr.pixelGridOff);
  } catch (const ai::Error& e) {
    finished = e.Code();
  }
  // A run that ended well but could not put the template back says so.
  if (finished != 0 && (result == 0 || result == kResultEndOfFile)) return finished;
  return result;
}
