// Script commands that select as a person does with the selection tool:
// clicking a barcode's location element selects the whole object it belongs
// to; clicking into empty space (or Shift-clicking an object) deselects.
#include <string>
#include <vector>

#include "Documents.h"
#include "Host.h"
#include "Script.h"
#include "Text.h"
#include "document/Dump.h"

namespace host {
namespace {

using R = CommandResult;

Art* LocationElement(Art* group) {
  Art* found = nullptr;
  WalkArt(group->firstChild, [&](Art* a) {
    const Tag* t = a->FindTag(kBarcodeRoleTag);
    if (found == nullptr && t != nullptr && t->value == "Loc") found = a;
  });
  return found;
}

// What a click with the selection tool takes: the outermost object below
// the layer.
Art* ClickTarget(Art* a) {
  while (a->parent != nullptr && !a->parent->IsLayerRoot()) a = a->parent;
  return a;
}

CommandRegistration selectBarcodeCmd(
    {"select-barcode", "select-barcode N",
     "Clicks the location element of the N-th barcode of the current document (counted from 1, front to back) "
     "with the selection tool: the object it belongs to becomes the whole selection.",
     1, 1, true, [](CommandContext& c) {
       Document* d = CurrentDocument();
       if (d == nullptr) return Expectation(c, "no document is open");
       long n = 0;
       if (!ParseInt(c.args[0], &n) || n < 1) {
         c.message = "select-barcode needs a number from 1";
         return R::Unusable;
       }
       const std::vector<Art*> groups = BarcodeGroups(*d);
       if (static_cast<size_t>(n) > groups.size())
         return Expectation(c, "the document has " + std::to_string(groups.size()) + " barcodes, not " + c.args[0]);
       Art* loc = LocationElement(groups[static_cast<size_t>(n - 1)]);
       if (loc == nullptr) return Expectation(c, "barcode " + c.args[0] + " has no location element");
       Layer* layer = LayerOf(loc);
       if (layer != nullptr && (!layer->visible || !layer->editable))
         return Expectation(c, "barcode " + c.args[0] + " is on a hidden or locked layer");
       DeselectAllIn(*d);
       SetSelectedTree(ClickTarget(loc), true);
       NoteSelectionChanged();
       return R::Ok;
     }});

CommandRegistration deselectCmd(
    {"deselect", "deselect [POSITION]",
     "Clicks into empty space with the selection tool, which deselects everything; with POSITION (as "
     "dump-document numbers it) Shift-clicks that art instead, which deselects only it. The selection-changed "
     "notification follows when the selection changed.",
     0, 1, true, [](CommandContext& c) {
       Document* d = CurrentDocument();
       if (d == nullptr) return Expectation(c, "no document is open");
       if (c.args.empty()) {
         if (DeselectAllIn(*d)) NoteSelectionChanged();
         return R::Ok;
       }
       Art* a = ArtAtPosition(*d, c.args[0]);
       if (a == nullptr) return Expectation(c, "no art at " + c.args[0]);
       Art* target = ClickTarget(a);
       if (!SelectedInTree(target)) return R::Ok;
       SetSelectedTree(target, false);
       NoteSelectionChanged();
       return R::Ok;
     }});

}  // namespace
}  // namespace host
