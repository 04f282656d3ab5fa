#pragma once
// A two-finger touch scheme for a body with a character mover, seen through the main
// camera:
//   - a thumb that lands in the thumb area (the bottom-left fifth of the screen)
//     walks: forward / sideways by how far it has slid from where it landed (up to
//     10 px counts), at kJoystickSpeed per pixel;
//   - another finger turns the body (sideways) and tilts the camera (up and down)
//     by the angle between the camera rays through its last and current points;
//   - that finger put down and lifted without moving more than 2 px is a tap: the
//     body walks to the ground point under it (layer 8) at kMovementSpeed.
// Fingers are told apart by their id: a third finger, and every finger's moves and
// lifts, touch only the role of their own id. The camera's tilt stays within
// -80..80 degrees, as the look control's does. A walk to a tapped point ends there,
// or where the body stops getting closer (a wall in the way).
// On a desktop the mouse is finger 0 (the input layer makes it one).
#include "platform/core/component.h"
#include "platform/render/rect.h"

namespace hm {

class Camera;
class CharacterController;
struct Touch;

struct TwoFingerControl : Component {
  static constexpr int kNone = -1;
  static constexpr float kTapSlop = 2;        // pixels a tap may move
  static constexpr float kThumbReach = 10;    // pixels of thumb travel that count
  static constexpr float kArrive = 0.1f;      // metres, across the ground
  static constexpr float kMaxPitch = 80;      // degrees up or down
  static constexpr float kStuckTime = 0.5f;   // seconds without getting closer end a walk
  static constexpr float kProgress = 0.02f;   // metres that count as getting closer
  static constexpr int kGroundLayer = 8;

  bool kJoystikEnabled = true;
  float kJoystickSpeed = 0.5f;
  bool kInverse = false;
  float kMovementSpeed = 10;
  int leftFingerId = kNone, rightFingerId = kNone;
  Vec2 leftFingerStartPoint{0, 0}, leftFingerCurrentPoint{0, 0};
  Vec2 rightFingerStartPoint{0, 0}, rightFingerCurrentPoint{0, 0}, rightFingerLastPoint{0, 0};
  bool isRotating = false;
  bool isMovingToTarget = false;
  Vec3 targetPoint{0, 0, 0};
  Rect joystickRect;  // the thumb area in pixels, set on the first frame

  void start() override;
  void update() override;
  static void describe(Describe<TwoFingerControl>& d);

 private:
  void began(const Touch& t);
  void moved(const Touch& t);
  void ended(const Touch& t);
  void walkToTarget(Vec3 target);
  void walkByThumb();
  void turn();
  Camera& view() const;
  CharacterController& mover() const;

  CharacterController* character_ = nullptr;
  float closest_ = 0;     // the nearest the walk to the target has come
  float stuckFor_ = 0;    // seconds since it last came closer
};

}  // namespace hm
