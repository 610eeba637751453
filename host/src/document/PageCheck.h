// Whether a saved page shows what its script made: every art of a visible
// layer on the page, and no barcode drawn over another.
#pragma once
#include <string>
#include <vector>

#include "document/Model.h"

namespace host {

// The comment line by which a script lets its barcodes overlap.
inline constexpr const char* kOverlapAllowedLine = "# page-check: overlap";

// What is wrong with the document's page, art named by its position as
// dump-document numbers it ("1.2 reaches off the page: ..."); empty when
// nothing is.
std::vector<std::string> PageProblems(Document& d, bool overlapAllowed);

// Whether no art of a visible layer shows on the page: a picture of it would
// be a blank page.
bool DrawsNothing(Document& d);

// The documents the script saves (its "save" lines), read from folder and
// checked: "NAME.svg: problem" lines. A script that saves nothing, or whose
// document cannot be opened, is a problem too. nothingDrawn (optional)
// receives the names of the saved documents that draw nothing.
std::vector<std::string> CheckSavedPages(const std::string& scriptPath, const std::string& folder,
                                         std::vector<std::string>* nothingDrawn = nullptr);

}  // namespace host
