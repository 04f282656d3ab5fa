#include "platform/web/web_preferences.h"

#include <emscripten.h>
#include <string>

namespace hm::web {

WebPreferences::WebPreferences(Log& log) : FilePreferences(std::string(kPreferenceFolder) + "/preferences.json", log) {}

void WebPreferences::persist() {
  FilePreferences::persist();
  // Copies the folder into IndexedDB; writes that overlap are queued by the page.
  EM_ASM({
    if (Module.hmSyncPreferences) Module.hmSyncPreferences();
  });
}

}  // namespace hm::web
