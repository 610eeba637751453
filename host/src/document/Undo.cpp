/*
 * Takes and restores deep copies of documents for the host's undo. Every model change bumps an
 * epoch through NoteModelChange, and BeginUndoContext snapshots all open documents only when the
 * epoch has moved since the last snapshots. RevertUndoContext restores one document from its
 * snapshot and bumps the epoch, so the next context snapshots again. Copies keep each art's id,
 * and their tree links are rebuilt to point into the copy.
 */
#include "document/Undo.h"

#include <map>
#include <unordered_map>

#include "Documents.h"
#include "Host.h"

namespace host {
namespace {

// Kept in the host's per-type state. epoch starts at 1 and snapshotEpoch at 0, so the first
// BeginUndoContext always takes snapshots.
struct UndoState {
  uint64_t epoch = 1;          // counts model changes
  uint64_t snapshotEpoch = 0;  // the epoch the snapshots were taken at
  std::map<uintptr_t, std::unique_ptr<Document>> snapshots;  // by document id
};
UndoState& State() { return Host::Get().State<UndoState>(); }

// Copies an art's own data, giving its path, image and story new objects. The tree links and the
// document pointer are left for SnapshotDocument to set.
std::unique_ptr<Art> CloneArt(const Art& a) {
  auto c = std::make_unique<Art>();
  c->id = a.id;
  c->kind = a.kind;
  c->attrs = a.attrs;
  c->frameOf = a.frameOf;
  c->tags = a.tags;
  if (a.path) c->path = std::make_unique<PathData>(*a.path);
  if (a.image) c->image = std::make_unique<ImageData>(*a.image);
  if (a.text) {
    c->text = std::make_unique<TextFrameData>();
    c->text->frameType = a.text->frameType;
    c->text->orientation = a.text->orientation;
    c->text->matrix = a.text->matrix;
    c->text->pathArt = a.text->pathArt;
    c->text->story = std::make_unique<Story>(*a.text->story);
    c->text->composedFor = a.text->composedFor;
  }
  return c;
}

}  // namespace

std::unique_ptr<Document> SnapshotDocument(const Document& d) {
  auto c = std::make_unique<Document>();
  c->id = d.id;
  c->name = d.name;
  c->width = d.width;
  c->height = d.height;
  c->rulerUnits = d.rulerUnits;
  c->pixelGrid = d.pixelGrid;
  c->view = d.view;
  c->page = d.page;
  c->filePath = d.filePath;
  c->format = d.format;
  c->modified = d.modified;
  c->currentStyle = d.currentStyle;
  c->textSelection = d.textSelection;
  c->textFocus = d.textFocus;
  c->textToRedraw = d.textToRedraw;
  // Maps each original art to its copy, so that tree links, layer roots and the selection can be
  // redirected into the new document.
  std::unordered_map<const Art*, Art*> copies;
  copies.reserve(d.arts.size());
  for (const auto& e : d.arts) {
    std::unique_ptr<Art> a = CloneArt(*e.second);
    a->doc = c.get();
    copies.emplace(e.second.get(), a.get());
    c->arts.emplace(e.first, std::move(a));
  }
  // copies.at throws when a link names an art that is not in d.arts, so every linked art must be
  // listed there.
  auto copyOf = [&](const Art* a) -> Art* { return a == nullptr ? nullptr : copies.at(a); };
  for (const auto& e : copies) {
    const Art* from = e.first;
    Art* to = e.second;
    to->parent = copyOf(from->parent);
    to->firstChild = copyOf(from->firstChild);
    to->lastChild = copyOf(from->lastChild);
    to->prev = copyOf(from->prev);
    to->next = copyOf(from->next);
  }
  for (const auto& l : d.layers) {
    auto layer = std::make_unique<Layer>();
    layer->id = l->id;
    layer->name = l->name;
    layer->visible = l->visible;
    layer->editable = l->editable;
    layer->root = copyOf(l->root);
    if (layer->root != nullptr) layer->root->layer = layer.get();
    if (d.currentLayer == l.get()) c->currentLayer = layer.get();
    c->layers.push_back(std::move(layer));
  }
  for (const Art* a : d.selected) c->selected.insert(copyOf(a));
  return c;
}

void RestoreDocument(Document& d, const Document& snapshot) {
  // Restores from a fresh copy, so the snapshot stays intact for another revert within the same
  // context.
  std::unique_ptr<Document> c = SnapshotDocument(snapshot);
  // Reflow suspensions belong to the live stories, not to the saved state. They are saved by art
  // id and reapplied to the restored story with the same id; other stories get 0.
  std::unordered_map<uintptr_t, int> suspended;
  for (const auto& e : d.arts)
    if (e.second->text && e.second->text->story->reflowSuspended > 0)
      suspended[e.first] = e.second->text->story->reflowSuspended;
  d.width = c->width;
  d.height = c->height;
  d.rulerUnits = c->rulerUnits;
  d.pixelGrid = c->pixelGrid;
  d.view = c->view;
  d.page = c->page;
  d.currentStyle = c->currentStyle;
  d.textSelection = c->textSelection;
  d.textFocus = c->textFocus;
  // The document is marked modified whatever the snapshot held.
  d.modified = true;
  d.layers = std::move(c->layers);
  d.currentLayer = c->currentLayer;
  d.selected = std::move(c->selected);
  d.arts = std::move(c->arts);
  d.textToRedraw.clear();
  for (auto& e : d.arts) {
    Art* a = e.second.get();
    a->doc = &d;
    if (a->text) {
      Story& s = *a->text->story;
      auto it = suspended.find(e.first);
      s.reflowSuspended = it == suspended.end() ? 0 : it->second;
      // Every restored story is unqueued and marked as changed afresh.
      s.queued = false;
      MarkTextChanged(a);
    }
  }
}

void NoteModelChange() { ++State().epoch; }

void BeginUndoContext() {
  UndoState& st = State();
  // Nothing changed since the last snapshots, so they are kept and no copying is done.
  if (st.epoch == st.snapshotEpoch) return;
  st.snapshots.clear();
  for (auto& d : Documents().documents) st.snapshots[d->id] = SnapshotDocument(*d);
  st.snapshotEpoch = st.epoch;
}

bool RevertUndoContext(Document& d) {
  UndoState& st = State();
  auto it = st.snapshots.find(d.id);
  if (it == st.snapshots.end()) return false;
  RestoreDocument(d, *it->second);
  // The restore is itself a change, so the next context takes new snapshots.
  ++st.epoch;
  return true;
}

}  // namespace host
