/*
 * Turns touches into walking and looking for one body. update() first feeds the touches to
 * began(), moved() and ended(), which hand out finger roles, record points and pick a tap's
 * target. It then acts once per frame on the result: a held thumb walks, otherwise a tapped target
 * is approached, and a rotating finger turns the view. start() must run first, as it sets the
 * thumb area and looks up the character mover.
 */
#include "player/two_finger_control.h"

#include <algorithm>
#include <cmath>

#include "platform/base/input.h"
#include "platform/core/engine.h"
#include "platform/core/errors.h"
#include "platform/core/scene_object.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"

namespace hm {

namespace {
// The rotation that turns direction a into direction b.
Quat fromTo(Vec3 a, Vec3 b) {
  const Vec3 axis = cross(a, b);
  // Parallel directions have no usable axis; a resting finger gives two equal rays and so no turn.
  if (length(axis) < 1e-6f) return Quat(1, 0, 0, 0);
  return angleAxis(angleBetween(a, b), normalizedOrZero(axis));
}

// Maps 350 to -10, so an angle can be compared with limits on both sides of zero.
float signedAngle(float degrees) { return degrees > 180 ? degrees - 360 : degrees; }

float across(Vec3 a, Vec3 b) { return std::hypot(b.x - a.x, b.z - a.z); }
}  // namespace

void TwoFingerControl::start() {
  const float w = static_cast<float>(input().screenWidth()), h = static_cast<float>(input().screenHeight());
  // A 1000 by 500 screen gives 20, 10, 200 and 100.
  joystickRect = {w * 0.02f, h * 0.02f, w * 0.2f, h * 0.2f};
  // May be null; mover() then throws when a walk first needs it, not here.
  character_ = object().getComponent<CharacterController>();
}

Camera& TwoFingerControl::view() const {
  if (Camera* c = Camera::main(engine())) return *c;
  throw SceneError(typeName(), object().path(), "camera", "the scene has no main camera");
}

CharacterController& TwoFingerControl::mover() const {
  if (character_) return *character_;
  throw SceneError(typeName(), object().path(), "character", "its object has no CharacterController");
}

void TwoFingerControl::update() {
  for (const Touch& t : input().touches()) {
    switch (t.phase) {
      case TouchPhase::Began: began(t); break;
      case TouchPhase::Moved: moved(t); break;
      case TouchPhase::Ended:
      case TouchPhase::Canceled: ended(t); break;
      case TouchPhase::Stationary: break;
    }
  }
  // The thumb wins: walkByThumb() also drops the target, so a tapped walk does not resume when the
  // thumb lifts.
  if (leftFingerId != kNone)
    walkByThumb();
  else if (isMovingToTarget)
    walkToTarget(targetPoint);
  if (rightFingerId != kNone && isRotating) turn();
}

void TwoFingerControl::began(const Touch& t) {
  if (leftFingerId == kNone && kJoystikEnabled && joystickRect.contains(t.position)) {
    leftFingerId = t.fingerId;
    leftFingerStartPoint = leftFingerCurrentPoint = t.position;
  } else if (rightFingerId == kNone) {
    rightFingerId = t.fingerId;
    // turn() starts from the last point, so the first turn includes the slide made before kTapSlop
    // was passed.
    rightFingerStartPoint = rightFingerCurrentPoint = rightFingerLastPoint = t.position;
    isRotating = false;
  }
}

void TwoFingerControl::moved(const Touch& t) {
  if (t.fingerId == leftFingerId) {
    leftFingerCurrentPoint = t.position;
  } else if (t.fingerId == rightFingerId) {
    rightFingerCurrentPoint = t.position;
    // Not set back while the finger is down, so a slide that returns to its start is not taken for
    // a tap.
    if (length(rightFingerCurrentPoint - rightFingerStartPoint) > kTapSlop) isRotating = true;
  }
}

void TwoFingerControl::ended(const Touch& t) {
  if (t.fingerId == leftFingerId) {
    leftFingerId = kNone;
    return;
  }
  if (t.fingerId != rightFingerId) return;
  rightFingerId = kNone;
  if (isRotating) return;
  // A tap: walk to the ground point under it.
  const Ray ray = view().screenPointToRay(rightFingerStartPoint);
  const auto hit = PhysicsWorld::of(engine()).raycast(ray.origin, ray.direction, kInfiniteDistance,
                                                       LayerMask::of(kGroundLayer));
  if (!hit) return;
  targetPoint = hit->point;
  isMovingToTarget = true;
  closest_ = across(object().position(), targetPoint);
  stuckFor_ = 0;
}

void TwoFingerControl::walkByThumb() {
  isMovingToTarget = false;
  // A slide of 30 px counts as 10, which at 0.5 per pixel gives a speed of 5.
  const Vec2 d = clampLength(leftFingerCurrentPoint - leftFingerStartPoint, kThumbReach);
  mover().simpleMove(object().transformDirection({d.x, 0, d.y}) * kJoystickSpeed);
}

void TwoFingerControl::walkToTarget(Vec3 target) {
  const Vec3 at = object().position();
  const float left = across(at, target);
  if (left < kArrive) {
    isMovingToTarget = false;
    return;
  }
  // No faster than reaches the point this frame, so the body does not step past it.
  const float dt = time().deltaTime();
  float speed = kMovementSpeed;
  const Vec3 way = normalizedOrZero(target - at);
  const float acrossPart = std::hypot(way.x, way.z);
  // With 0.2 m left, a 0.05 s frame and a level way, the speed drops from 10 to 4. Dividing by
  // acrossPart allows for the part of the way that points up or down; the checks avoid dividing by
  // zero.
  if (dt > 0 && acrossPart > 0) speed = std::min(speed, left / (dt * acrossPart));
  mover().simpleMove(way * speed);

  // Something in the way: the body stops getting closer, and the walk ends.
  const float now = across(object().position(), target);
  // Progress is measured against the nearest distance so far, so slow gains add up until they pass
  // kProgress and reset the clock.
  if (now < kArrive) {
    isMovingToTarget = false;
  } else if (now < closest_ - kProgress) {
    closest_ = now;
    stuckFor_ = 0;
  } else if ((stuckFor_ += dt) >= kStuckTime) {
    isMovingToTarget = false;
  }
}

void TwoFingerControl::turn() {
  Camera& cam = view();
  SceneObject& eye = cam.object();
  const Vec3 from = cam.screenPointToRay(rightFingerLastPoint).direction;
  const Vec3 to = cam.screenPointToRay(rightFingerCurrentPoint).direction;
  // Both angles are taken before the rotations below, which can change the camera's axes. Yaw is
  // measured in world axes, pitch in the camera's own.
  const float yaw = toEuler(fromTo(from, to)).y;
  float pitch = toEuler(fromTo(eye.inverseTransformDirection(from), eye.inverseTransformDirection(to))).x;
  // Turning against the finger's angle keeps the scene under the finger; kInverse turns with it.
  object().rotate({0, kInverse ? yaw : -yaw, 0}, Space::Self);
  if (!kInverse) pitch = -pitch;
  eye.setLocalRotation(fromEuler({pitch, 0, 0}) * eye.localRotation());
  // The tilt stays within the look control's limits.
  const Vec3 e = eye.localEulerAngles();
  // An x of 275 reads as -85 and is held at -80.
  const float tilt = std::clamp(signedAngle(e.x), -kMaxPitch, kMaxPitch);
  if (tilt != signedAngle(e.x)) eye.setLocalEulerAngles({tilt, e.y, e.z});
  // Without this the same movement would be applied again next frame.
  rightFingerLastPoint = rightFingerCurrentPoint;
}

void TwoFingerControl::describe(Describe<TwoFingerControl>& d) {
  using T = TwoFingerControl;
  d.field("kJoystikEnabled", &T::kJoystikEnabled).field("kJoystickSpeed", &T::kJoystickSpeed);
  d.field("kInverse", &T::kInverse).field("kMovementSpeed", &T::kMovementSpeed);
  d.field("leftFingerId", &T::leftFingerId).field("rightFingerId", &T::rightFingerId);
  d.field("leftFingerStartPoint", &T::leftFingerStartPoint).field("leftFingerCurrentPoint", &T::leftFingerCurrentPoint);
  d.field("rightFingerStartPoint", &T::rightFingerStartPoint);
  d.field("rightFingerCurrentPoint", &T::rightFingerCurrentPoint);
  d.field("rightFingerLastPoint", &T::rightFingerLastPoint);
  d.field("isRotating", &T::isRotating).field("isMovingToTarget", &T::isMovingToTarget);
  d.field("targetPoint", &T::targetPoint);
}

HM_COMPONENT(TwoFingerControl);

}  // namespace hm
