#pragma once
// Touches for the two on-screen controls. The movement joystick reads where the
// finger is on its background, relative to the background's pivot, in units of its
// size; the look control is a stick (deflection from its centre over its range) or
// a pad (finger speed times its sensitivity). These functions say where
// to put a finger so that a control reads a wanted value.
#include <optional>
#include "platform/base/math.h"

namespace hm {
class Engine;
class OnScreenJoystick;
struct NewJoystickScript;
}  // namespace hm

namespace hm::autoplay {

class Fingers;
struct Rig;

// What the player's hands should do in one frame.
struct Controls {
  Vec2 move{0, 0};  // movement joystick: x right, y forward, length at most 1
  float yaw = 0;    // degrees to turn right this frame
  float pitch = 0;  // degrees to tilt the view up this frame
  std::optional<Vec2> tap;
};

// How the player stands this frame.
struct Pose {
  Vec3 position{0, 0, 0};  // the player object
  Vec3 feet{0, 0, 0};      // the bottom of his body: routes start here
  float heading = 0;       // of the player's facing
  Vec3 eye{0, 0, 0};       // the main camera
  float pitch = 0;         // of the camera's view
  float turnPerFrame = 0;  // the most the look control turns in one frame
};

// Read from the rig; null when there is no main camera.
std::optional<Pose> poseOf(const Engine& engine, const Rig& rig);

// The most the look control turns the player in one frame (degrees at full deflection).
float turnPerFrame(const Engine& engine, const Rig& rig);

// Puts the fingers where the controls need them: the movement finger on the
// joystick, the look finger on the look control (a wanted turn becomes the
// deflection that gives it this frame), and a tap. A control that is hidden lets
// its finger go; one just touched reads no deflection on its first frame.
void steer(const Engine& engine, const Rig& rig, const Controls& c, Fingers& fingers);

bool onScreen(const Engine& engine, Vec2 p);

// Where a finger lands on the movement joystick without moving the player (its
// pivot, or the middle of its background when the pivot lies outside it); none
// when the control cannot be touched (hidden, covered). The stick takes its
// touches: none reaches the world.
std::optional<Vec2> movePressPoint(const Engine& engine, const NewJoystickScript& stick);
// Where a finger held on it makes it read `dir` (x right, y forward, length at most
// 1). A point that would leave the screen is drawn in along the same direction.
Vec2 moveHoldPoint(const Engine& engine, const NewJoystickScript& stick, Vec2 dir);

// Where a finger lands on the look control reading no deflection: a stick's
// middle; on a pad, the side away from where the finger is about to travel
// (`wanted`, a deflection), so that it has room. None when it cannot be touched.
// A pad lets a finger that lifts without swiping tap the world, so points whose
// tap ray would close an open door or drawer are passed over there.
std::optional<Vec2> lookPressPoint(const Engine& engine, const OnScreenJoystick& look, Vec2 wanted);
// Whether a finger held at `p` still drives the look control as wanted (a pad's
// finger must stay on the pad and the screen).
bool lookRoomAt(const Engine& engine, const OnScreenJoystick& look, Vec2 p);
// Where the finger goes this frame to read `deflection` (each part -1..1): for a
// stick an absolute point, for a pad the finger's point now moved by the travel the
// deflection needs.
Vec2 lookHoldPoint(const Engine& engine, const OnScreenJoystick& look, Vec2 deflection, Vec2 fingerNow);

}  // namespace hm::autoplay
