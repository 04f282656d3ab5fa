#pragma once
// The difficulty buttons of a level that opens with a tap-to-start screen of its own
// (the school's: its any-touch handler loads the level). A choice goes onto the
// carrier the way the house's buttons write it, with the click; the buttons' panel
// goes and, a moment later, the start screen comes up. The moment lets the finger
// that pressed the button leave the screen first, since any touch at all on the
// start screen loads the level.
#include "platform/core/component.h"
#include "platform/core/scene_object.h"
#include "platform/core/sequence.h"
#include "menus/difficulty_buttons.h"

namespace hm {

struct LevelDifficultyButtons : Component {
  static constexpr float kStartScreenDelay = 0.4f;  // seconds

  Ref<SceneObject> difficultyHolder;  // the carrier (BetweenScenesValues)
  Ref<SceneObject> difficultyPanel;   // hidden once a choice is made
  Ref<SceneObject> startScreen;       // the level's tap-to-start screen, shown after it
  Ref<SceneObject> ljudHolder;        // soundEffectsMenu

  void clickEasy() { choose(Difficulty::Easy); }
  void clickMedium() { choose(Difficulty::Medium); }
  void clickHard() { choose(Difficulty::Hard); }
  void clickExtreme() { choose(Difficulty::Extreme); }
  static void describe(Describe<LevelDifficultyButtons>& d);

 private:
  void choose(Difficulty difficulty);
  Sequence showStartScreen();
};

}  // namespace hm
