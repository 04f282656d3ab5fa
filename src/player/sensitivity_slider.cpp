/*
 * Links the options slider to the shared sensitivity holder and to the preferences. DragSlider()
 * puts each change into the holder at once and marks it as moved; the pointer, disable and pause
 * events lead to store(), which clears the mark and saves through the holder if needed. The
 * holder's value must be set before start(), which places the slider from it.
 */
#include "player/sensitivity_slider.h"

#include "platform/core/engine.h"
#include "platform/base/preferences.h"
#include "platform/ui/slider.h"
#include "player/sensitivity.h"
#include "shell/lookup.h"
#include "shell/vocabulary.h"

namespace hm {

void SensitivitySlider::start() {
  int stored = prefs().getInt(vocab::key::sensitivity, 0);
  // Zero doubles as the missing-entry fallback, so a saved 0, such as from a slider value of 0.6,
  // is also replaced by the default.
  if (stored == 0) {
    stored = vocab::kDefaultSensitivity;
    prefs().setInt(vocab::key::sensitivity, stored);
  }
  hSliderValue = static_cast<float>(stored);
  // The slider shows the holder's value, not the stored one.
  slider->setValue(componentOn<saveSensitivityData>(savedValue, *this, "savedValue").sliderValue);
}

void SensitivitySlider::DragSlider(float value) {
  componentOn<saveSensitivityData>(savedValue, *this, "savedValue").sliderValue = value;
  hSliderValue = value;
  moved_ = true;
}

void SensitivitySlider::onPointerUp(const PointerEvent&) { store(); }
void SensitivitySlider::onDisable() { store(); }
void SensitivitySlider::onApplicationPause(bool paused) {
  if (paused) store();
}

void SensitivitySlider::store() {
  // A holder that is gone (the game shutting down) has nothing left to store.
  if (!moved_ || !savedValue.live()) return;
  // Cleared first, so a lift followed by closing the panel stores once.
  moved_ = false;
  saveSensitivityData& holder = componentOn<saveSensitivityData>(savedValue, *this, "savedValue");
  // Moving from 149.2 to 149.7 still gives 149, so nothing is written.
  if (!prefs().hasKey(vocab::key::sensitivity) || prefs().getInt(vocab::key::sensitivity) != holder.storedValue())
    holder.SaveData();
}

void SensitivitySlider::describe(Describe<SensitivitySlider>& d) {
  d.field("slider", &SensitivitySlider::slider).field("savedValue", &SensitivitySlider::savedValue);
  d.field("hSliderValue", &SensitivitySlider::hSliderValue).op("DragSlider", &SensitivitySlider::DragSlider);
}

HM_COMPONENT(SensitivitySlider);

}  // namespace hm
