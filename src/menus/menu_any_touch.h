#pragma once
// Components that act once for every touch on the screen, every frame, in any phase
// (a held finger repeats the action each frame), for as long as they stay active.
// Which object carries one, and so where the player takes the "button" to be, is up
// to the scene.
#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/base/input.h"

namespace hm::menus {

class AnyTouchHandler : public Component {
 public:
  void update() override {
    const int touches = input().touchCount();
    for (int i = 0; i < touches && isActiveAndEnabled(); ++i) onTouch();
  }

 protected:
  virtual void onTouch() = 0;
};

}  // namespace hm::menus
