/*
 * Turns the camera and its target from touch drags on the right half of the screen. lateUpdate()
 * and HandleTouchEvents() both feed the first touch to orbitStep(), which adds the drag to two
 * angles, blends towards the resulting rotation and places the camera behind the target. Init()
 * seeds the angles, the distance and the rotation used for that placement.
 */
#include "player/main_camera.h"

#include "platform/core/engine.h"

namespace hm {

void MainCamera::Init() {
  currentDistance = desiredDistance = distance;
  position = object().position();
  rotation = currentRotation = desiredRotation = object().rotation();
  xDeg = angleBetween(axis::right, object().right());
  yDeg = angleBetween(axis::up, object().up());
}

void MainCamera::orbitStep(const Touch& t) {
  // Whole-number division: on a screen 1281 wide, touches up to x = 640 are ignored.
  if (t.position.x <= static_cast<float>(input().screenWidth() / 2)) return;
  float dt = time().deltaTime();
  xDeg += t.deltaPosition.x * rotateSpeed * dt;
  yDeg -= t.deltaPosition.y * rotateSpeed * dt;
  // Pitch is held within 45 degrees either way by these constants, not by yMinLimit and yMaxLimit.
  if (yDeg < -45) yDeg = -45;
  if (yDeg > 45) yDeg = 45;
  desiredRotation = fromEuler({yDeg, xDeg, 0});
  currentRotation = object().rotation();
  // A linear blend of the two rotations, normalised.
  float k = clamp01(dt * zoomDampening);
  Quat from = object().rotation(), to = desiredRotation;
  // A quaternion and its negative are the same rotation; flipping the sign makes the blend take
  // the shorter way.
  if (glm::dot(from, to) < 0) to = -to;
  Quat blended = glm::normalize(Quat(from.w + (to.w - from.w) * k, from.x + (to.x - from.x) * k,
                                     from.y + (to.y - from.y) * k, from.z + (to.z - from.z) * k));
  // The target turns first and the camera copies it, so both share one rotation.
  target->setRotation(blended);
  object().setRotation(target->rotation());
  position = target->position() - hm::rotate(rotation, axis::forward) * currentDistance;
  object().setPosition(position);
}

void MainCamera::lateUpdate() {
  const auto& touches = input().touches();
  // The step runs once per finger on the screen, each time with the first touch.
  for (std::size_t i = 0; i < touches.size(); ++i) orbitStep(touches.front());
}

void MainCamera::HandleTouchEvents() {
  // One step per call, however many fingers are down.
  if (!input().touches().empty()) orbitStep(input().touches().front());
}

void MainCamera::describe(Describe<MainCamera>& d) {
  d.field("target", &MainCamera::target).field("distance", &MainCamera::distance);
  d.field("rotateSpeed", &MainCamera::rotateSpeed).field("zoomDampening", &MainCamera::zoomDampening);
  d.field("xDeg", &MainCamera::xDeg).field("yDeg", &MainCamera::yDeg);
  d.field("currentDistance", &MainCamera::currentDistance).field("desiredDistance", &MainCamera::desiredDistance);
  d.field("position", &MainCamera::position);
  d.field("yMinLimit", &MainCamera::yMinLimit).field("yMaxLimit", &MainCamera::yMaxLimit);
  d.field("zoomRate", &MainCamera::zoomRate).field("panSpeed", &MainCamera::panSpeed);
  d.op("HandleTouchEvents", &MainCamera::HandleTouchEvents);
}

HM_COMPONENT(MainCamera);

}  // namespace hm
