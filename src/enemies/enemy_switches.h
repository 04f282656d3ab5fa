#pragma once
// Small pieces placed in the levels around the enemies: volumes that take a ghost out
// of play and let the player's blood screen recover, a volume that keeps the ghost
// away from a place until the player carries the school photo, a door that opens by
// itself for the hunter, and two settings of a spider's walk. The fixed points are
// fields, with the first level's places as defaults; another layout sets its own.
#include "platform/core/component.h"
#include "platform/core/scene_object.h"

namespace hm {

class NavMeshAgent;

// Player enters: the enemy is switched off and parked; from then on every frame
// refills the player's blood screen until the scare sound on `soundEffect` has faded
// to silence, or the player is at full health (a refill does nothing more then).
class EnemyTakenOut : public Component {
 public:
  bool healthBack = false;
  Ref<SceneObject> player;       // carries PlayerHealth
  Ref<SceneObject> soundEffect;  // carries PlayMusic and its audio source
  Vec3 parkingPoint;

  void onTriggerEnter(Collider& other) override;
  void update() override;

 protected:
  EnemyTakenOut(Ref<SceneObject>& enemy, Vec3 parking, bool marksGhost)
      : parkingPoint(parking), enemy_(enemy), marksGhost_(marksGhost) {}

 private:
  Ref<SceneObject>& enemy_;
  bool marksGhost_;  // also tells the health that the ghost is not active
};

struct DeactivateHollowmay : EnemyTakenOut {
  static constexpr Vec3 kParking{7.862226f, 1.564775f, 72.58955f};
  Ref<SceneObject> hollowmay;
  DeactivateHollowmay() : EnemyTakenOut(hollowmay, kParking, true) {}
  static void describe(Describe<DeactivateHollowmay>& d);
};

struct DeactivateWraith : EnemyTakenOut {
  static constexpr Vec3 kParking{24.34395f, 5.368045f, 65.53863f};
  Ref<SceneObject> wraith;
  DeactivateWraith() : EnemyTakenOut(wraith, kParking, false) {}
  static void describe(Describe<DeactivateWraith>& d);
};

// While the player (or the ghost) is in the volume the ghost is held away: at
// `holdPoint` until the player has the school photo, then parked at `parkPoint`,
// switched off, and the blood screen refills every frame. The player leaving switches
// her on again. Only the player's leaving counts: the ghost leaves the volume each
// time she is moved or switched off here, and that must not undo the hold.
struct DisableandTeleportHollowmay : Component {
  static constexpr Vec3 kHoldPoint{-27.67898f, -7.06167f, -14.22529f};
  static constexpr Vec3 kParkPoint{-1.442459f, 1.485222f, -0.3421302f};

  Ref<SceneObject> hollowmay;
  Ref<SceneObject> player;                  // carries PlayerHealth
  Ref<SceneObject> checkIfPlayerHavePhoto;  // carries PickUpObject
  bool HollowmayStand = false;
  Vec3 holdPoint = kHoldPoint;
  Vec3 parkPoint = kParkPoint;

  void onTriggerEnter(Collider& other) override;
  void onTriggerExit(Collider& other) override;
  void update() override;
  static void describe(Describe<DisableandTeleportHollowmay>& d);
};

// A door that opens for the hunter: "OpenDoor" plays and the hunter stands while it
// swings. It walks on at the speed it had once the clip has ended or once it leaves
// the volume, unless something has given it another speed meanwhile.
struct EnemyOpenDoors : Component {
  Ref<SceneObject> doorAnimation;
  Ref<SceneObject> enemy;             // carries the navigation agent
  Ref<NavMeshAgent> navComponent;     // taken from `enemy` when it fires

  void onTriggerEnter(Collider& other) override;
  void onTriggerExit(Collider& other) override;
  void update() override;
  static void describe(Describe<EnemyOpenDoors>& d);

 private:
  void giveSpeedBack();
  bool holding_ = false;
  float speedBefore_ = 0;
};

// The spider's walk clip at double speed.
struct SpiderSpeed : Component {
  void start() override;
};

// The spider's "SpiderMove" clip, played at 1.5.
struct SpiderWalkSpeed : Component {
  void start() override;
};

// A volume set up for the second ghost; it does nothing.
struct ActivateWraith : Component {
  Ref<SceneObject> wraith, player;
  void onTriggerEnter(Collider& other) override;
  static void describe(Describe<ActivateWraith>& d);
};

}  // namespace hm
