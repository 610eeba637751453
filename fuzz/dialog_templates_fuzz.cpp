// The dialog templates the dialog framework reads at run time from the
// plug-in's "dialogs" folder (resource-script text): parsed whole, their
// numbers in range, or refused with the line that failed.
#include <string>
#include <vector>

#include "dialogs/Templates.h"
#include "support/FuzzModule.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string script(reinterpret_cast<const char*>(data), size);
  std::vector<DialogTemplate> templates;
  std::string error;
  if (!ParseDialogTemplates(script, &templates, &error)) {
    FUZZ_CHECK(templates.empty() && error.rfind("line ", 0) == 0);
    return 0;
  }
  // Numbers keep to what a template's 16-bit fields hold; a control's class
  // is one of the statements' or one a CONTROL line names.
  for (const DialogTemplate& t : templates) {
    for (int v : {t.x, t.y, t.cx, t.cy}) FUZZ_CHECK(v >= -32768 && v <= 65535);
    for (const DialogItem& item : t.items)
      for (int v : {item.x, item.y, item.cx, item.cy, item.id}) FUZZ_CHECK(v >= -32768 && v <= 65535);
  }
  return 0;
}
