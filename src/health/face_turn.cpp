/*
 * Eases a body and a head towards one shared look rotation, taken from the main camera's position,
 * and pulses a freeze flag as a timed sequence.
 */
#include "health/face_turn.h"

#include "platform/base/input.h"
#include "platform/core/engine.h"
#include "platform/core/errors.h"
#include "platform/core/time.h"
#include "platform/render/camera.h"

namespace hm {

void turnToFace(const Component& asker, SceneObject& body, SceneObject& head, Vec3 point, float rate) {
  Camera* cam = Camera::main(asker.engine());
  if (!cam) throw SceneError(asker.typeName(), asker.object().path(), "faceGhost", "no main camera in the scene");
  const Input& in = asker.input();
  const Vec2 centre(static_cast<float>(in.screenWidth() / 2), static_cast<float>(in.screenHeight() / 2));
  const Vec3 from = cam->screenPointToRay(centre).origin;
  const Quat look = lookRotation(point - from);
  const float t = asker.time().deltaTime() * rate;
  body.setRotation(slerp(body.rotation(), look, t));
  head.setRotation(slerp(head.rotation(), look, t));
}

// Keeps a reference across both waits, so the flag must outlive the 2.5 s run; it is raised from
// 0.5 s on.
Sequence raiseFreezeFlag(bool& flag) {
  co_await wait(0.5);
  flag = true;
  co_await wait(2);
  flag = false;
}

}  // namespace hm
