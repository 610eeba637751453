// The file side of documents, shared by the document and context suites'
// tables (the functions live in suites/DocumentFiles.cpp).
#pragma once
#include "sdk/Types.h"

namespace host {

// A document file that could not be written.
constexpr SPErr kFileWriteErr = FourCC("wErr");

SPErr DocumentGetFileSpecification(FilePathRef* path);
SPErr DocumentGetFileFormat(FileFormatHandle* format);
SPErr DocumentGetModified(int32_t* modified);
SPErr DocumentSetModified(int32_t modified);
SPErr DocumentSave(DocumentHandle document);
SPErr DocumentWrite(FilePathRef path, const char* formatName, int32_t options, int32_t showDialogs);
SPErr DocumentRedrawAndIdle();
SPErr ContextMarkDocumentState(DocumentMarkHandle* mark);
SPErr ContextReturnDocumentState(DocumentMarkHandle mark, DocumentHandle document);

}  // namespace host
