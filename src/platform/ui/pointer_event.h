#pragma once
// What a UI pointer hook receives (Component::onPointerDown, onDrag, onPointerUp,
// onPointerClick). Positions are screen pixels with the origin at the bottom-left.
#include "platform/base/math.h"

namespace hm {

class Camera;

struct PointerEvent {
  int pointerId = 0;           // the finger
  Vec2 position{0, 0};         // now
  Vec2 delta{0, 0};            // movement since the previous frame
  Vec2 pressPosition{0, 0};    // where the finger went down
  Camera* pressCamera = nullptr;  // the camera of a world-space canvas; null for screen space
};

}  // namespace hm
