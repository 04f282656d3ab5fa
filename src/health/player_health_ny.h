#pragma once
// A bare health counter: each collider tagged "monsterHand" that enters this
// object's trigger takes 10. Nothing reads or limits it.
#include "platform/core/component.h"

namespace hm {

struct PlayerHealthNy : Component {
  static constexpr float kBlow = 10;
  float PlayerHealth = 100;

  void onTriggerEnter(Collider& other) override;
  static void describe(Describe<PlayerHealthNy>& d);
};

}  // namespace hm
