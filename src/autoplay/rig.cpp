/*
 * Gathers the components the automatic player reads into one Rig of plain pointers. findRig starts
 * from the mover, takes the player from it, and reaches the other parts through the player,
 * through links between components or by a search of the whole scene. Parts that are not found
 * stay null, so users test each one.
 */
#include "autoplay/rig.h"

#include "health/player_health.h"
#include "health/player_health_own.h"
#include "menus/start_camera_animation.h"
#include "platform/core/engine.h"
#include "platform/physics/character_controller.h"
#include "platform/render/camera.h"
#include "platform/ui/joystick.h"
#include "player/camera_follow.h"
#include "player/fps_controller.h"
#include "player/new_joystick.h"
#include "world/counters.h"
#include "world/open_door.h"
#include "world/pick_up_object.h"
#include "world/trigger_end_stair.h"

namespace hm::autoplay {

namespace {
// The first component of a type on any object of the world, active or not.
template <class T>
const T* firstAnywhere(const Engine& engine) {
  // The first match in the engine's object order wins, so with several such components the choice
  // rests on that order.
  for (auto& o : engine.objects())
    if (!o->destroyed())
      if (const T* t = o->getComponent<T>()) return t;
  return nullptr;
}
}  // namespace

float Rig::healthLeft() const {
  if (health) return health->health;
  // With no health component at all he counts as having 100.
  return hunted ? hunted->health : 100;
}

bool Rig::dying() const { return (health && health->dead) || (hunted && hunted->deadPlayer); }

const Camera* Rig::camera(const Engine& engine) const { return Camera::main(engine); }

Rig findRig(const Engine& engine) {
  Rig r;
  r.mover = firstAnywhere<FPSControllerNEW>(engine);
  // Without a mover the rig stays empty and valid() is false.
  if (!r.mover) return r;
  r.player = &r.mover->object();
  r.life = r.player->lifeRef();
  r.body = r.player->getComponent<CharacterController>();
  r.moveStick = r.mover->joystick.get();
  r.health = r.player->getComponent<PlayerHealthOwn>();
  // The player's own component comes first; the search elsewhere is the fallback.
  if (!r.health) r.health = firstAnywhere<PlayerHealthOwn>(engine);
  r.hunted = r.player->getComponent<PlayerHealth>();
  r.look = firstAnywhere<CameraFollowExample>(engine);
  if (r.look) r.lookStick = r.look->RotateJoystick.get();
  r.openDoor = firstAnywhere<OpenDoor>(engine);
  r.pickUp = firstAnywhere<PickUpObject>(engine);
  if (r.pickUp) {
    if (const SceneObject* f = r.pickUp->proppCounter.get()) r.fuses = f->getComponent<CountProppar>();
    if (const SceneObject* k = r.pickUp->keyCounter.get()) r.keys = k->getComponent<CountKeys>();
  }
  // Reached when there is no pick-up component, or its counter object is gone or lacks the
  // component.
  if (!r.fuses) r.fuses = firstAnywhere<CountProppar>(engine);
  if (!r.keys) r.keys = firstAnywhere<CountKeys>(engine);
  r.stairEnd = firstAnywhere<triggerEndStair>(engine);
  r.intro = firstAnywhere<StartCameraAnimation>(engine);
  return r;
}

}  // namespace hm::autoplay
