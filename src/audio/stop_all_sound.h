#pragma once
// The global sound pause, for the pause and quit dialogs.
#include "platform/core/component.h"

namespace hm {

struct StopAllSound : Component {
  void stopSounds();
  void startSounds();
  static void describe(Describe<StopAllSound>& d);
};

}  // namespace hm
