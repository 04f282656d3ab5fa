#pragma once
// Finding on-screen UI and a point to touch it: the element a touch would reach
// (worked out the way the UI module routes touches, without touching its state),
// and buttons found by the word on their label.
#include <optional>
#include <string_view>
#include "platform/base/math.h"

namespace hm {
class Button;
class Engine;
class SceneObject;
}  // namespace hm

namespace hm::autoplay {

// The top-most element that takes a touch at `screen` (pixels), or null.
SceneObject* uiTargetAt(const Engine& engine, Vec2 screen);

// The nearest object from `hit` up through its parents with an enabled component
// that takes presses or clicks: the object a press on `hit` goes to.
const SceneObject* pressHandlerOf(const SceneObject* hit);

// An active, interactable button whose label text or object name is `word`
// (letter case ignored); the first in drawing order when several match.
const Button* findButton(const Engine& engine, std::string_view word);

// A screen point on `target`'s rectangle where a touch reaches it (its centre when
// that works, else the first point of a grid over it that does); none when it is
// covered or off the screen.
std::optional<Vec2> touchPointOn(const Engine& engine, const SceneObject& target);

}  // namespace hm::autoplay
