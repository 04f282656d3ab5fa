#include "enemies/npc_movement.h"

#include "health/player_health_own.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/scene_check_registry.h"
#include "shell/lookup.h"
#include "shell/vocabulary.h"

namespace hm {

namespace {
bool isTerrain(const RaycastHit& hit) { return hit.object && hit.object->compareTag(vocab::tag::terrain); }
}  // namespace

Rigidbody& NPCMovement::body() const {
  if (body_ && !body_->destroyed()) return *body_;
  return componentOn<Rigidbody>(object(), *this, "physics body");
}

void NPCMovement::start() {
  reduceDistanceAmount = (maximumRange - 4) / 7;
  body_ = &body();
  body_->freezeRotation = true;
  freeRoamTimer = 0;
  if (useSightRules) {
    // Through the virtual call, so a level's own ghost gets its own step.
    invokeRepeating("TeleportEnemy", [this] { TeleportEnemy(); }, 40, teleportRepeating * 1.3f);
    if (SceneObject* player = find(vocab::object::player)) {
      target = player;
      playerHealthScript = player->getComponent<PlayerHealthOwn>();
    } else {
      log("no object named player was found");
    }
    if (!target) {
      log("No Target Object in the Inspector");
      target = find(vocab::object::player);
    }
  }
  minimumRangeSqr = minimumRange * minimumRange;
  middleRangeSqr = middleRange * middleRange;
  maximumRangeSqr = maximumRange * maximumRange;
}

float NPCMovement::sqrDistanceToTarget() const { return sqrLength(target->position() - object().position()); }

void NPCMovement::update() {
  if (useSightRules) SightDecisions();
  else MakeSomeDecisions();

  switch (myState) {
    case NPC::Idle: {
      const Vec3 t = target->position();
      object().lookAt({t.x, object().position().y, t.z});
      desiredVelocity = {0, body().velocity().y, 0};
      break;
    }
    case NPC::FreeRoam:
      freeRoamTimer += time().deltaTime();
      if (freeRoamTimer > freeRoamTimerMaxAdjusted) {
        freeRoamTimer = 0;
        freeRoamTimerMaxAdjusted = freeRoamTimerMax + random().range(-freeRoamTimerMaxRange, freeRoamTimerMaxRange);
        const Vec3 p = random().onUnitSphere();
        calcDir = {p.x, 0, p.z};
      }
      Moving(calcDir);
      break;
    case NPC::Chasing:
      Moving(normalizedOrZero(target->position() - object().position()));
      break;
    case NPC::RunningAway:
      Moving(normalizedOrZero(object().position() - target->position()));
      break;
  }
}

void NPCMovement::fixedUpdate() {
  if (isGrounded) body().setVelocity(desiredVelocity);
}

void NPCMovement::MakeSomeDecisions() {
  const float d2 = sqrDistanceToTarget();
  if (d2 > maximumRangeSqr || d2 < middleRangeSqr) {
    myState = isNpcChasing ? NPC::Chasing : NPC::FreeRoam;
  } else if (d2 < minimumRangeSqr) {
    myState = isNpcChasing ? NPC::Idle : NPC::RunningAway;
  } else {
    myState = isNpcChasing ? NPC::Chasing : NPC::RunningAway;
  }
}

void NPCMovement::TeleportEnemy() {
  CheckIfVisible();
  if (isVisible) return;
  const Vec3 p = target->position();
  const Vec3 f = target->forward();
  const Vec3 from{p.x - f.x * minimumRange, 5000, p.z - f.z * minimumRange};
  auto hit = PhysicsWorld::of(engine()).raycast(from, -axis::up);
  if (hit && isTerrain(*hit)) object().setPosition(p - f * minimumRange);
}

bool NPCMovement::lineReachesTarget(Vec3 from, bool* hitAnything) const {
  auto hit = PhysicsWorld::of(engine()).linecast(from, target->position());
  if (hitAnything) *hitAnything = hit.has_value();
  return hit && hit->object && hit->object->name() == target->name();
}

void NPCMovement::SightDecisions() {
  CheckIfVisible();
  const float d2 = sqrDistanceToTarget();

  if (!isVisible) {
    if (d2 < middleRangeSqr && hasPlayedSeenSound) Teleportaway();
    if (d2 < maximumRangeSqr && hasPlayedSeenSoundFar) Teleportaway();
    myState = d2 < minimumRangeSqr ? NPC::Idle : NPC::Chasing;
    playerHealthScript->IncreaseHealth();
    hasPlayedSeenSound = false;
    hasPlayedSeenSoundFar = false;
    return;
  }

  if (d2 > maximumRangeSqr) {  // far: she stops when she sees him clearly, never hurts
    if (lineReachesTarget(object().position(), nullptr)) myState = NPC::Idle;
    playerHealthScript->IncreaseHealth();
    return;
  }

  bool hitAnything = false;
  if (d2 <= middleRangeSqr) {
    playerHealthScript = target->getComponent<PlayerHealthOwn>();
    if (lineReachesTarget(hollowmayRight->position(), &hitAnything)) return seenNear(d2);
    if (!hitAnything) return;
    if (lineReachesTarget(hollowmayLeft->position(), nullptr)) return seenNear(d2);
    myState = NPC::Chasing;
    playerHealthScript->IncreaseHealth();
    return;
  }

  if (d2 < maximumRangeSqr) {
    playerHealthScript = target->getComponent<PlayerHealthOwn>();
    if (lineReachesTarget(object().position(), &hitAnything)) return seenMiddle(d2);
    if (!hitAnything) return;
    myState = NPC::Chasing;
    playerHealthScript->IncreaseHealth();
  }
  // Exactly on the middle band's outer edge: nothing this frame.
}

void NPCMovement::seenNear(float d2) {
  myState = NPC::Idle;
  if (d2 < middleRangeSqr) playerHealthScript->faceGhost();
  playerHealthScript->healthDecayRate = killTime;
  startSequence(playerHealthScript->DecreaseHealth());
  if (!hasPlayedSeenSound) {
    playClipAtPoint(engine(), &*enemySightedSound, target->position());
    playerHealthScript->faceGhost();
    hasPlayedSeenSound = true;
  }
}

void NPCMovement::seenMiddle(float d2) {
  myState = NPC::Idle;
  if (d2 < maximumRangeSqr) playerHealthScript->faceGhost();
  playerHealthScript->healthDecayRate = killTimeLong;
  startSequence(playerHealthScript->DecreaseHealth());
  if (!hasPlayedSeenSoundFar) {
    playClipAtPoint(engine(), &*enemySightedSoundFar, target->position());
    hasPlayedSeenSoundFar = true;
  }
}

// Visible: something other than "Terrain" is on the line to the player (the player
// included), and she is within the player's view cone.
void NPCMovement::CheckIfVisible() {
  isVisible = false;
  const Vec3 me = object().position();
  const Vec3 p = target->position();
  auto hit = PhysicsWorld::of(engine()).linecast(me, p);
  if (!hit || isTerrain(*hit)) return;
  isVisible = dot(target->forward(), normalizedOrZero(me - p)) > offScreenDot;
}

void NPCMovement::ReduceDistance() {
  minimumRange -= reduceDistanceAmount;
  minimumRangeSqr = minimumRange * minimumRange;
  moveSpeed += increaseSpeedAmount;
}

void NPCMovement::Moving(Vec3 lookDirection) {
  SceneObject& me = object();
  const Vec3 right = me.right();
  const Vec3 forward = me.forward();
  const Vec3 pos = me.position();
  const PhysicsWorld& physics = PhysicsWorld::of(engine());

  // Two feelers a little to each side; anything but "Terrain" pushes her off it.
  if (auto a = physics.raycast(pos - right * 0.2f, forward, rayDistance)) {
    if (!isTerrain(*a)) lookDirection += a->normal * 0.3f;
  } else if (auto b = physics.raycast(pos + right * 0.2f, forward, rayDistance); b && !isTerrain(*b)) {
    lookDirection += b->normal * 0.3f;
  }
  Rigidbody& rb = body();
  if (sqrLength(rb.velocity()) < kStuckSpeedSqr) lookDirection += right * 20.0f;  // stuck: swing right

  me.setRotation(slerp(me.rotation(), lookRotation(lookDirection, axis::up), turnSpeed * time().deltaTime()));
  desiredVelocity = me.forward() * moveSpeed;
  desiredVelocity.y = rb.velocity().y;
}

void NPCMovement::onCollisionEnter(const Collision& c) {
  if (c.object && c.object->compareTag(vocab::tag::terrain)) isGrounded = true;
}

void NPCMovement::onCollisionStay(const Collision& c) {
  if (c.object && c.object->compareTag(vocab::tag::terrain)) isGrounded = true;
}

void NPCMovement::onCollisionExit(const Collision& c) {
  if (c.object && c.object->compareTag(vocab::tag::terrain)) isGrounded = false;
}

void NPCMovement::Teleportaway() { object().setPosition(parkingPoint); }

void NPCMovement::describe(Describe<NPCMovement>& d) {
  using N = NPCMovement;
  d.field("target", &N::target).optional()  // else the object named "Player"
      .field("playerHealthScript", &N::playerHealthScript).optional()  // taken from the player
      .field("moveSpeed", &N::moveSpeed)
      .field("turnSpeed", &N::turnSpeed)
      .field("desiredVelocity", &N::desiredVelocity)
      .field("isGrounded", &N::isGrounded)
      .field("rayDistance", &N::rayDistance)
      .field("teleportPositionXmax", &N::teleportPositionXmax)
      .field("teleportPositionXmin", &N::teleportPositionXmin)
      .field("teleportPositionY", &N::teleportPositionY)
      .field("teleportPositionZmax", &N::teleportPositionZmax)
      .field("teleportPositionZmin", &N::teleportPositionZmin)
      .field("myState", &N::myState,
             {{"Idle", NPC::Idle}, {"FreeRoam", NPC::FreeRoam}, {"Chasing", NPC::Chasing},
              {"RunningAway", NPC::RunningAway}})
      .field("minimumRange", &N::minimumRange)
      .field("middleRange", &N::middleRange)
      .field("maximumRange", &N::maximumRange)
      .field("minimumRangeSqr", &N::minimumRangeSqr)
      .field("middleRangeSqr", &N::middleRangeSqr)
      .field("maximumRangeSqr", &N::maximumRangeSqr)
      .field("isNpcChasing", &N::isNpcChasing)
      .field("freeRoamTimer", &N::freeRoamTimer)
      .field("freeRoamTimerMax", &N::freeRoamTimerMax)
      .field("freeRoamTimerMaxRange", &N::freeRoamTimerMaxRange)
      .field("freeRoamTimerMaxAdjusted", &N::freeRoamTimerMaxAdjusted)
      .field("calcDir", &N::calcDir)
      .field("useSightRules", &N::useSightRules)
      .field("isVisible", &N::isVisible)
      .field("offScreenDot", &N::offScreenDot)
      .field("enemySightedSound", &N::enemySightedSound)
      .field("enemySightedSoundFar", &N::enemySightedSoundFar)
      .field("hasPlayedSeenSound", &N::hasPlayedSeenSound)
      .field("hasPlayedSeenSoundFar", &N::hasPlayedSeenSoundFar)
      .field("reduceDistanceAmount", &N::reduceDistanceAmount)
      .field("increaseSpeedAmount", &N::increaseSpeedAmount)
      .field("teleportRepeating", &N::teleportRepeating)
      .field("killTime", &N::killTime)
      .field("killTimeLong", &N::killTimeLong)
      .field("hollowmayRight", &N::hollowmayRight)
      .field("hollowmayLeft", &N::hollowmayLeft)
      .field("parkingPoint", &N::parkingPoint)
      .op("MakeSomeDecisions", &N::MakeSomeDecisions)
      .op("TeleportEnemy", &N::TeleportEnemy)
      .op("SightDecisions", &N::SightDecisions)
      .op("CheckIfVisible", &N::CheckIfVisible)
      .op("ReduceDistance", &N::ReduceDistance)
      .op("Teleportaway", &N::Teleportaway);
}

HM_COMPONENT(NPCMovement);
// She finds the player by name; walls and floors tagged "Terrain" hide her and carry her.
HM_SCENE_NEEDS(NPCMovement, needObject(vocab::object::player), needTag(vocab::tag::terrain));

}  // namespace hm
