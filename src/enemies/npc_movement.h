#pragma once
// The roaming ghost. Under the sight rules she closes in while the player does not
// look at her, freezes and drains him while he does, is parked far away when he looks
// off after a sighting, and a repeating timer puts her back just behind his back.
// Without the sight rules she roams, chases or flees by distance alone.
//
// Every step is virtual, so a level's own ghost can replace any of them; the
// per-frame step reaches the decision and movement steps through that dispatch.
// The protected hooks below are what another ghost (the wraith) changes: which
// health component she reports to, what she does once seen, what carries her.
// Distance bands (squared, full 3D): near d2 <= middleRangeSqr, middle up to
// maximumRangeSqr (exclusive), far beyond it.
#include "platform/core/component.h"
#include "platform/core/scene_object.h"

namespace hm {

class AudioClip;
class Rigidbody;
struct PlayerHealthOwn;

enum class NPC : std::int32_t { Idle = 0, FreeRoam = 1, Chasing = 2, RunningAway = 3 };

struct NPCMovement : Component {
  // Where she is parked when the player looks away; a level of another layout sets its own.
  static constexpr Vec3 kParkingPoint{84.44392f, 1.861599f, 105.3458f};
  static constexpr float kStuckSpeedSqr = 1.75f;
  static constexpr float kFirstTeleport = 40;  // seconds after her first frame

  Ref<SceneObject> target;
  Ref<PlayerHealthOwn> playerHealthScript;
  float moveSpeed = 6;
  float turnSpeed = 2;
  Vec3 desiredVelocity{0, 0, 0};
  bool isGrounded = false;
  float rayDistance = 20;
  // Floor values the stairs and floor triggers write; no rule here reads them.
  float teleportPositionXmax = 0, teleportPositionXmin = 0, teleportPositionY = 0;
  float teleportPositionZmax = 0, teleportPositionZmin = 0;
  NPC myState = NPC::Idle;
  float minimumRange = 0;
  float middleRange = 0;
  float maximumRange = 0;
  float minimumRangeSqr = 0, middleRangeSqr = 0, maximumRangeSqr = 0;
  bool isNpcChasing = true;
  float freeRoamTimer = 0;
  float freeRoamTimerMax = 5;
  float freeRoamTimerMaxRange = 1.5f;
  float freeRoamTimerMaxAdjusted = 5;
  Vec3 calcDir{0, 0, 1};
  bool useSightRules = true;
  bool isVisible = false;
  float offScreenDot = 0.8f;
  Ref<AudioClip> enemySightedSound;
  Ref<AudioClip> enemySightedSoundFar;
  bool hasPlayedSeenSound = false;
  bool hasPlayedSeenSoundFar = false;
  float reduceDistanceAmount = 0;
  float increaseSpeedAmount = 0.2f;
  float teleportRepeating = 0;
  float killTime = 0;
  float killTimeLong = 0;
  Ref<SceneObject> hollowmayRight;
  Ref<SceneObject> hollowmayLeft;
  Vec3 parkingPoint = kParkingPoint;

  void start() override;
  void update() override;
  void fixedUpdate() override;
  virtual void MakeSomeDecisions();
  virtual void TeleportEnemy();
  virtual void SightDecisions();
  virtual void CheckIfVisible();
  virtual void ReduceDistance();
  virtual void Moving(Vec3 lookDirection);
  void onCollisionEnter(const Collision& c) override;
  void onCollisionStay(const Collision& c) override;
  void onCollisionExit(const Collision& c) override;
  virtual void Teleportaway();

  static void describe(Describe<NPCMovement>& d);

 protected:
  Rigidbody& body() const;
  float sqrDistanceToTarget() const;
  // True when the segment reaches an object named like the target's.
  bool lineReachesTarget(Vec3 from, bool* hitAnything) const;
  // minimumRange behind the target's back, at the target's height.
  Vec3 pointBehindTarget() const;
  // The object carries the tag of the floors she walks on and her feelers ignore.
  bool isGround(const SceneObject* o) const;

  virtual float firstTeleportDelay() const { return kFirstTeleport; }
  virtual const char* groundTag() const;
  // The player's health component: from the player on the first frame, from the
  // target again at each near or middle band decision.
  virtual void takeHealthFrom(SceneObject& player);
  // The player is not being hurt this frame.
  virtual void notHurt();
  // A clear line to the player in the far band (she has stopped).
  virtual void seenFar() {}
  virtual void seenNear(float d2);
  virtual void seenMiddle(float d2);

 private:
  Rigidbody* body_ = nullptr;
};

}  // namespace hm
