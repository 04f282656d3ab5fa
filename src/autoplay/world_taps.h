#pragma once
// Tapping things in the world: a tap casts a ray from the main camera through the
// touch point, up to a reach, and the first collider it meets decides. These find a
// point on the screen where that ray meets a wanted object, or say what is in the way.
#include <optional>
#include "platform/core/layers.h"
#include "platform/base/math.h"

namespace hm {
class Engine;
class SceneObject;
}  // namespace hm

namespace hm::autoplay {

// The middle of an object's colliders (the first in the physics world), or its
// position when it has none: where to aim at it, or to route to it.
Vec3 middleOf(const SceneObject& o);

// The object whose collider a tap at `pixel` meets first within `reach`, or null.
SceneObject* tapReaches(const Engine& engine, Vec2 pixel, float reach, LayerMask mask);

// Whether a tap at `pixel` undoes nothing in the world: its tap ray does not meet,
// within the tap reach, an open door or drawer that it would close.
bool harmlessTap(const Engine& engine, Vec2 pixel);

// The point of the screen nearest its middle where a finger reaches the world and
// not the on-screen controls (with free screen around it): where to turn a thing
// to before tapping it.
Vec2 freeAimPoint(const Engine& engine);
// How far the view must turn (heading and pitch, degrees) so that what lies
// straight ahead comes to lie under `pixel`.
Vec2 viewOffsetOf(const Engine& engine, Vec2 pixel);

struct TapAim {
  std::optional<Vec2> pixel;          // a tap here reaches the target
  SceneObject* blocker = nullptr;     // else: what the ray met first where it was tried
  bool inView = false;                // some point of the target lies on the screen within reach
};

// Tries points of the target's colliders (the middle of each first), as seen by the
// main camera, keeping off the screen edge and off UI that takes touches.
TapAim aimAt(const Engine& engine, const SceneObject& target, float reach, LayerMask mask);

}  // namespace hm::autoplay
