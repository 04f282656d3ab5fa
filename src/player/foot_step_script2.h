#pragma once
// Footsteps by floor kind for a keyboard-driven body: when its character mover
// touches a floor while walking (an axis held), the floor's tag picks the sound
// ("Island" grass, "golv" wood, "havsbotten" swimming, "concrete"), played on the
// own audio source; the next can come only once AudioTimer has run down. The space
// key pauses the sound and clears the timer.
#include "platform/core/component.h"

namespace hm {

class AudioClip;

struct FootStepScript2 : Component {
  float AudioTimer = 0;
  Ref<AudioClip> FootStepGrass, FootStepWood, FootStepConcrete, SwimmingSound;
  bool IslandfootGrounded = false, WoodfootGrounded = false, ConcretefootGrounded = false;

  void update() override;
  void onCharacterHit(const CharacterHit& hit) override;
  static void describe(Describe<FootStepScript2>& d);

 private:
  void play(const Ref<AudioClip>& clip, const char* field);
};

}  // namespace hm
