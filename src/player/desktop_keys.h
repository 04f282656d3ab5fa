#pragma once
// The keyboard of a desktop build, read for the touch controls: the walking keys
// stand in for the movement stick, the turning keys for a sideways swipe on the look
// pad. Keys are read as keys, not through the named axes, because the look pad
// writes its own reading into those.
//
//   walk   W / up arrow forward, S / down arrow back, A and D sideways
//   turn   left / right arrow, Q / E
#include "platform/base/math.h"

namespace hm {

class Input;

// The direction the walking keys ask for: x right, y forward, length at most 1. Held
// together, a forward or back key and a sideways key walk the diagonal with the
// forward part the larger, so it walks at the walking pace (an exact diagonal would
// be neither walking nor sidestepping).
Vec2 keyboardWalk(const Input& input);

// The turn the turning keys ask for: +1 right, -1 left, 0 for none or both.
float keyboardTurn(const Input& input);

}  // namespace hm
