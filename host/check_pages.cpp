// vexa4-check-pages: reads the documents scripts saved and tells whether
// each page shows what its script made (every art on the page, no barcode
// drawn over another unless the script allows it).
#include <iostream>

#include "Host.h"
#include "document/PageCheck.h"

int main(int argc, char** argv) {
  if (argc < 3 || argc % 2 == 0) {
    std::cerr << "usage: vexa4-check-pages SCRIPT FOLDER [SCRIPT FOLDER]...\n"
                 "  checks the documents each SCRIPT saves, read from FOLDER\n";
    return 2;
  }
  // The documents are read as the host program reads them; no module is loaded.
  host::Options options;
  options.echo = false;
  host::Host h(options);
  int problems = 0;
  for (int i = 1; i + 1 < argc; i += 2) {
    for (const std::string& p : host::CheckSavedPages(argv[i], argv[i + 1])) {
      std::cout << p << "\n";
      ++problems;
    }
  }
  std::cout << (argc - 1) / 2 << " scripts' pages checked, " << problems << " problem(s)\n";
  return problems == 0 ? 0 : 1;
}
