/*
 * Prepares a play scene as it starts: the fade from black, the chosen difficulty, the saved
 * sensitivity, the door sound and the props to hide. Everything happens within start() except the
 * fade, which goes on as a sequence over later frames. The difficulty arrives as flags on a
 * carrier component and is turned into ghost timings and hidden potions through a table.
 */
#include "menus/when_scen_starts.h"

#include "audio/effect_banks.h"
#include "enemies/npc_movement.h"
#include "shell/difficulty_carrier.h"
#include "platform/core/engine.h"
#include "platform/base/preferences.h"
#include "platform/scene/scene_check_registry.h"
#include "platform/ui/graphic.h"
#include "player/sensitivity.h"
#include "shell/lookup.h"
#include "shell/vocabulary.h"

namespace hm {

namespace {
// The flag is a pointer to member, so one loop can test a different field of the carrier for each
// row.
struct DifficultyRow {
  bool BetweenScenesValues::*flag;
  float killTime;
  float killTimeLong;
  int potionSetsHidden;  // sets 1..n
  const char* line;
};

// Read in this order; the first flag set wins.
const DifficultyRow kRows[] = {
    {&BetweenScenesValues::difficultyEasy, 10, 5, 0, "EASY"},
    {&BetweenScenesValues::difficultyMedium, 20, 10, 1, "MEDIUM"},
    {&BetweenScenesValues::difficultyHard, 40, 20, 2, "HARD"},
    {&BetweenScenesValues::difficultyExtreme, 70, 40, 3, "EXTREME"},
};
}  // namespace

void WhenScenStarts::start() {
  startSequence(fadeIn());
  applyDifficulty();
  (void)find(vocab::object::mainCamera);  // the play scene is expected to have it

  // A value of 0 counts as nothing saved, so the slider gets the default instead.
  const int saved = prefs().getInt(vocab::key::sensitivity);
  if (saved != 0) log("Get save");
  componentOn<saveSensitivityData>(savedValue, *this, "savedValue").sliderValue =
      static_cast<float>(saved != 0 ? saved : vocab::kDefaultSensitivity);

  componentOn<playSoundEffects>(soundEffectsHolder, *this, "soundEffectsHolder").startDoor();
  if (PropparSkopet) PropparSkopet->setActive(false);  // none where there are no fuses
}

void WhenScenStarts::applyDifficulty() {
  BetweenScenesValues& carrier = BetweenScenesValues::surviving(*difficultyHolder, *this, "difficultyHolder");
  // If no flag is set, the loop ends without changes: the ghost keeps its kill times and the
  // potions stay as the scene has them.
  for (const DifficultyRow& row : kRows) {
    if (!(carrier.*row.flag)) continue;
    NPCMovement& ghost = componentOn<NPCMovement>(hollowmay, *this, "hollowmay");
    ghost.killTime = row.killTime;
    ghost.killTimeLong = row.killTimeLong;
    // EASY hides nothing, MEDIUM set 1, HARD sets 1 and 2, and EXTREME all three, which is up to
    // nine potions.
    for (int set = 1; set <= row.potionSetsHidden; ++set) hidePotionSet(set);
    log(row.line);
    return;
  }
}

// The set is the second digit of the field name: set 2 picks row 1, which holds potion1_2,
// potion2_2 and potion3_2. It must be from 1 to 3, as it indexes the array unchecked.
void WhenScenStarts::hidePotionSet(int set) {
  Ref<SceneObject>* potions[3][3] = {{&potion1_1, &potion2_1, &potion3_1},
                                     {&potion1_2, &potion2_2, &potion3_2},
                                     {&potion1_3, &potion2_3, &potion3_3}};
  // A level without potions (the school) leaves them empty.
  for (Ref<SceneObject>* p : potions[set - 1])
    if (*p) (*p)->setActive(false);
}

// From the image's current opacity to clear, on scaled time.
Sequence WhenScenStarts::fadeIn() {
  // Read once before the loop, because the loop overwrites the opacity; blending from the current
  // value each frame would bend the even fade. From 1, the image is at 0.5 halfway through.
  const float from = fadeBlack->color.a;
  float t = 0;
  while (t < kFadeSeconds) {
    co_await nextFrame();
    t += time().deltaTime();
    fadeBlack->color.a = lerp(from, 0.0f, t / kFadeSeconds);
  }
}

void WhenScenStarts::describe(Describe<WhenScenStarts>& d) {
  using W = WhenScenStarts;
  // The fields marked optional are tested before use in the code above; fadeBlack and
  // difficultyHolder are followed without a test.
  d.field("difficultyHolder", &W::difficultyHolder)
      .field("savedValue", &W::savedValue)
      .field("hollowmay", &W::hollowmay)
      .field("potion1_1", &W::potion1_1).optional()
      .field("potion2_1", &W::potion2_1).optional()
      .field("potion3_1", &W::potion3_1).optional()
      .field("potion1_2", &W::potion1_2).optional()
      .field("potion2_2", &W::potion2_2).optional()
      .field("potion3_2", &W::potion3_2).optional()
      .field("potion1_3", &W::potion1_3).optional()
      .field("potion2_3", &W::potion2_3).optional()
      .field("potion3_3", &W::potion3_3).optional()
      .field("fadeBlack", &W::fadeBlack)
      .field("soundEffectsHolder", &W::soundEffectsHolder)
      .field("PropparSkopet", &W::PropparSkopet).optional();
}

HM_COMPONENT(WhenScenStarts);
HM_SCENE_NEEDS(WhenScenStarts, needObject(vocab::object::mainCamera));

}  // namespace hm
