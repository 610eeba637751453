// AI Undo Suite: one transaction per top-level call, reverted on request.
#include "sdk/suites/Undo.h"

#include "Documents.h"
#include "Host.h"
#include "document/Undo.h"

namespace host {
namespace {

SPErr UndoChanges() {
  HOST_ENTER("Undo.UndoChanges", "");
  Document* d = Documents().Current();
  if (d == nullptr) return kNoDocumentErr;
  // A document opened during the call has nothing to return to.
  if (!RevertUndoContext(*d)) return kBadParameterErr;
  Host::Get().Say("changes undone in " + d->name);
  NoteDocumentChanged(d);
  NoteSelectionChanged();
  return kNoErr;
}

AIUndoSuite gSuite = {UndoChanges};

void Register(Host& h) {
  h.RegisterSuite(kAIUndoSuite, kAIUndoSuiteVersion, &gSuite, {"UndoChanges"});
  h.AtTopLevelStart(BeginUndoContext);
}
SuiteRegistration gRegistration("Undo", Register);

}  // namespace
}  // namespace host
