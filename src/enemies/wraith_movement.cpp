#include "enemies/wraith_movement.h"

#include "enemies/ghost_mover_fields.h"
#include "health/player_health.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/scene_check_registry.h"
#include "platform/base/text.h"
#include "shell/vocabulary.h"

namespace hm {

const char* WraithMovement::groundTag() const { return vocab::tag::house; }

void WraithMovement::takeHealthFrom(SceneObject& player) { playerHealthScript = player.getComponent<PlayerHealth>(); }

void WraithMovement::notHurt() { playerHealthScript->HealthIncreaseBlood(); }

// Held, not merely put back: the body's vertical speed goes too, or gravity would
// build it up between frames until a physics step carried her through the floor.
void WraithMovement::holdAtHeight() {
  Vec3 p = object().position();
  p.y = holdHeight;
  object().setPosition(p);
  Rigidbody& rb = body();
  Vec3 v = rb.velocity();
  if (v.y != 0) rb.setVelocity({v.x, 0, v.z});
}

void WraithMovement::update() {
  SceneObject& me = object();
  const Quat towards = lookRotation(target->position() - me.position(), axis::up);
  me.setRotation(rotateTowards(me.rotation(), towards, rotateSpeed * time().deltaTime()));
  holdAtHeight();
  NPCMovement::update();
}

// The view cone only: no line is cast, so walls do not hide her.
void WraithMovement::CheckIfVisible() {
  const Vec3 p = target->position();
  isVisible = dot(target->forward(), normalizedOrZero(object().position() - p)) > offScreenDot;
}

void WraithMovement::TeleportEnemy() {
  CheckIfVisible();
  if (isVisible) return;
  const Vec3 behind = pointBehindTarget();
  auto hit = PhysicsWorld::of(engine()).raycast({behind.x, 5000, behind.z}, -axis::up);
  if (hit && isGround(hit->object)) object().setPosition(hit->point + Vec3(0, teleportPositionY, 0));
}

void WraithMovement::Teleportaway() {
  object().setPosition({random().range(teleportPositionXmin, teleportPositionXmax), teleportPositionY,
                        random().range(teleportPositionZmin, teleportPositionZmax)});
}

void WraithMovement::seenFar() { log("See the Player!!"); }

// Seen with a clear line: she stands, turns him to her and drains one frame's worth.
void WraithMovement::standAndDrain(bool turnFirst, const char* line) {
  myState = NPC::Idle;
  if (turnFirst) {
    playerHealthScript->faceGhost();
    holdAtHeight();
  }
  playerHealthScript->HealthDecreaseBlood();
  playerHealthScript->faceGhost();
  log(line);
}

void WraithMovement::seenNear(float d2) {
  standAndDrain(d2 < middleRangeSqr, "Middle");
  if (!hasPlayedSeenSound) {
    playClipAtPoint(engine(), &*enemySightedSound, target->position());
    playerHealthScript->faceGhost();
    hasPlayedSeenSound = true;
    holdAtHeight();
  }
}

void WraithMovement::seenMiddle(float d2) {
  standAndDrain(d2 < maximumRangeSqr, "Max");
  if (!hasPlayedSeenSoundFar) {
    playClipAtPoint(engine(), &*enemySightedSoundFar, target->position());
    hasPlayedSeenSoundFar = true;
  }
}

void WraithMovement::describe(Describe<WraithMovement>& d) {
  using W = WraithMovement;
  d.field("target", &W::target).optional()  // else the object named "Player"
      .field("playerHealthScript", &W::playerHealthScript).optional()  // taken from the player
      .field("rotateSpeed", &W::rotateSpeed);
  describeGhostMover(d);
  d.field("isNpcsChasing", &NPCMovement::isNpcChasing)
      .field("holdHeight", &W::holdHeight)
      .field("firstTeleport", &W::firstTeleport)
      .field("wraithAnim", &W::wraithAnim).optional()
      .field("playerRight", &W::playerRight).optional()
      .field("playerLeft", &W::playerLeft).optional()
      .field("wraithRenderer", &W::wraithRenderer).optional();
}

HM_COMPONENT(WraithMovement);
// She finds the player by name and reports to his PlayerHealth; "House" floors carry her.
HM_SCENE_NEEDS(WraithMovement, needObject(vocab::object::player), needTag(vocab::tag::house));

}  // namespace hm
