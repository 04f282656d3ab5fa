/*
 * Chooses and plays footstep sounds and runs the head-bob clip alongside them. walk() and
 * stopwalk() control the clip, while step() plays a single footfall from the set for the current
 * floor. All three depend on isWalking, which stopwalk() clears but walk() only reads.
 */
#include "player/footsteps.h"

#include "platform/anim/animation_player.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "shell/lookup.h"

namespace hm {

namespace {
constexpr const char* kHeadBob = "HeadBobNy";
}

void Footsteps::walk() {
  // Without isWalking already set by the caller this does nothing.
  if (isWalking) componentOn<Animation>(headBob, *this, "headBob").play(kHeadBob);
}

void Footsteps::stopwalk() {
  isWalking = false;
  componentOn<AudioSource>(object(), *this, "AudioSource").stop();
  componentOn<Animation>(headBob, *this, "headBob").stop(kHeadBob);
}

void Footsteps::step() {
  // A footfall that arrives after walking has ended silences the source and the clip instead of
  // adding a sound.
  if (!isWalking) {
    componentOn<AudioSource>(object(), *this, "AudioSource").stop();
    componentOn<Animation>(headBob, *this, "headBob").stop(kHeadBob);
    return;
  }
  // The flags are tried in a fixed order, so with both concreteWalk and carpetWalk set the
  // concrete sounds win.
  const std::vector<Ref<AudioClip>>* set = concreteWalk ? &footstepConcrete
                                           : woodWalk   ? &footstepWood
                                           : carpetWalk ? &footstepCarpet
                                           : trappaWalk ? &footstepTrappa
                                                        : nullptr;
  // No floor flag, or a set without clips, means a silent step; it also keeps the draw below from
  // indexing an empty vector.
  if (!set || set->empty()) return;
  // The upper bound is exclusive: four clips give an index from 0 to 3.
  const Ref<AudioClip>& clip = (*set)[static_cast<std::size_t>(random().range(0, static_cast<int>(set->size())))];
  componentOn<AudioSource>(object(), *this, "AudioSource").playOneShot(clip.operator->());
}

void Footsteps::describe(Describe<Footsteps>& d) {
  d.field("footstepCarpet", &Footsteps::footstepCarpet).field("footstepWood", &Footsteps::footstepWood);
  d.field("footstepConcrete", &Footsteps::footstepConcrete).field("footstepTrappa", &Footsteps::footstepTrappa);
  d.field("isWalking", &Footsteps::isWalking);
  d.field("carpetWalk", &Footsteps::carpetWalk).field("woodWalk", &Footsteps::woodWalk);
  d.field("concreteWalk", &Footsteps::concreteWalk).field("trappaWalk", &Footsteps::trappaWalk);
  d.field("headBob", &Footsteps::headBob);
  d.field("walkingWood", &Footsteps::walkingWood).field("walkingCarpet", &Footsteps::walkingCarpet);
  d.field("walkingConcrete", &Footsteps::walkingConcrete).field("walkingTrappa", &Footsteps::walkingTrappa);
  d.op("walk", &Footsteps::walk).op("stopwalk", &Footsteps::stopwalk).op("step", &Footsteps::step);
}

HM_COMPONENT(Footsteps);

}  // namespace hm
