#pragma once
// The look sensitivity: a holder that survives scene loads and saves the value, and
// two declared components with no behaviour.
#include "platform/core/component.h"

namespace hm {

struct saveSensitivityData : Component {
  float sliderValue = 0;  // set by the play scene's start-up and the options slider
  void start() override;
  // Stores the value cut to an integer under "SensSlideData" (149.7 -> 149).
  void SaveData();
  int storedValue() const { return static_cast<int>(sliderValue); }  // as SaveData stores it
  static void describe(Describe<saveSensitivityData>& d);
};

struct OptionMenuSlider : Component {};
struct SensitivityController : Component {};

}  // namespace hm
