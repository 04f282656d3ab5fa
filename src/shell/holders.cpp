/*
 * Small data holders: two keep their objects across scene loads, one exposes a score and its save
 * operation, and one reads a stored best score at start.
 */
#include "shell/holders.h"

#include "platform/core/engine.h"
#include "platform/base/preferences.h"
#include "shell/vocabulary.h"

namespace hm {

void SaveSensitivityData::awake() { object().keepAcrossLoads(); }

// The flag lives in this component, so it reaches the next scene only because its object is kept.
void missionCompleteHolder::awake() { object().keepAcrossLoads(); }
void missionCompleteHolder::describe(Describe<missionCompleteHolder>& d) {
  d.field("missionComplete", &missionCompleteHolder::missionComplete);
}

void SaveData::describe(Describe<SaveData>& d) {
  d.field("bestScore", &SaveData::bestScore).op("saveScore", &SaveData::saveScore);
}

// The field's own value is passed as the fallback for when no score is stored.
void TestLoadData::start() { data = prefs().getInt(vocab::key::bestScoreLevel2, data); }
void TestLoadData::describe(Describe<TestLoadData>& d) { d.field("data", &TestLoadData::data); }

HM_COMPONENT(SaveSensitivityData);
HM_COMPONENT(missionCompleteHolder);
HM_COMPONENT(SaveData);
HM_COMPONENT(TestLoadData);

}  // namespace hm
