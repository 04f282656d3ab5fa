/*
 * Plays a footstep when the character mover hits a tagged floor while a movement axis is held.
 * onCharacterHit() looks the tag up in a table that names the clip, the delay and the flag to set,
 * then starts AudioTimer. update() counts that timer down, and no further step plays until it is
 * exactly 0.
 */
#include "player/foot_step_script2.h"

#include "platform/audio/audio_source.h"
#include "platform/base/input.h"
#include "platform/core/engine.h"
#include "platform/core/errors.h"
#include "platform/core/scene_object.h"
#include "shell/lookup.h"

namespace hm {

namespace {
using F = FootStepScript2;

// One row per floor tag, in the order the tags are tried. A row with a flag marks
// that floor as the one underfoot (and the others not) when walking forward or back.
struct FloorSound {
  // Clip and flag are pointers to members, so one constant table serves every instance of the
  // component.
  const char* tag;
  Ref<AudioClip> F::*clip;
  const char* clipField;
  float timer;
  bool F::*flag;
};

const FloorSound kFloorSounds[] = {
    {"Island", &F::FootStepGrass, "FootStepGrass", 0.9f, &F::IslandfootGrounded},
    {"golv", &F::FootStepWood, "FootStepWood", 0.8f, &F::WoodfootGrounded},
    {"havsbotten", &F::SwimmingSound, "SwimmingSound", 1.2f, nullptr},
    {"concrete", &F::FootStepConcrete, "FootStepConcrete", 0.9f, &F::ConcretefootGrounded},
};
}  // namespace

void FootStepScript2::update() {
  if (input().keyDown(Key::Space)) {
    componentOn<AudioSource>(object(), *this, "audio").pause();
    AudioTimer = 0;
  } else if (AudioTimer > 0) {
    AudioTimer -= time().deltaTime();
    // The clamp matters because onCharacterHit() compares with exactly 0: 0.01 less a 0.016 s
    // frame would leave -0.006 and block further steps.
    if (AudioTimer < 0) AudioTimer = 0;
  }
}

void FootStepScript2::play(const Ref<AudioClip>& clip, const char* field) {
  AudioSource& source = componentOn<AudioSource>(object(), *this, "audio");
  // Raised before the source is touched, so the previous clip stays in place.
  if (!clip) throw SceneError(typeName(), object().path(), field, "no clip set");
  source.clip = clip;
  source.play();
}

void FootStepScript2::onCharacterHit(const CharacterHit& hit) {
  if (AudioTimer != 0 || !hit.object) return;
  for (const FloorSound& row : kFloorSounds) {
    if (!hit.object->compareTag(row.tag)) continue;
    if (input().axis("Vertical") != 0 && AudioTimer == 0) {
      // The "havsbotten" row has no flag, so swimming leaves the three ground flags as they were.
      if (row.flag) {
        IslandfootGrounded = WoodfootGrounded = ConcretefootGrounded = false;
        this->*row.flag = true;
      }
      play(this->*row.clip, row.clipField);
      // Set only after play() has returned. On "golv" the next step can come 0.8 s later.
      AudioTimer = row.timer;
    }
    // On a diagonal the forward branch has already set the timer, so this one is skipped and one
    // sound plays. Moving purely sideways plays the sound but leaves the ground flags unchanged.
    if (input().axis("Horizontal") != 0 && AudioTimer == 0) {
      play(this->*row.clip, row.clipField);
      AudioTimer = row.timer;
    }
  }
}

void FootStepScript2::describe(Describe<FootStepScript2>& d) {
  d.field("AudioTimer", &F::AudioTimer);
  d.field("FootStepGrass", &F::FootStepGrass).field("FootStepWood", &F::FootStepWood);
  d.field("FootStepConcrete", &F::FootStepConcrete).field("SwimmingSound", &F::SwimmingSound);
  d.field("IslandfootGrounded", &F::IslandfootGrounded).field("WoodfootGrounded", &F::WoodfootGrounded);
  d.field("ConcretefootGrounded", &F::ConcretefootGrounded);
}

HM_COMPONENT(FootStepScript2);

}  // namespace hm
