#pragma once
// The tap ray: for every touch that began this frame (in touch order), a ray from
// the main camera through the touch point, cast up to `length` against `mask`. The
// object of the first collider hit goes to `onHit`. Each tap is guarded on its own:
// a scene error in one is logged and abandons that tap only. An object already
// destroyed this frame (a pick-up taken by another finger) is no longer there.
#include <functional>
#include "platform/core/layers.h"

namespace hm {

class Component;
class SceneObject;

inline constexpr float kTapLength = 4;

void castTaps(Component& self, float length, LayerMask mask, const std::function<void(SceneObject& hit)>& onHit);

}  // namespace hm
