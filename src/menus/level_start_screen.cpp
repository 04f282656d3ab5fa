/*
 * Handles a difficulty choice: the chosen value is written to the carrier, the click sounds, the
 * button panel is hidden, and a short sequence then brings up the start screen. The four click ops
 * differ only in the difficulty they pass to choose().
 */
#include "menus/level_start_screen.h"

#include "audio/effect_banks.h"
#include "shell/difficulty_carrier.h"
#include "shell/lookup.h"

namespace hm {

void LevelDifficultyButtons::choose(Difficulty difficulty) {
  // The difficulty is stored before the start screen can appear, so a touch there finds the choice
  // already on the carrier.
  writeDifficulty(BetweenScenesValues::surviving(*difficultyHolder, *this, "difficultyHolder"), difficulty);
  componentOn<soundEffectsMenu>(ljudHolder, *this, "ljudHolder").buttonClick();
  difficultyPanel->setActive(false);
  startSequence(showStartScreen());
}

Sequence LevelDifficultyButtons::showStartScreen() {
  co_await wait(kStartScreenDelay);
  startScreen->setActive(true);
}

void LevelDifficultyButtons::describe(Describe<LevelDifficultyButtons>& d) {
  d.field("difficultyHolder", &LevelDifficultyButtons::difficultyHolder)
      .field("difficultyPanel", &LevelDifficultyButtons::difficultyPanel)
      .field("startScreen", &LevelDifficultyButtons::startScreen)
      .field("ljudHolder", &LevelDifficultyButtons::ljudHolder)
      .op("clickEasy", &LevelDifficultyButtons::clickEasy)
      .op("clickMedium", &LevelDifficultyButtons::clickMedium)
      .op("clickHard", &LevelDifficultyButtons::clickHard)
      .op("clickExtreme", &LevelDifficultyButtons::clickExtreme);
}

HM_COMPONENT(LevelDifficultyButtons);

}  // namespace hm
