#pragma once
// A notice that slides away: each time it is shown it starts at (0, 120) within its
// parent, sinks 90 units over 3 s and hides itself.
//
// A notice on a canvas is placed by its UiRect's anchored position (UI layout does
// not follow the transform), so it slides in canvas units; any other notice is
// placed by its transform.
#include "platform/core/component.h"

namespace hm {

struct TextInactivate : Component {
  static constexpr float kShowSeconds = 3;
  static constexpr float kTravel = 90;

  bool travelDown = false;
  float timer = kShowSeconds;

  void onEnable() override;
  void update() override;
  static void describe(Describe<TextInactivate>& d);

 private:
  void placeAtStart();
  void lower(float distance);
};

}  // namespace hm
