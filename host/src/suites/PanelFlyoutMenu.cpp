// The flyout menus of panels: items and separators with the module's ids.
#include <algorithm>

#include "Host.h"
#include "Panels.h"
#include "Strings.h"
#include "Text.h"
#include "sdk/suites/PanelFlyoutMenu.h"

namespace host {
namespace {

Flyout* Find(FlyoutHandle flyout) { return Panels().flyouts.Find(FromHandle(flyout)); }

std::vector<FlyoutItem>::iterator ItemWithId(Flyout& f, uint32_t id) {
  return std::find_if(f.items.begin(), f.items.end(), [&](const FlyoutItem& i) { return i.id == id; });
}

#define FLYOUT_CALL(call, flyout, key) \
  HOST_ENTER(call, key);               \
  Flyout* f = Find(flyout);            \
  if (f == nullptr) return kInvalidHandleErr

SPErr Create(FlyoutHandle* flyout) {
  HOST_ENTER("PanelFlyoutMenu.Create", "");
  if (flyout == nullptr) return kBadParameterErr;
  *flyout = ToHandle<FlyoutHandle>(Panels().flyouts.Add(Flyout{}));
  return kNoErr;
}

SPErr Destroy(FlyoutHandle flyout) {
  FLYOUT_CALL("PanelFlyoutMenu.Destroy", flyout, "");
  (void)f;
  Panels().flyouts.Remove(FromHandle(flyout));
  return kNoErr;
}

// Adds an item (text given) or a separator before the item beforeId (0: at the end).
SPErr Add(FlyoutHandle flyout, uint32_t beforeId, uint32_t id, HostStringRef text, bool separator, const char* call) {
  std::string t;
  if (!separator && !HostStringText(text, &t)) {
    HOST_ENTER(call, "");
    return kInvalidHandleErr;
  }
  FLYOUT_CALL(call, flyout, separator ? std::to_string(id) : t);
  if (ItemWithId(*f, id) != f->items.end()) return kBadParameterErr;  // ids name the items
  auto at = f->items.end();
  if (beforeId != 0) {
    at = ItemWithId(*f, beforeId);
    if (at == f->items.end()) return kNotFoundErr;
  }
  f->items.insert(at, FlyoutItem{id, t, separator, true});
  return kNoErr;
}

SPErr AppendItem(FlyoutHandle flyout, uint32_t id, HostStringRef text) {
  return Add(flyout, 0, id, text, false, "PanelFlyoutMenu.AppendItem");
}
SPErr AppendSeparator(FlyoutHandle flyout, uint32_t id) {
  return Add(flyout, 0, id, nullptr, true, "PanelFlyoutMenu.AppendSeparator");
}
SPErr InsertItem(FlyoutHandle flyout, uint32_t beforeId, uint32_t id, HostStringRef text) {
  if (beforeId == 0) {
    HOST_ENTER("PanelFlyoutMenu.InsertItem", "");
    return kNotFoundErr;
  }
  return Add(flyout, beforeId, id, text, false, "PanelFlyoutMenu.InsertItem");
}
SPErr InsertSeparator(FlyoutHandle flyout, uint32_t beforeId, uint32_t id) {
  if (beforeId == 0) {
    HOST_ENTER("PanelFlyoutMenu.InsertSeparator", "");
    return kNotFoundErr;
  }
  return Add(flyout, beforeId, id, nullptr, true, "PanelFlyoutMenu.InsertSeparator");
}

SPErr RemoveItem(FlyoutHandle flyout, uint32_t id) {
  FLYOUT_CALL("PanelFlyoutMenu.RemoveItem", flyout, std::to_string(id));
  auto it = ItemWithId(*f, id);
  if (it == f->items.end()) return kNotFoundErr;
  f->items.erase(it);
  return kNoErr;
}

SPErr GetItemCount(FlyoutHandle flyout, uint32_t* count) {
  FLYOUT_CALL("PanelFlyoutMenu.GetItemCount", flyout, "");
  if (count == nullptr) return kBadParameterErr;
  *count = static_cast<uint32_t>(f->items.size());
  return kNoErr;
}

SPErr SetItemEnabled(FlyoutHandle flyout, uint32_t id, int32_t enabled) {
  FLYOUT_CALL("PanelFlyoutMenu.SetItemEnabled", flyout, std::to_string(id));
  auto it = ItemWithId(*f, id);
  if (it == f->items.end()) return kNotFoundErr;
  it->enabled = enabled != 0;
  return kNoErr;
}

SPErr SetItemText(FlyoutHandle flyout, uint32_t id, HostStringRef text) {
  FLYOUT_CALL("PanelFlyoutMenu.SetItemText", flyout, std::to_string(id));
  auto it = ItemWithId(*f, id);
  std::string t;
  if (it == f->items.end() || it->separator) return kNotFoundErr;
  if (!HostStringText(text, &t)) return kInvalidHandleErr;
  it->text = t;
  return kNoErr;
}

AIPanelFlyoutMenuSuite gSuite = {Create,     Destroy,      AppendItem,     AppendSeparator, InsertItem,
                                 InsertSeparator, RemoveItem, GetItemCount, SetItemEnabled, SetItemText};

void Register(Host& h) {
  h.RegisterSuite(kAIPanelFlyoutMenuSuite, kAIPanelFlyoutMenuSuiteVersion, &gSuite,
                  {"Create", "Destroy", "AppendItem", "AppendSeparator", "InsertItem", "InsertSeparator",
                   "RemoveItem", "GetItemCount", "SetItemEnabled", "SetItemText"});
  h.AddLiveReporter([](std::vector<std::string>& out) {
    for (size_t i = 0; i < Panels().flyouts.Size(); ++i) out.push_back("flyout menu");
  });
}
SuiteRegistration gRegistration("PanelFlyoutMenu", Register);

}  // namespace
}  // namespace host
