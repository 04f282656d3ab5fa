/*
 * Each button's click operation passes its own level to the shared choose(), which records it on
 * the carrier, plays the click, swaps the buttons for the loading notice and calls play(). The
 * four components differ only in that level and in the name of their operation.
 */
#include "menus/difficulty_buttons.h"

#include "audio/effect_banks.h"
#include "shell/difficulty_carrier.h"
#include "platform/core/engine.h"
#include "platform/scene/scene_manager.h"
#include "shell/lookup.h"
#include "shell/vocabulary.h"

namespace hm {

// Assigning every flag from a comparison leaves exactly one set whatever was there before: Hard
// gives false, false, true, false.
void writeDifficulty(BetweenScenesValues& carrier, Difficulty difficulty) {
  carrier.difficultyEasy = difficulty == Difficulty::Easy;
  carrier.difficultyMedium = difficulty == Difficulty::Medium;
  carrier.difficultyHard = difficulty == Difficulty::Hard;
  carrier.difficultyExtreme = difficulty == Difficulty::Extreme;
}

void DifficultyButton::choose(Difficulty difficulty) {
  // The choice is written before play() asks for the new scene.
  writeDifficulty(BetweenScenesValues::surviving(*difficultyHolder, *this, "difficultyHolder"), difficulty);
  componentOn<soundEffectsMenu>(ljudHolder, *this, "ljudHolder").buttonClick();
  // Hidden before the load is requested, so no second choice can be made on them meanwhile.
  difficultyButtons->setActive(false);
  loadingText->setActive(true);
  play();
}

// Also exposed as an operation; called that way it loads the scene and leaves the flags as they
// are.
void DifficultyButton::play() { engine().scenes().load(vocab::scene::scene1); }

// The derived components take these entries over through inherit(), so a shared field is added
// only here.
void DifficultyButton::describe(Describe<DifficultyButton>& d) {
  d.field("difficultyHolder", &DifficultyButton::difficultyHolder)
      .field("difficultyButtons", &DifficultyButton::difficultyButtons)
      .field("ljudHolder", &DifficultyButton::ljudHolder)
      .field("loadingText", &DifficultyButton::loadingText)
      .op("play", &DifficultyButton::play);
}

void ClickEasyButton::describe(Describe<ClickEasyButton>& d) {
  d.inherit<DifficultyButton>().op("clickEasy", &ClickEasyButton::clickEasy);
}
void ClickMediumButton::describe(Describe<ClickMediumButton>& d) {
  d.inherit<DifficultyButton>().op("clickMedium", &ClickMediumButton::clickMedium);
}
void ClickHardButton::describe(Describe<ClickHardButton>& d) {
  d.inherit<DifficultyButton>().op("clickHard", &ClickHardButton::clickHard);
}
void ClickExtremeButton::describe(Describe<ClickExtremeButton>& d) {
  d.inherit<DifficultyButton>().op("clickExtreme", &ClickExtremeButton::clickExtreme);
}

// Only the four concrete buttons are registered; DifficultyButton serves purely as their base.
HM_COMPONENT(ClickEasyButton);
HM_COMPONENT(ClickMediumButton);
HM_COMPONENT(ClickHardButton);
HM_COMPONENT(ClickExtremeButton);

}  // namespace hm
