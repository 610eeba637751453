// A document's files in the host: its path and format, saving and writing
// copies, the template format kept in the file, the document list, and the
// marks that put a document back as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "DocumentFixture.h"
#include "Paths.h"
#include "document/Svg.h"
#include "sdk/suites/Context.h"
#include "sdk/suites/DocumentList.h"
#include "sdk/suites/FileFormat.h"

namespace doctest {
namespace {

// Adds the mounts, the suites for document lists, formats, contexts and file paths, and an
// existing C:\work directory, so tests can save and open files through Windows-style paths.
class DocumentFiles : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    host::InstallMounts();
    Acquire(kAIDocumentListSuite, kAIDocumentListSuiteVersion, &list);
    Acquire(kAIFileFormatSuite, kAIFileFormatSuiteVersion, &formats);
    Acquire(kAIContextSuite, kAIContextSuiteVersion, &context);
    Acquire(kAIFilePathSuite, kAIFilePathSuiteVersion, &paths);
    std::filesystem::create_directories(host::LocalPath("C:\\work"));
  }
  // Duplicates DocumentTest::Get, which is private and so out of reach from this subclass.
  template <typename S>
  void Acquire(const char* name, int32_t version, const S** out) {
    const void* table = nullptr;
    ASSERT_EQ(Host().AcquireSuite(name, version, &table), kNoErr) << name;
    *out = static_cast<const S*>(table);
  }
  std::string Extension() {
    FileFormatHandle f = nullptr;
    EXPECT_EQ(document->GetDocumentFileFormat(&f), kNoErr);
    // A document that has never been saved has no format, shown as "(none)".
    if (f == nullptr) return "(none)";
    char ext[16];
    EXPECT_EQ(formats->GetFileFormatExtension(f, ext, sizeof ext), kNoErr);
    return ext;
  }
  // The caller must Dispose the returned path.
  FilePathRef Path(const char* windows) {
    FilePathRef p = nullptr;
    EXPECT_EQ(paths->NewFromUtf8(windows, &p), kNoErr);
    return p;
  }
  const AIDocumentListSuite* list = nullptr;
  const AIFileFormatSuite* formats = nullptr;
  const AIContextSuite* context = nullptr;
  const AIFilePathSuite* paths = nullptr;
};

TEST_F(DocumentFiles, ANeverSavedDocumentHasNoFileAndNoFormat) {
  EXPECT_EQ(Extension(), "(none)");
  FilePathRef p = nullptr;
  EXPECT_EQ(document->GetDocumentFileSpecification(&p), kNotFoundErr);
  EXPECT_EQ(p, nullptr);
  // Saving in place needs a file, so an unsaved document answers kNotFoundErr.
  EXPECT_EQ(document->SaveDocument(host::HandleOf(doc)), kNotFoundErr);
}

TEST_F(DocumentFiles, TheTemplateFormatIsKeptInTheFile) {
  NewPath({{0, 0}, {10, 10}});
  const std::string local = host::LocalPath("C:\\work\\form.ait");
  // Choosing the template format before saving makes the file keep it, so reopening reports "ait"
  // again.
  doc->format = host::kTemplateFormatKey;
  std::string error;
  ASSERT_TRUE(host::SaveDocumentSvg(*doc, local, &error)) << error;
  EXPECT_EQ(Extension(), "ait");
  host::CloseDocument(doc);
  FilePathRef p = Path("C:\\work\\form.ait");
  DocumentHandle opened = nullptr;
  ASSERT_EQ(list->Open(p, 0, &opened), kNoErr);
  // Open hands back a handle, and DocumentOf turns it into the model. doc must be reassigned
  // because the old document was closed.
  doc = host::DocumentOf(opened);
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(Extension(), "ait");
  FilePathRef own = nullptr;
  ASSERT_EQ(document->GetDocumentFileSpecification(&own), kNoErr);
  char text[300];
  ASSERT_EQ(paths->GetFullPathUtf8(own, text, sizeof text), kNoErr);
  // The document reports its path in the Windows form it was opened with.
  EXPECT_STREQ(text, "C:\\work\\form.ait");
  paths->Dispose(own);
  paths->Dispose(p);
}

TEST_F(DocumentFiles, AWrittenCopyLeavesTheDocumentsOwnFileAlone) {
  std::string error;
  ASSERT_TRUE(host::SaveDocumentSvg(*doc, host::LocalPath("C:\\work\\a.ai"), &error)) << error;
  NewPath({{0, 0}, {10, 10}});
  doc->modified = true;
  FileFormatHandle f = nullptr;
  // Saving to a.ai gave the document a format whose name WriteDocument accepts; an unknown name is
  // refused with kNotFoundErr.
  ASSERT_EQ(document->GetDocumentFileFormat(&f), kNoErr);
  char name[64];
  ASSERT_EQ(formats->GetFileFormatName(f, name, sizeof name), kNoErr);
  FilePathRef copy = Path("C:\\work\\b.ai");
  EXPECT_EQ(document->WriteDocument(copy, "no such format", 0, 0), kNotFoundErr);
  ASSERT_EQ(document->WriteDocument(copy, name, 0x404000, 0), kNoErr);
  paths->Dispose(copy);
  // Writing a copy changes neither the document's own path nor its modified flag.
  EXPECT_EQ(doc->filePath, host::LocalPath("C:\\work\\a.ai"));
  EXPECT_TRUE(doc->modified);
  std::ifstream written(host::LocalPath("C:\\work\\b.ai"));
  std::stringstream s;
  s << written.rdbuf();
  EXPECT_NE(s.str().find("vx:kind=\"path\""), std::string::npos);
  // Only saving in place clears the modified flag.
  ASSERT_EQ(document->SaveDocument(host::HandleOf(doc)), kNoErr);
  int32_t modified = 1;
  ASSERT_EQ(document->GetDocumentModified(&modified), kNoErr);
  EXPECT_EQ(modified, 0);
}

TEST_F(DocumentFiles, AMarkPutsTheDocumentBackUnderTheSameHandles) {
  const ArtHandle kept = NewPath({{0, 0}, {10, 10}});
  DocumentMarkHandle mark = nullptr;
  ASSERT_EQ(context->MarkDocumentState(&mark), kNoErr);
  const ArtHandle added = NewPath({{5, 5}, {20, 20}});
  ASSERT_EQ(art->DisposeArt(kept), kNoErr);
  // Returning to the mark brings back the disposed path under its old handle and invalidates the
  // one made after the mark.
  ASSERT_EQ(context->ReturnDocumentState(mark, host::HandleOf(doc)), kNoErr);
  int32_t valid = 0;
  EXPECT_EQ(art->ValidArt(kept, &valid), kNoErr);
  EXPECT_EQ(valid, 1);
  EXPECT_EQ(art->ValidArt(added, &valid), kNoErr);
  EXPECT_EQ(valid, 0);
  // A mark is handed back once.
  EXPECT_EQ(context->ReturnDocumentState(mark, host::HandleOf(doc)), kInvalidHandleErr);
}

TEST_F(DocumentFiles, TheListCountsOpensAndCloses) {
  const ArtHandle a = NewPath({{0, 0}, {10, 10}});
  std::string error;
  ASSERT_TRUE(host::SaveDocumentSvg(*doc, host::LocalPath("C:\\work\\c.ai"), &error)) << error;
  host::NewDocument(100, 100);
  int32_t n = 0;
  ASSERT_EQ(list->Count(&n), kNoErr);
  // The saved document and the new one.
  EXPECT_EQ(n, 2);
  // Closing the saved document invalidates its art.
  ASSERT_EQ(list->Close(host::HandleOf(doc)), kNoErr);
  int32_t valid = 1;
  EXPECT_EQ(art->ValidArt(a, &valid), kNoErr);
  EXPECT_EQ(valid, 0);
  FilePathRef p = Path("C:\\work\\c.ai");
  // A null out-handle is accepted. A missing file fails and adds no document, so the count is back
  // to two.
  ASSERT_EQ(list->Open(p, 0, nullptr), kNoErr);
  FilePathRef missing = Path("C:\\work\\none.ai");
  EXPECT_NE(list->Open(missing, 0, nullptr), kNoErr);
  paths->Dispose(p);
  paths->Dispose(missing);
  ASSERT_EQ(list->Count(&n), kNoErr);
  EXPECT_EQ(n, 2);
  // The reopened document becomes the current one.
  EXPECT_EQ(host::CurrentDocument()->filePath, host::LocalPath("C:\\work\\c.ai"));
}

}  // namespace
}  // namespace doctest
