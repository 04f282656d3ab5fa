#pragma once
// Preferences in the browser: the same atomic file as on the desktop, in a folder
// the page mounts on IndexedDB (IDBFS) before the game starts; every write is
// followed by a sync so the store survives a reload.
#include "platform/base/preferences.h"

namespace hm::web {

// Where the page mounts the persistent folder (web/shell.html).
inline constexpr const char* kPreferenceFolder = "/prefs";

class WebPreferences final : public FilePreferences {
 public:
  explicit WebPreferences(Log& log);

 protected:
  void persist() override;
};

}  // namespace hm::web
