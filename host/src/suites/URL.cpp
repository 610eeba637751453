// The web browser: the host records the address it would open.
#include "Host.h"
#include "Panels.h"
#include "Text.h"
#include "sdk/suites/URL.h"

namespace host {
namespace {

SPErr IsWebBrowserAvailable(int32_t* available) {
  HOST_ENTER("URL.IsWebBrowserAvailable", "");
  if (available == nullptr) return kBadParameterErr;
  *available = Panels().browserAvailable ? 1 : 0;
  return kNoErr;
}

// Nothing is opened: the address is only written to the transcript.
SPErr OpenURL(const char* url) {
  HOST_ENTER("URL.OpenURL", url ? url : "");
  if (url == nullptr) return kBadParameterErr;
  // Without a browser the call still reports the address, then fails with kNotFoundErr.
  if (!Panels().browserAvailable) {
    Host::Get().Say("no web browser to open " + Quote(url));
    return kNotFoundErr;
  }
  Host::Get().Say("web browser opens " + Quote(url));
  return kNoErr;
}

AIURLSuite gSuite = {IsWebBrowserAvailable, OpenURL};

void Register(Host& h) {
  h.RegisterSuite(kAIURLSuite, kAIURLSuiteVersion, &gSuite, {"IsWebBrowserAvailable", "OpenURL"});
}
SuiteRegistration gRegistration("URL", Register);

}  // namespace
}  // namespace host
