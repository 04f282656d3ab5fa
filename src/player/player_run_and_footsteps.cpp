/*
 * Picks standing, walking or running from the axes and shift keys and times the footstep sounds to
 * match. While the body is grounded, footsteps() sets the state flags and hands the fitting clip
 * list, timer and interval to stepWhenDue(), which plays through the body's audio source. Both
 * timers grow on each grounded frame, whichever gait is in use.
 */
#include "player/player_run_and_footsteps.h"

#include "platform/audio/audio_source.h"
#include "platform/base/input.h"
#include "platform/base/random.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/physics/character_controller.h"
#include "shell/lookup.h"

namespace hm {

void PlayerRunAndFootsteps::update() {
  if (componentOn<CharacterController>(object(), *this, "character").isGrounded()) {
    footsteps();
  } else {
    // The state flags are not touched here, so in the air they keep their last value from the
    // ground.
    walkAudioTimer = runAudioTimer = kAirborneTimer;
  }
}

void PlayerRunAndFootsteps::footsteps() {
  const Input& in = input();
  if (in.axis("Horizontal") == 0 && in.axis("Vertical") == 0) {
    isWalking = isRunning = false;
    componentOn<AudioSource>(object(), *this, "audio").stop();
  } else if (in.key(Key::LeftShift) || in.key(Key::RightShift)) {
    isWalking = false;
    isRunning = true;
    // This timer also grew while walking, so pressing shift 0.3 s after landing's first step is
    // past the 0.2 s interval and sounds at once.
    stepWhenDue(runSounds, runAudioTimer, runAudioSpeed);
  } else {
    isWalking = true;
    isRunning = false;
    stepWhenDue(walkSounds, walkAudioTimer, walkAudioSpeed);
  }
  const float dt = time().deltaTime();
  walkAudioTimer += dt;
  runAudioTimer += dt;
}

void PlayerRunAndFootsteps::stepWhenDue(const std::vector<Ref<AudioClip>>& clips, float& timer, float every) {
  // An empty list has no step to play: it leaves the source alone (another player
  // of footsteps on the same body may be sounding).
  if (timer <= every || clips.empty()) return;
  AudioSource& source = componentOn<AudioSource>(object(), *this, "audio");
  source.stop();
  timer = 0;
  source.clip = clips[static_cast<std::size_t>(random().range(0, static_cast<int>(clips.size())))];
  source.play();
}

void PlayerRunAndFootsteps::describe(Describe<PlayerRunAndFootsteps>& d) {
  using P = PlayerRunAndFootsteps;
  d.field("walkSounds", &P::walkSounds).field("runSounds", &P::runSounds);
  d.field("walkAudioSpeed", &P::walkAudioSpeed).field("runAudioSpeed", &P::runAudioSpeed);
  d.field("isWalking", &P::isWalking).field("isRunning", &P::isRunning);
  d.field("walkSpeed", &P::walkSpeed).field("runSpeed", &P::runSpeed);
}

HM_COMPONENT(PlayerRunAndFootsteps);

}  // namespace hm
