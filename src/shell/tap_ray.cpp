/*
 * Turns this frame's world taps into calls of `onHit`, one ray per tap, each run under the
 * caller's name.
 */
#include "shell/tap_ray.h"

#include "platform/core/engine.h"
#include "platform/core/errors.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/ui/ui_module.h"

namespace hm {

void castTaps(Component& self, float length, LayerMask mask, const std::function<void(SceneObject& hit)>& onHit) {
  Engine& engine = self.engine();
  for (const UiModule::WorldTap& touch : UiModule::of(engine).worldTaps()) {
    engine.guarded(self, "update", [&] {
      // Looked up inside the guard, so a missing camera abandons the tap and not the caller's
      // update.
      Camera* camera = Camera::main(engine);
      if (!camera)
        throw SceneError(self.typeName(), self.object().path(), "tap ray", std::string("the scene has no main camera"));
      const Ray ray = camera->screenPointToRay(touch.position);
      auto hit = PhysicsWorld::of(engine).raycast(ray.origin, ray.direction, length, mask);
      // Returns from the lambda only; the loop goes on to the next tap.
      if (!hit || !hit->object || hit->object->destroyed()) return;
      onHit(*hit->object);
    });
  }
}

}  // namespace hm
