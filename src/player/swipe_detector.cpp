/*
 * Follows the first entry of the touch list through its phases and judges the stroke when it ends.
 * Began records the start point and time and sets couldBeSwipe; straying or a cancel clears it,
 * and Ended accepts the stroke only while it is still set. The outcome stays in lastSwipe and
 * lastSwipeTime until the next touch begins.
 */
#include "player/swipe_detector.h"

#include <cmath>

#include "platform/base/input.h"
#include "platform/base/text.h"
#include "platform/core/engine.h"

namespace hm {

void SwipeDetector::update() {
  if (input().touchCount() == 0) return;
  const Touch& t = input().touches().front();
  const float now = static_cast<float>(time().time());
  switch (t.phase) {
    case TouchPhase::Began:
      lastSwipe = SwipeDirection::None;
      lastSwipeTime = 0;
      couldBeSwipe = true;
      startPos = t.position;
      startTime = now;
      break;
    case TouchPhase::Moved: {
      const float sideways = std::fabs(t.position.x - startPos.x);
      if (couldBeSwipe && sideways > comfortZone) {
        // For 95 px sideways with a comfortZone of 70 it reports 95 px and 25 px outside.
        log(cat("Not a swipe. Swipe strayed ", static_cast<int>(sideways), "px which is ",
                static_cast<int>(sideways - comfortZone), "px outside the comfort zone."));
        couldBeSwipe = false;
      }
      break;
    }
    case TouchPhase::Canceled:
      couldBeSwipe = false;  // the system took the finger: no stroke to judge
      break;
    case TouchPhase::Ended: {
      if (!couldBeSwipe) break;
      const float vertical = t.position.y - startPos.y;
      // Both limits are strict: with the defaults, 40 px in 0.3 s counts, while exactly 14 px or
      // exactly 0.5 s does not.
      if (now - startTime < maxSwipeTime && std::fabs(vertical) > minSwipeDist) {
        lastSwipe = vertical >= 0 ? SwipeDirection::Up : SwipeDirection::Down;
        lastSwipeTime = now;
        log(cat("Found a swipe!  Direction: ", lastSwipe == SwipeDirection::Up ? "Up" : "Down"));
      }
      break;
    }
    case TouchPhase::Stationary:
      break;
  }
}

void SwipeDetector::describe(Describe<SwipeDetector>& d) {
  d.field("comfortZone", &SwipeDetector::comfortZone).field("minSwipeDist", &SwipeDetector::minSwipeDist);
  d.field("maxSwipeTime", &SwipeDetector::maxSwipeTime);
  d.field("lastSwipe", &SwipeDetector::lastSwipe,
          {{"None", SwipeDirection::None}, {"Up", SwipeDirection::Up}, {"Down", SwipeDirection::Down}});
  d.field("lastSwipeTime", &SwipeDetector::lastSwipeTime);
}

HM_COMPONENT(SwipeDetector);

}  // namespace hm
