// What the scene checker looks for around the second ghost and the robot gun:
// - the player (the object named "Player") carries the PlayerHealth they report to;
// - a gun's sound holder carries MachineGunScript, and that has a clip to play;
// - a gun's bullet-hole template is hidden (a shown one stands in the scene, and its
//   DestroyBulletHole would remove it 0.3 s in, leaving the gun nothing to copy) and
//   carries DestroyBulletHole on its own object (or the copies are never removed).
#include <string>

#include "enemies/robot_weapon.h"
#include "enemies/robot_weapon_decal.h"
#include "enemies/robot_weapon_sound.h"
#include "enemies/wraith_movement.h"
#include "health/player_health.h"
#include "platform/audio/audio_source.h"
#include "platform/base/text.h"
#include "platform/core/engine.h"
#include "platform/scene/scene_check_registry.h"
#include "shell/vocabulary.h"

namespace hm {

namespace {

template <class T>
void needPlayerHealth(Engine& e, const SceneReport& report) {
  const SceneObject* player = e.find(vocab::object::player);
  if (!player || player->getComponent<PlayerHealth>()) return;  // a missing player is a need of its own
  for (auto& o : e.objects())
    if (!o->destroyed() && o->getComponent<T>())
      report(cat(componentType<T>().name, " on \"", o->path(), "\": the object named \"", vocab::object::player,
                 "\" has no PlayerHealth to report to"));
}

void checkGun(const SceneObject& o, const RobotWeapon& gun, const SceneReport& report) {
  const std::string who = cat("RobotWeapon on \"", o.path(), "\": ");
  if (const SceneObject* holder = gun.SoundHolder.get(); holder && !holder->getComponent<MachineGunScript>())
    report(cat(who, "SoundHolder \"", holder->path(), "\" has no MachineGunScript"));
  const SceneObject* hole = gun.bulletTexture.get();
  if (!hole) return;  // an unset reference is reported as such
  if (hole->activeSelf())
    report(cat(who, "bulletTexture \"", hole->path(), "\" is shown in the scene; it is a template and should be hidden"));
  if (!hole->getComponent<DestroyBulletHole>())
    report(cat(who, "bulletTexture \"", hole->path(), "\" has no DestroyBulletHole, so its copies are never removed"));
}

void checkGuns(Engine& e, const SceneReport& report) {
  for (auto& o : e.objects()) {
    if (o->destroyed()) continue;
    for (const RobotWeapon* gun : o->getComponents<RobotWeapon>()) checkGun(*o, *gun, report);
    if (!o->getComponent<MachineGunScript>()) continue;
    const AudioSource* source = o->getComponent<AudioSource>();
    if (!source || !source->clip)
      report(cat("MachineGunScript on \"", o->path(), "\": no AudioSource with a clip for the gun's sound"));
  }
}

}  // namespace

HM_SCENE_CHECK("wraith health", needPlayerHealth<WraithMovement>);
HM_SCENE_CHECK("robot gun health", needPlayerHealth<RobotWeapon>);
HM_SCENE_CHECK("robot guns", checkGuns);

}  // namespace hm
