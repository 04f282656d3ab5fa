#pragma once
// Walking and running footsteps for a keyboard-driven body: while its character mover
// is on the ground and an axis is held, a random clip of walkSounds every
// walkAudioSpeed seconds, or of runSounds every runAudioSpeed seconds while a shift
// key is held; standing still stops the sound. In the air both timers are set high,
// so the first step after landing sounds at once. An empty list plays nothing and
// leaves the source alone.
#include <vector>
#include "platform/core/component.h"

namespace hm {

class AudioClip;

struct PlayerRunAndFootsteps : Component {
  static constexpr float kAirborneTimer = 1000;

  std::vector<Ref<AudioClip>> walkSounds, runSounds;
  float walkAudioSpeed = 0.4f;
  float runAudioSpeed = 0.2f;
  bool isWalking = false, isRunning = false;
  float walkSpeed = 8, runSpeed = 20;  // declared; they take no part in the behaviour

  void update() override;
  static void describe(Describe<PlayerRunAndFootsteps>& d);

 private:
  void footsteps();
  void stepWhenDue(const std::vector<Ref<AudioClip>>& clips, float& timer, float every);

  float walkAudioTimer = 0, runAudioTimer = 0;
};

}  // namespace hm
