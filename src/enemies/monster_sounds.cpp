/*
 * Switches one audio source between a walk clip and a hunt clip. Two flags remember the last
 * request, so only a change of pace reaches the source, and stopping clears both so that the next
 * request plays again.
 */
#include "enemies/monster_sounds.h"

namespace hm {

void WalkHuntLoop::start() {
  AudioClip& clip = *walk_;
  // The flags stay untouched, so the first walk() still starts the clip.
  if (AudioSource* s = ownSource()) s->clip = &clip;
}

void WalkHuntLoop::walk() {
  if (walking) return;
  playOnOwnSource(walk_);
  walking = true;
  // If this stayed set, the next hunt() would return early and the walk clip would go on.
  hunting = false;
}

void WalkHuntLoop::hunt() {
  if (hunting) return;
  playOnOwnSource(hunt_);
  hunting = true;
  walking = false;
}

void WalkHuntLoop::stopBoth() {
  stopOwnSource();
  walking = false;
  hunting = false;
}

void FootstepSoundMonster::describe(Describe<FootstepSoundMonster>& d) {
  using F = FootstepSoundMonster;
  d.field("footstepwalk", &F::footstepwalk)
      .field("footstepHunt", &F::footstepHunt)
      .field("walking", &F::walking)
      .field("hunting", &F::hunting)
      .op("FootstepWalk", &F::FootstepWalk)
      .op("FootstepHunt", &F::FootstepHunt)
      .op("FootstepStop", &F::FootstepStop);
}

void monsterBreathing::describe(Describe<monsterBreathing>& d) {
  using B = monsterBreathing;
  d.field("walkBreath", &B::walkBreath)
      .field("huntBreath", &B::huntBreath)
      .field("walking", &B::walking)
      .field("hunting", &B::hunting)
      .op("Walking", &B::Walking)
      .op("Hunting", &B::Hunting);
}

HM_COMPONENT(FootstepSoundMonster);
HM_COMPONENT(monsterBreathing);

}  // namespace hm
