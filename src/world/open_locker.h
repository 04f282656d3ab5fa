#pragma once
// Cabinets: a tap (reach 3) on a "cabinet" plays the cabinet sound here and opens it.
// The tag stays, so every tap opens it again.
#include "platform/core/component.h"

namespace hm {

class AudioClip;

struct OpenLocker : Component {
  static constexpr float kReach = 3;
  Ref<AudioClip> Cabinetljud;

  void update() override;
  static void describe(Describe<OpenLocker>& d);
};

}  // namespace hm
