/*
 * Carries the look sensitivity from scene to scene and saves it on request.
 */
#include "player/sensitivity.h"

#include "platform/core/engine.h"
#include "platform/base/preferences.h"
#include "shell/vocabulary.h"

namespace hm {

void saveSensitivityData::start() { object().keepAcrossLoads(); }

void saveSensitivityData::SaveData() {
  // SensitivitySlider compares the saved number with storedValue() too, so both must cut the
  // fraction the same way.
  prefs().setInt(vocab::key::sensitivity, storedValue());
}

void saveSensitivityData::describe(Describe<saveSensitivityData>& d) {
  d.field("sliderValue", &saveSensitivityData::sliderValue).op("SaveData", &saveSensitivityData::SaveData);
}

HM_COMPONENT(saveSensitivityData);
HM_COMPONENT(OptionMenuSlider);
HM_COMPONENT(SensitivityController);

}  // namespace hm
