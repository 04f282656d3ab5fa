#pragma once
// The options panel's sensitivity slider: starts at the holder's value and writes
// every change into the holder (a first start stores 150).
#include "platform/core/component.h"

namespace hm {

class Slider;

struct SensitivitySlider : Component {
  Ref<Slider> slider;
  Ref<SceneObject> savedValue;  // carries saveSensitivityData
  float hSliderValue = 0;       // the last value seen

  void start() override;
  void DragSlider(float value);  // the slider's value-changed call
  static void describe(Describe<SensitivitySlider>& d);
};

}  // namespace hm
