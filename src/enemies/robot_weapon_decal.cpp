/*
 * Queues the destruction of its own object when awake runs, after kLifetime.
 */
#include "enemies/robot_weapon_decal.h"

#include "platform/core/engine.h"

namespace hm {

void DestroyBulletHole::awake() {
  invoke("DestroyBulletHole", [this] { engine().destroy(object()); }, kLifetime);
}

HM_COMPONENT(DestroyBulletHole);

}  // namespace hm
