#pragma once
// Recognises a quick vertical stroke of the first finger on the screen: it must stay
// within comfortZone pixels sideways of where it began, cover more than minSwipeDist
// pixels up or down and end within maxSwipeTime seconds. A stroke that strays is no
// swipe, and says so once; nor is one the system cancels.
#include "platform/core/component.h"

namespace hm {

enum class SwipeDirection { None = 0, Up = 1, Down = 2 };

struct SwipeDetector : Component {
  float comfortZone = 70;
  float minSwipeDist = 14;
  float maxSwipeTime = 0.5f;
  SwipeDirection lastSwipe = SwipeDirection::None;
  float lastSwipeTime = 0;

  void update() override;
  static void describe(Describe<SwipeDetector>& d);

 private:
  float startTime = 0;
  Vec2 startPos{0, 0};
  bool couldBeSwipe = false;
};

}  // namespace hm
