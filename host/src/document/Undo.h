// What the host's undo keeps: a document as it was, with every art, layer
// and story under the same ids, so that restoring it makes the old handles
// valid again (art made since is gone, art disposed of since is back).
//
// The host keeps one undo context per top-level call (a menu command, a
// notification, a panel or dialog event): the documents as they were when
// the call began. The module's revert returns to that state.
#pragma once
#include <cstdint>
#include <memory>

#include "document/Model.h"

namespace host {

// A detached copy of the document (in no document list).
std::unique_ptr<Document> SnapshotDocument(const Document& d);
// Puts the snapshot's contents back into d; d keeps its own id, name, file
// and format, and the reflow suspensions of its stories.
void RestoreDocument(Document& d, const Document& snapshot);

// Something in some document changed: the next undo context takes new
// snapshots. The model's own operations call it; so does every script command.
void NoteModelChange();
// A top-level call begins: snapshots of the open documents, when they changed.
void BeginUndoContext();
// Reverts the current document to the start of the undo context; false when
// no context holds it.
bool RevertUndoContext(Document& d);

}  // namespace host
