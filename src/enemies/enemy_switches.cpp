/*
 * Takes enemies out of play, holds them in place or sets the speed of their walk. In the volumes a
 * trigger callback sets a flag (healthBack, HollowmayStand or holding_), and update() works from
 * that flag each frame until it is cleared. Components on other objects are looked up when they
 * are needed, so the scene's references must be set before a volume fires.
 */
#include "enemies/enemy_switches.h"

#include "health/player_health.h"
#include "platform/anim/animation_player.h"
#include "platform/audio/audio_source.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/physics/collider.h"
#include "shell/lookup.h"
#include "shell/vocabulary.h"
#include "world/pick_up_object.h"

namespace hm {

namespace {
bool tagged(const Collider& other, const char* tag) { return other.object().compareTag(tag); }
PlayerHealth& healthOf(const Ref<SceneObject>& player, const Component& asker) {
  return componentOn<PlayerHealth>(player, asker, "player");
}
}  // namespace

void EnemyTakenOut::onTriggerEnter(Collider& other) {
  if (!tagged(other, vocab::tag::player)) return;
  SceneObject& enemy = *enemy_;
  enemy.setActive(false);
  enemy.setPosition(parkingPoint);
  if (marksGhost_) healthOf(player, *this).hollowmayNotActive = true;
  healthBack = true;
}

void EnemyTakenOut::update() {
  if (!healthBack) return;
  PlayerHealth& health = healthOf(player, *this);
  health.HealthIncreaseBlood();
  const AudioSource& scare = componentOn<AudioSource>(soundEffect, *this, "soundEffect");
  if (scare.volume() == 0 || health.healthFull) healthBack = false;
}

// The shared fields live in EnemyTakenOut, but each derived type lists them itself beside its own
// enemy. A field added to the base has to be added to both lists.
void DeactivateHollowmay::describe(Describe<DeactivateHollowmay>& d) {
  using D = DeactivateHollowmay;
  d.field("hollowmay", &D::hollowmay)
      .field("healthBack", &D::healthBack)
      .field("player", &D::player)
      .field("soundEffect", &D::soundEffect)
      .field("parkingPoint", &D::parkingPoint);
}

void DeactivateWraith::describe(Describe<DeactivateWraith>& d) {
  using D = DeactivateWraith;
  d.field("wraith", &D::wraith)
      .field("healthBack", &D::healthBack)
      .field("player", &D::player)
      .field("soundEffect", &D::soundEffect)
      .field("parkingPoint", &D::parkingPoint);
}

void DisableandTeleportHollowmay::onTriggerEnter(Collider& other) {
  if (tagged(other, vocab::tag::player) || tagged(other, vocab::tag::hollowmay)) HollowmayStand = true;
}

// Undoes what update() did with the photo in hand; without the photo she was still active. Her
// position is not restored: she carries on from where update() left her.
void DisableandTeleportHollowmay::onTriggerExit(Collider& other) {
  if (!tagged(other, vocab::tag::player)) return;
  HollowmayStand = false;
  hollowmay->setActive(true);
  healthOf(player, *this).hollowmayInActive = false;
}

void DisableandTeleportHollowmay::update() {
  if (!HollowmayStand) return;
  SceneObject& ghost = *hollowmay;
  if (!componentOn<PickUpObject>(checkIfPlayerHavePhoto, *this, "checkIfPlayerHavePhoto").playerHaveSchoolPhoto) {
    // Set anew each frame, so her own movement cannot carry her away while the flag stands. She
    // stays active here.
    ghost.setPosition(holdPoint);
    return;
  }
  // The photo is tested every frame, so picking it up inside the volume moves her from holdPoint
  // to parkPoint at the next update.
  ghost.setPosition(parkPoint);
  ghost.setActive(false);
  healthOf(player, *this).hollowmayInActive = true;
}

void DisableandTeleportHollowmay::describe(Describe<DisableandTeleportHollowmay>& d) {
  using D = DisableandTeleportHollowmay;
  d.field("hollowmay", &D::hollowmay)
      .field("player", &D::player)
      .field("checkIfPlayerHavePhoto", &D::checkIfPlayerHavePhoto)
      .field("HollowmayStand", &D::HollowmayStand)
      .field("holdPoint", &D::holdPoint)
      .field("parkPoint", &D::parkPoint);
}

namespace {
constexpr const char* kOpenDoor = "OpenDoor";
}  // namespace

void EnemyOpenDoors::onTriggerEnter(Collider& other) {
  if (!tagged(other, vocab::tag::enemy)) return;
  componentOn<Animation>(doorAnimation, *this, "doorAnimation").play(kOpenDoor);
  navComponent = &componentOn<NavMeshAgent>(enemy, *this, "enemy");
  // Only the first entry saves the speed. Entering at 2.2 saves 2.2 and sets 0; a second entry
  // during the hold would otherwise save that 0 and the hunter would never walk on.
  if (!holding_) speedBefore_ = navComponent->speed;
  holding_ = true;
  navComponent->speed = 0;
}

void EnemyOpenDoors::onTriggerExit(Collider& other) {
  if (tagged(other, vocab::tag::enemy)) giveSpeedBack();
}

// The exit alone is not enough to end the hold, since a hunter at speed 0 may not leave the volume
// by itself. The end of the clip releases it where it stands.
void EnemyOpenDoors::update() {
  if (holding_ && !componentOn<Animation>(doorAnimation, *this, "doorAnimation").isPlaying(kOpenDoor)) giveSpeedBack();
}

// Only when the hunter still stands as the door left it: a speed it set itself since
// (a hunt, an attack, a stop at a waypoint) is its own.
void EnemyOpenDoors::giveSpeedBack() {
  // Both the exit and the end of the clip lead here; whichever comes first clears holding_, and
  // the other then does nothing.
  if (!holding_) return;
  holding_ = false;
  if (NavMeshAgent* a = navComponent.get(); a && a->speed == 0) a->speed = speedBefore_;
}

void EnemyOpenDoors::describe(Describe<EnemyOpenDoors>& d) {
  d.field("doorAnimation", &EnemyOpenDoors::doorAnimation)
      .field("enemy", &EnemyOpenDoors::enemy)
      .field("navComponent", &EnemyOpenDoors::navComponent).optional();  // taken from `enemy`
}

// Sets the speed without starting "walk", unlike SpiderWalkSpeed, which also plays its clip.
void SpiderSpeed::start() { componentOn<Animation>(object(), *this, "Animation").setSpeed("walk", 2); }

void SpiderWalkSpeed::start() {
  Animation& anim = componentOn<Animation>(object(), *this, "Animation");
  anim.play("SpiderMove");
  anim.setSpeed("SpiderMove", 1.5f);
}

void ActivateWraith::onTriggerEnter(Collider& other) { (void)tagged(other, vocab::tag::player); }

void ActivateWraith::describe(Describe<ActivateWraith>& d) {
  d.field("wraith", &ActivateWraith::wraith).field("player", &ActivateWraith::player).optionalReferences();
}

HM_COMPONENT(DeactivateHollowmay);
HM_COMPONENT(DeactivateWraith);
HM_COMPONENT(DisableandTeleportHollowmay);
HM_COMPONENT(EnemyOpenDoors);
HM_COMPONENT(SpiderSpeed);
HM_COMPONENT(SpiderWalkSpeed);
HM_COMPONENT(ActivateWraith);

}  // namespace hm
