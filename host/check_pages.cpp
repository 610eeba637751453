// vexa4-check-pages: reads the documents scripts saved and tells whether
// each page shows what its script made (every art on the page, no barcode
// drawn over another unless the script allows it). With --nothing-drawn it
// lists the saved documents whose page draws nothing, so that the examples
// page can say so instead of showing a blank picture.
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "Host.h"
#include "document/PageCheck.h"

int main(int argc, char** argv) {
  const bool listNothingDrawn = argc > 1 && std::strcmp(argv[1], "--nothing-drawn") == 0;
  const int first = listNothingDrawn ? 2 : 1;
  if (argc - first < 2 || (argc - first) % 2 != 0) {
    std::cerr << "usage: vexa4-check-pages [--nothing-drawn] SCRIPT FOLDER [SCRIPT FOLDER]...\n"
                 "  checks the documents each SCRIPT saves, read from FOLDER;\n"
                 "  --nothing-drawn: lists instead those of them that draw nothing\n";
    return 2;
  }
  // The documents are read as the host program reads them; no module is loaded.
  host::Options options;
  options.echo = false;
  host::Host h(options);
  int problems = 0;
  for (int i = first; i + 1 < argc; i += 2) {
    std::vector<std::string> nothingDrawn;
    const std::vector<std::string> found = host::CheckSavedPages(argv[i], argv[i + 1], &nothingDrawn);
    if (listNothingDrawn) {
      for (const std::string& name : nothingDrawn) std::cout << name << "\n";
      continue;
    }
    for (const std::string& p : found) {
      std::cout << p << "\n";
      ++problems;
    }
  }
  if (listNothingDrawn) return 0;
  std::cout << (argc - 1) / 2 << " scripts' pages checked, " << problems << " problem(s)\n";
  return problems == 0 ? 0 : 1;
}
