/*
 * Keeps a number within two bounds and maps it to and from a position along a rectangle. Touches
 * become a 0..1 fraction, then a value through setNormalizedValue and setValue; updateVisuals
 * turns the value back into anchors for the fill and handle. Only setValue calls the bound
 * operation, so awake places the visuals silently.
 */
#include "platform/ui/slider.h"

#include <algorithm>
#include <cmath>
#include "platform/core/engine.h"
#include "platform/base/text.h"
#include "platform/ui/bindings.h"
#include "platform/ui/pointer_event.h"
#include "platform/ui/ui_rect.h"

namespace hm {

HM_COMPONENT(Slider);

void Slider::describe(Describe<Slider>& d) {
  d.field("minValue", &Slider::minValue)
      .field("maxValue", &Slider::maxValue)
      .field("value", &Slider::value)
      .field("wholeNumbers", &Slider::wholeNumbers)
      .field("interactable", &Slider::interactable)
      .field("direction", &Slider::direction,
             {{"leftToRight", SliderDirection::LeftToRight}, {"rightToLeft", SliderDirection::RightToLeft},
              {"bottomToTop", SliderDirection::BottomToTop}, {"topToBottom", SliderDirection::TopToBottom}})
      .field("fillRect", &Slider::fillRect).optional()
      .field("handleRect", &Slider::handleRect).optional()
      .field("onValueChangedTarget", &Slider::onValueChangedTarget).optional()
      .field("onValueChanged", &Slider::onValueChanged)
      .op("setValue", &Slider::setValue);
}

void Slider::awake() { setValueWithoutNotify(value); }

// The bounds may be given in either order. NaN is replaced first because std::clamp would pass it
// through. With whole numbers in 0.5..3.7, 3.6 rounds to 4 and is brought back to 3.
float Slider::clampValue(float v) const {
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  if (std::isnan(v)) v = lo;
  v = std::clamp(v, lo, hi);
  if (wholeNumbers) v = std::clamp(std::round(v), std::ceil(lo), std::floor(hi));
  return v;
}

void Slider::setValueWithoutNotify(float v) {
  value = clampValue(v);
  updateVisuals();
}

// The comparison uses the clamped value, so dragging on past an end announces nothing more. The
// value and visuals are updated before notify, so the called operation sees the new state.
void Slider::setValue(float v) {
  const float next = clampValue(v);
  if (next == value) return;
  value = next;
  updateVisuals();
  notify();
}

// Equal bounds give 0 instead of a division by zero. Reversed bounds work too: from 10 to 0, a
// value of 7.5 gives -2.5 / -10 = 0.25.
float Slider::normalizedValue() const {
  if (maxValue == minValue) return 0;
  return clamp01((value - minValue) / (maxValue - minValue));
}

void Slider::setNormalizedValue(float t) { setValue(minValue + (maxValue - minValue) * clamp01(t)); }

void Slider::notify() {
  // The target is dereferenced only once an operation is named, so a slider without one needs no
  // target.
  if (onValueChanged.empty()) return;
  SceneObject& target = *onValueChangedTarget;  // bound to nothing: a scene error
  // The flag limits the warning to one per slider, since a drag can get here every frame.
  if (callOperationOn(target, onValueChanged, value) == 0 && !warnedMissingOp_) {
    warnedMissingOp_ = true;
    engine().log().warning(cat("Slider on \"", object().path(), "\": no component of \"", target.path(),
                               "\" has the operation '", onValueChanged, "'"));
  }
}

void Slider::onPointerDown(const PointerEvent& e) { setFromPointer(e); }
void Slider::onDrag(const PointerEvent& e) { setFromPointer(e); }

// interactable blocks touches only; setValue still works from code.
void Slider::setFromPointer(const PointerEvent& e) {
  const UiRect* rect = getComponent<UiRect>();
  if (!interactable || !rect) return;
  Vec2 local;
  if (!screenPointToLocalPointInRectangle(*rect, e.position, e.pressCamera, local)) return;
  const Rect r = rect->rect();
  const bool vertical = direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
  const float size = vertical ? r.height : r.width;
  if (size <= 0) return;
  // local is measured from the pivot, so pivot * size shifts it to the rectangle's edge. For width
  // 200, pivot 0.5 and local.x 50, t is (50 + 100) / 200 = 0.75, or 0.25 when the direction is
  // reversed.
  float t = ((vertical ? local.y : local.x) + (vertical ? rect->pivot.y : rect->pivot.x) * size) / size;
  if (direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom) t = 1 - t;
  setNormalizedValue(t);
}

// Writes anchors on the sliding axis only, leaving the other axis as laid out. At t = 0.25 a
// reversed fill spans 0.75..1 and the handle sits at 0.75.
void Slider::updateVisuals() {
  const float t = normalizedValue();
  const bool vertical = direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
  const bool reversed = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
  const int axis = vertical ? 1 : 0;
  if (SceneObject* fill = fillRect.get())
    if (UiRect* r = fill->getComponent<UiRect>()) {
      r->anchorMin[axis] = reversed ? 1 - t : 0;
      r->anchorMax[axis] = reversed ? 1 : t;
    }
  if (SceneObject* handle = handleRect.get())
    if (UiRect* r = handle->getComponent<UiRect>()) r->anchorMin[axis] = r->anchorMax[axis] = reversed ? 1 - t : t;
}

}  // namespace hm
