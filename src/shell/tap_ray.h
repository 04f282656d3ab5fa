#pragma once
// The tap ray: for every tap that reaches the world this frame (in touch order), a
// ray from the main camera through the touch point, cast up to `length` against
// `mask`. A tap reaches the world when the touch begins this frame over no UI that
// takes touches, or when it is lifted from the look pad without a swipe
// (UiModule::worldTaps): a thumb on the stick or a press of a button taps nothing
// behind it. The object of the first collider hit goes to `onHit`. Each tap is
// guarded on its own: a scene error in one is logged and abandons that tap only. An
// object already destroyed this frame (a pick-up taken by another finger) is no
// longer there.
#include <functional>
#include "platform/core/layers.h"

namespace hm {

class Component;
class SceneObject;

inline constexpr float kTapLength = 4;

void castTaps(Component& self, float length, LayerMask mask, const std::function<void(SceneObject& hit)>& onHit);

}  // namespace hm
