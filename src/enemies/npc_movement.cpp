/*
 * Each frame picks a state for the ghost and turns it into a desired velocity, which the physics
 * step writes to the rigidbody while she is grounded. The sight rules take the state from distance
 * bands, the player's view cone and line casts; the other rules use distance alone. Two sighting
 * flags link the frames: being seen sets them, being unseen acts on them and clears them. The
 * start step must come first, since it caches the squared ranges that the decisions compare
 * against.
 */
#include "enemies/npc_movement.h"

#include "enemies/ghost_mover_fields.h"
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

const char* NPCMovement::groundTag() const { return vocab::tag::terrain; }

bool NPCMovement::isGround(const SceneObject* o) const { return o && o->compareTag(groundTag()); }

// Fills the field that notHurt and the seen steps read, so a ghost reporting to another health
// component has to override them together, as WraithMovement does.
void NPCMovement::takeHealthFrom(SceneObject& player) { playerHealthScript = player.getComponent<PlayerHealthOwn>(); }

void NPCMovement::notHurt() { playerHealthScript->IncreaseHealth(); }

Rigidbody& NPCMovement::body() const {
  if (body_ && !body_->destroyed()) return *body_;
  return componentOn<Rigidbody>(object(), *this, "physics body");
}

void NPCMovement::start() {
  // Step by which ReduceDistance shrinks minimumRange: a maximumRange of 25 gives (25 - 4) / 7 = 3
  // per call.
  reduceDistanceAmount = (maximumRange - 4) / 7;
  body_ = &body();
  body_->freezeRotation = true;
  freeRoamTimer = 0;
  if (useSightRules) {
    // Through the virtual call, so a level's own ghost gets its own step.
    invokeRepeating("TeleportEnemy", [this] { TeleportEnemy(); }, firstTeleportDelay(), teleportRepeating * 1.3f);
    if (SceneObject* player = find(vocab::object::player)) {
      target = player;
      takeHealthFrom(*player);
    } else {
      log("no object named player was found");
    }
    if (!target) {
      log("No Target Object in the Inspector");
      target = find(vocab::object::player);
    }
  }
  // Distances are compared squared to spare the root; changing a range later means redoing its
  // square, as ReduceDistance does for the minimum.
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
      // Aiming at her own height turns her without tilting, and keeping the vertical speed lets a
      // fall go on.
      const Vec3 t = target->position();
      object().lookAt({t.x, object().position().y, t.z});
      desiredVelocity = {0, body().velocity().y, 0};
      break;
    }
    case NPC::FreeRoam:
      freeRoamTimer += time().deltaTime();
      if (freeRoamTimer > freeRoamTimerMaxAdjusted) {
        freeRoamTimer = 0;
        // With the defaults the next heading lasts 5 s give or take 1.5 s, so 3.5 to 6.5 s.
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

Vec3 NPCMovement::pointBehindTarget() const { return target->position() - target->forward() * minimumRange; }

void NPCMovement::TeleportEnemy() {
  CheckIfVisible();
  if (isVisible) return;
  const Vec3 behind = pointBehindTarget();
  // Looks down from high above the spot: the first thing met must be ground, so an object with
  // another tag over it cancels the move.
  auto hit = PhysicsWorld::of(engine()).raycast({behind.x, 5000, behind.z}, -axis::up);
  if (hit && isGround(hit->object)) object().setPosition(behind);
}

// Matches by name, so another object with the target's name also counts; hitAnything lets callers
// tell a blocked line from one that met nothing.
bool NPCMovement::lineReachesTarget(Vec3 from, bool* hitAnything) const {
  auto hit = PhysicsWorld::of(engine()).linecast(from, target->position());
  if (hitAnything) *hitAnything = hit.has_value();
  return hit && hit->object && hit->object->name() == target->name();
}

void NPCMovement::SightDecisions() {
  CheckIfVisible();
  const float d2 = sqrDistanceToTarget();

  if (!isVisible) {
    // The flags survive from the last sighting and are cleared below, so one sighting parks her on
    // one frame only; d2 still holds the distance from before that move when it picks the state.
    if (d2 < middleRangeSqr && hasPlayedSeenSound) Teleportaway();
    if (d2 < maximumRangeSqr && hasPlayedSeenSoundFar) Teleportaway();
    myState = d2 < minimumRangeSqr ? NPC::Idle : NPC::Chasing;
    notHurt();
    hasPlayedSeenSound = false;
    hasPlayedSeenSoundFar = false;
    return;
  }

  if (d2 > maximumRangeSqr) {  // far: she stops when she sees him clearly, never hurts
    if (lineReachesTarget(object().position(), nullptr)) {
      myState = NPC::Idle;
      seenFar();
    }
    notHurt();
    return;
  }

  bool hitAnything = false;
  if (d2 <= middleRangeSqr) {
    takeHealthFrom(*target);
    if (lineReachesTarget(hollowmayRight->position(), &hitAnything)) return seenNear(d2);
    // With nothing on the line at all, the state stays as it was and the player is neither drained
    // nor healed this frame.
    if (!hitAnything) return;
    if (lineReachesTarget(hollowmayLeft->position(), nullptr)) return seenNear(d2);
    myState = NPC::Chasing;
    notHurt();
    return;
  }

  if (d2 < maximumRangeSqr) {
    takeHealthFrom(*target);
    if (lineReachesTarget(object().position(), &hitAnything)) return seenMiddle(d2);
    if (!hitAnything) return;
    myState = NPC::Chasing;
    notHurt();
  }
  // Exactly on the middle band's outer edge: nothing this frame.
}

void NPCMovement::seenNear(float d2) {
  myState = NPC::Idle;
  if (d2 < middleRangeSqr) playerHealthScript->faceGhost();
  playerHealthScript->healthDecayRate = killTime;
  // Another drain sequence starts on each frame she is seen, while the flag below keeps the sound
  // to once per sighting.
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
  if (!hit || isGround(hit->object)) return;
  // The default 0.8 is the cosine of about 37 degrees, the widest angle from his forward direction
  // at which she counts as seen.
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

  // Two feelers a little to each side; anything but what she walks on pushes her off it.
  if (auto a = physics.raycast(pos - right * 0.2f, forward, rayDistance)) {
    // The right feeler is cast only when the left one meets nothing, so at most one normal bends
    // the heading.
    if (!isGround(a->object)) lookDirection += a->normal * 0.3f;
  } else if (auto b = physics.raycast(pos + right * 0.2f, forward, rayDistance); b && !isGround(b->object)) {
    lookDirection += b->normal * 0.3f;
  }
  Rigidbody& rb = body();
  // The threshold is a squared speed, about 1.32 units a second; 20 times right swamps the heading
  // of length one or less.
  if (sqrLength(rb.velocity()) < kStuckSpeedSqr) lookDirection += right * 20.0f;  // stuck: swing right

  me.setRotation(slerp(me.rotation(), lookRotation(lookDirection, axis::up), turnSpeed * time().deltaTime()));
  // She moves where she faces after this partial turn, not along lookDirection, so turnSpeed
  // limits how tightly she curves.
  desiredVelocity = me.forward() * moveSpeed;
  desiredVelocity.y = rb.velocity().y;
}

void NPCMovement::onCollisionEnter(const Collision& c) {
  if (isGround(c.object)) isGrounded = true;
}

// Sets the flag again when she leaves one ground object while still touching another, since the
// exit handler clears it regardless.
void NPCMovement::onCollisionStay(const Collision& c) {
  if (isGround(c.object)) isGrounded = true;
}

void NPCMovement::onCollisionExit(const Collision& c) {
  if (isGround(c.object)) isGrounded = false;
}

void NPCMovement::Teleportaway() { object().setPosition(parkingPoint); }

void NPCMovement::describe(Describe<NPCMovement>& d) {
  using N = NPCMovement;
  d.field("target", &N::target).optional()  // else the object named "Player"
      .field("playerHealthScript", &N::playerHealthScript).optional();  // taken from the player
  describeGhostMover(d);
  d.field("isNpcChasing", &N::isNpcChasing)
      .field("killTimeLong", &N::killTimeLong)
      .field("parkingPoint", &N::parkingPoint);
}

HM_COMPONENT(NPCMovement);
// She finds the player by name; walls and floors tagged "Terrain" hide her and carry her.
HM_SCENE_NEEDS(NPCMovement, needObject(vocab::object::player), needTag(vocab::tag::terrain));

}  // namespace hm
