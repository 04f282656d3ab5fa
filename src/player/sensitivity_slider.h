#pragma once
// The options panel's sensitivity slider: starts at the holder's value and writes
// every change into the holder (a first start stores 150). A change reaches the
// preference store when the finger lifts off the slider, when the slider goes away
// (the panel closed by any of its buttons, or the scene ending under it: a death, an
// ending) and when the app goes to the background, so that no way out of the panel
// loses it. The file is written then only if the stored integer changed, never
// frame by frame during a drag.
#include "platform/core/component.h"

namespace hm {

class Slider;

struct SensitivitySlider : Component {
  Ref<Slider> slider;
  Ref<SceneObject> savedValue;  // carries saveSensitivityData
  float hSliderValue = 0;       // the last value seen

  void start() override;
  void DragSlider(float value);  // the slider's value-changed call
  void onPointerUp(const PointerEvent& e) override;
  void onDisable() override;
  void onApplicationPause(bool paused) override;
  static void describe(Describe<SensitivitySlider>& d);

 private:
  void store();          // the holder's value into the store, when moved and changed
  bool moved_ = false;   // DragSlider ran since the last store()
};

}  // namespace hm
