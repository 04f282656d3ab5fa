/*
 * Picks, frame by frame, the clip that a figure's animation player runs. With a mover set, the
 * choice follows that mover's state and ground speed. Without one, onEnable raises a flag, and the
 * next update uses it up to start the appear clip and queue the rest clip. Both paths use one
 * cached animation player, which is looked up again once it has been destroyed.
 */
#include "enemies/ghost_figure.h"

#include <algorithm>
#include <cmath>

#include "enemies/npc_movement.h"
#include "platform/anim/animation_player.h"
#include "platform/physics/rigidbody.h"
#include "shell/lookup.h"

namespace hm {

namespace {
constexpr float kStopFade = 0.15f;  // she stops dead
}

Animation& GhostFigure::animation() {
  if (!animation_ || animation_->destroyed()) animation_ = &componentOn<Animation>(object(), *this, "animation player");
  return *animation_;
}

// Shown again: the appear clip starts over on the next frame, when the player has
// been switched on with the object.
void GhostFigure::onEnable() { appearPending_ = !appearClip.empty(); }

void GhostFigure::update() {
  if (destroyed()) return;  // removed this frame: its animation player goes with it
  Animation& a = animation();
  if (mover) followMover(a);
  else if (appearPending_) appear(a);
}

// The model's clips play once unless told otherwise.
void GhostFigure::setUpMoverClips(Animation& a) {
  a.setWrapMode(walkClip, WrapMode::Loop);
  a.setWrapMode(idleClip, WrapMode::Loop);
  // Clamped rather than looped, so the stare still counts as playing on its last pose and the idle
  // check in followMover leaves it alone.
  a.setWrapMode(stareClip, WrapMode::ClampForever);
  moverClipsSetUp_ = true;
}

float GhostFigure::walkSpeedFor(float groundSpeed) const {
  if (walkClipSpeed <= 0) return 1;
  // With the defaults, 1.74 m/s over 0.87 gives speed 2, the upper limit; 0.1 m/s gives about 0.11
  // and is raised to 0.25.
  return std::clamp(groundSpeed / walkClipSpeed, minWalkSpeed, maxWalkSpeed);
}

void GhostFigure::followMover(Animation& a) {
  if (!moverClipsSetUp_) setUpMoverClips(a);
  if (mover->myState == NPC::Idle) {
    if (!a.isPlaying(stareClip) && !a.isPlaying(idleClip)) a.crossFade(idleClip, kStopFade);
    return;
  }
  if (!a.isPlaying(walkClip)) a.crossFade(walkClip, fadeLength);
  const Vec3 v = componentOn<Rigidbody>(mover->object(), *this, "mover").velocity();
  // Height is left out of the speed, so falling does not quicken her steps.
  a.setSpeed(walkClip, walkSpeedFor(std::sqrt(v.x * v.x + v.z * v.z)));
}

void GhostFigure::appear(Animation& a) {
  // Cleared first, so one showing starts the clip once.
  appearPending_ = false;
  a.stop();
  a.setWrapMode(appearClip, restClip.empty() ? WrapMode::ClampForever : WrapMode::Once);
  a.rewind(appearClip);
  a.play(appearClip);
  if (restClip.empty()) return;
  a.setWrapMode(restClip, WrapMode::Loop);
  a.queue(restClip);
}

void GhostFigure::describe(Describe<GhostFigure>& d) {
  using G = GhostFigure;
  d.field("mover", &G::mover).optional()
      .field("walkClip", &G::walkClip)
      .field("idleClip", &G::idleClip)
      .field("stareClip", &G::stareClip)
      .field("walkClipSpeed", &G::walkClipSpeed)
      .field("minWalkSpeed", &G::minWalkSpeed)
      .field("maxWalkSpeed", &G::maxWalkSpeed)
      .field("fadeLength", &G::fadeLength)
      .field("appearClip", &G::appearClip)
      .field("restClip", &G::restClip);
}

HM_COMPONENT(GhostFigure);

}  // namespace hm
