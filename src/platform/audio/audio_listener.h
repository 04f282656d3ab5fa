#pragma once
// The ears of the scene (usually on the main camera): positional sounds are heard
// from its position and facing. The first enabled listener is used.
#include "platform/core/component.h"

namespace hm {

class AudioModule;

class AudioListener : public Component {
 public:
  static void describe(Describe<AudioListener>&) {}
  void onEnable() override;
  void onDisable() override;
};

}  // namespace hm
