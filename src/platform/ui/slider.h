#pragma once
// A slider: a value between minValue and maxValue that a finger sets by pressing and
// dragging along the slider's rectangle. Each change calls `onValueChanged` (an
// operation name) with the new value as a float on every component of
// `onValueChangedTarget` that has it. `fillRect` (stretched up to the value) and
// `handleRect` (placed at it) are UI objects the slider moves.
//
// Set the value through setValue (clamped, rounded with wholeNumbers, and announced
// when it changes); a value written straight into the field is clamped at awake.
#include <string>
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace hm {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Component {
 public:
  float minValue = 0;
  float maxValue = 1;
  float value = 0;
  bool wholeNumbers = false;
  bool interactable = true;
  SliderDirection direction = SliderDirection::LeftToRight;
  Ref<SceneObject> fillRect;
  Ref<SceneObject> handleRect;
  Ref<SceneObject> onValueChangedTarget;
  std::string onValueChanged;

  void setValue(float v);
  void setValueWithoutNotify(float v);
  float normalizedValue() const;  // 0..1 between min and max
  void setNormalizedValue(float t);

  void awake() override;
  void onPointerDown(const PointerEvent& e) override;
  void onDrag(const PointerEvent& e) override;
  static void describe(Describe<Slider>& d);

 private:
  float clampValue(float v) const;
  void setFromPointer(const PointerEvent& e);
  void updateVisuals();
  void notify();
  bool warnedMissingOp_ = false;
};

}  // namespace hm
