#include "core/PluginState.h"

#include "sdk/Error.h"
#include "sdk/SuitePointers.h"

ScopedAppContext::ScopedAppContext() {
  ThrowIfError(sAIContext->PushAppContext(gVexaPlugin->GetPluginRef(), &context_));
}

ScopedAppContext::~ScopedAppContext() {
  if (context_ != nullptr) sAIContext->PopAppContext(context_);
}

ResultCode CurrentDocumentStatus() {
  DocumentHandle document = nullptr;
  return sAIDocument->GetCurrentDocument(&document);
}
