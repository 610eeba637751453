#include "document/PageCheck.h"

#include <fstream>
#include <set>
#include <sstream>

#include "Script.h"
#include "document/Dump.h"
#include "document/Svg.h"

namespace host {
namespace {

// Coordinates are kept to 4 decimals in the dump; less than this is no
// overlap and no overhang.
constexpr double kSlack = 0.001;

std::string RectText(const RealRect& r) {
  return DumpNumber(r.left) + " " + DumpNumber(r.top) + " " + DumpNumber(r.right) + " " + DumpNumber(r.bottom);
}

bool Inside(const RealRect& r, const RealRect& page) {
  return r.left >= page.left - kSlack && r.right <= page.right + kSlack && r.top <= page.top + kSlack &&
         r.bottom >= page.bottom - kSlack;
}

bool Overlap(const RealRect& a, const RealRect& b) {
  return a.left < b.right - kSlack && b.left < a.right - kSlack && a.bottom < b.top - kSlack &&
         b.bottom < a.top - kSlack;
}

bool Drawn(const Art* a) {
  for (; a != nullptr; a = a->parent) {
    if (a->attrs & kArtHidden) return false;
    if (a->layer != nullptr && !a->layer->visible) return false;
  }
  return true;
}

bool Contains(const Art* outer, const Art* a) {
  for (; a != nullptr; a = a->parent)
    if (a == outer) return true;
  return false;
}

}  // namespace

std::vector<std::string> PageProblems(Document& d, bool overlapAllowed) {
  std::vector<std::string> problems;
  for (auto& l : d.layers) {
    for (Art* a = l->root->firstChild; a != nullptr; a = a->next) {
      RealRect r;
      if (Drawn(a) && ArtBounds(a, &r) && !Inside(r, d.page))
        problems.push_back(PositionOf(a) + " reaches off the page: bounds " + RectText(r) + ", page " +
                           RectText(d.page));
    }
  }
  if (overlapAllowed) return problems;
  std::vector<std::pair<Art*, RealRect>> barcodes;
  for (Art* g : BarcodeGroups(d)) {
    RealRect r;
    if (Drawn(g) && ArtBounds(g, &r)) barcodes.emplace_back(g, r);
  }
  for (size_t i = 0; i < barcodes.size(); ++i) {
    for (size_t j = i + 1; j < barcodes.size(); ++j) {
      const auto& a = barcodes[i];
      const auto& b = barcodes[j];
      if (Contains(a.first, b.first) || Contains(b.first, a.first) || !Overlap(a.second, b.second)) continue;
      problems.push_back("barcodes " + PositionOf(a.first) + " and " + PositionOf(b.first) + " overlap: bounds " +
                         RectText(a.second) + " and " + RectText(b.second));
    }
  }
  return problems;
}

bool DrawsNothing(Document& d) {
  for (auto& l : d.layers) {
    for (Art* a = l->root->firstChild; a != nullptr; a = a->next) {
      RealRect r;
      if (Drawn(a) && ArtBounds(a, &r)) return false;
    }
  }
  return true;
}

std::vector<std::string> CheckSavedPages(const std::string& scriptPath, const std::string& folder,
                                         std::vector<std::string>* nothingDrawn) {
  std::ifstream in(scriptPath, std::ios::binary);
  if (!in) return {scriptPath + ": cannot be read"};
  std::stringstream text;
  text << in.rdbuf();
  std::vector<ScriptLine> lines;
  std::string error;
  if (!ParseScript(text.str(), &lines, &error)) return {scriptPath + ": " + error};
  bool overlapAllowed = false;
  std::istringstream raw(text.str());
  for (std::string line; std::getline(raw, line);)
    overlapAllowed = overlapAllowed || line.rfind(kOverlapAllowedLine, 0) == 0;

  std::vector<std::string> problems;
  std::set<std::string> saved;
  for (const ScriptLine& line : lines) {
    if (line.words[0] != "save" || !saved.insert(line.words[1]).second) continue;
    const std::string& name = line.words[1];
    const std::string path = name.empty() || name[0] == '/' ? name : folder + "/" + name;
    Document* d = OpenDocumentSvg(path, &error);
    if (d == nullptr) {
      problems.push_back(name + ": cannot open " + path + ": " + error);
      continue;
    }
    for (const std::string& p : PageProblems(*d, overlapAllowed)) problems.push_back(name + ": " + p);
    if (nothingDrawn != nullptr && DrawsNothing(*d)) nothingDrawn->push_back(name);
    CloseDocument(d);
  }
  if (saved.empty()) problems.push_back(scriptPath + ": saves no document");
  return problems;
}

}  // namespace host
