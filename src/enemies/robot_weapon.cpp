/*
 * Drives a robot's gun from one timer that advances while fire is set. The update step wraps the
 * timer into cycles, starts the sound once per burst and the flash once per cycle, and casts a
 * shot on each late frame of the cycle. Flash timing runs in its own sequence, apart from the
 * timer.
 */
#include "enemies/robot_weapon.h"

#include "enemies/robot_weapon_decal.h"
#include "enemies/robot_weapon_sound.h"
#include "health/player_health.h"
#include "platform/core/engine.h"
#include "platform/physics/physics_world.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/scene_check_registry.h"
#include "platform/base/text.h"
#include "shell/lookup.h"
#include "shell/vocabulary.h"

namespace hm {

namespace {

// The rotation that turns +Y onto `normal` along the shortest way.
Quat upAlong(Vec3 normal) {
  const Vec3 n = normalizedOrZero(normal);
  const Vec3 axis = cross(axis::up, n);
  // Parallel vectors give no usable axis, so they are handled apart: a ceiling normal (0, -1, 0)
  // gets a half turn, while a floor normal or a zero one gets no rotation.
  if (sqrLength(axis) > 1e-12f) return angleAxis(angleBetween(axis::up, n), axis);
  return dot(axis::up, n) < 0 ? angleAxis(180, axis::right) : Quat(1, 0, 0, 0);
}

}  // namespace

void RobotWeapon::start() {
  playerHealthHolder = find(vocab::object::player);
  muzzleFlash->setEnabled(false);
  audioPlaying1 = true;
}

void RobotWeapon::update() {
  if (fire) {
    timeSinceLastShot += time().deltaTime();
    if (timeSinceLastShot >= timeBetweenShots) {
      timeSinceLastShot = 0;
      flashedThisCycle_ = false;
    }
  } else {
    // Runs on every frame without fire, so stopping has to bear repeats; the flag below arms the
    // sound for the next burst.
    componentOn<MachineGunScript>(SoundHolder, *this, "SoundHolder").StopshootSound();
    audioPlaying1 = true;
    flashedThisCycle_ = false;  // the next burst starts with its own flash
    return;
  }
  // Tested after the fire branch, so clearing fire still stops the sound of a dead robot.
  if (robotDied) return;

  if (audioPlaying1) {
    componentOn<MachineGunScript>(SoundHolder, *this, "SoundHolder").shootSound();
    audioPlaying1 = false;
  }
  if (!flashedThisCycle_) {
    flashedThisCycle_ = true;
    startSequence(flash());
  }
  // With the default 1.3 s cycle, shots fill the last 0.8 s, about 48 rays at 60 frames a second.
  if (timeSinceLastShot >= kFirstShotAt) shoot();
}

// Takes 0.6 s in all, so under steady fire a timeBetweenShots below that would let two flashes
// overlap.
Sequence RobotWeapon::flash() {
  co_await wait(kFlashDelay);
  muzzleFlash->setEnabled(true);
  co_await wait(kFlashLength);
  muzzleFlash->setEnabled(false);
}

void RobotWeapon::shoot() {
  const SceneObject& gun = object();
  auto hit = PhysicsWorld::of(engine()).raycast(gun.position(), gun.forward(), kShotRange);
  if (!hit) return;
  SceneObject& hole = engine().instantiate(*bulletTexture, hit->point, upAlong(hit->normal));
  // The template is inactive, so the copy must be activated before its DestroyBulletHole wakes and
  // starts the countdown.
  hole.setActive(true);
  log("Shoot");
  if (hit->object && hit->object->compareTag(vocab::tag::player)) {
    startSequence(componentOn<PlayerHealth>(playerHealthHolder, *this, "playerHealthHolder").HealthIncrease());
    log("Bullet on Player");
  }
}

void RobotWeapon::describe(Describe<RobotWeapon>& d) {
  using R = RobotWeapon;
  d.field("bulletTexture", &R::bulletTexture)
      .field("muzzleFlash", &R::muzzleFlash)
      .field("timeSinceLastShot", &R::timeSinceLastShot)
      .field("timeBetweenShots", &R::timeBetweenShots)
      .field("fire", &R::fire)
      .field("audioPlaying1", &R::audioPlaying1)
      .field("SoundHolder", &R::SoundHolder)
      .field("playerHealthHolder", &R::playerHealthHolder).optional()  // the object named "Player"
      .field("robotDied", &R::robotDied)
      .field("audioPlaying2", &R::audioPlaying2)
      .field("animationHolder", &R::animationHolder).optional()
      .field("shooting", &R::shooting);
}

HM_COMPONENT(RobotWeapon);
HM_SCENE_NEEDS(RobotWeapon, needObject(vocab::object::player));

}  // namespace hm
