#pragma once
// The four difficulty buttons of the menu. Each sets its flag on the carrier (and
// clears the three others), clicks, hides the buttons, shows the loading notice and
// loads the play scene.
#include "platform/core/component.h"
#include "platform/core/scene_object.h"

namespace hm {

struct BetweenScenesValues;

enum class Difficulty { Easy, Medium, Hard, Extreme };

// Sets the chosen flag on the carrier and clears the three others, in the order
// easy, medium, hard, extreme.
void writeDifficulty(BetweenScenesValues& carrier, Difficulty difficulty);

struct DifficultyButton : Component {
  Ref<SceneObject> difficultyHolder;   // the carrier (BetweenScenesValues)
  Ref<SceneObject> difficultyButtons;
  Ref<SceneObject> ljudHolder;         // soundEffectsMenu
  Ref<SceneObject> loadingText;

  void play();  // loads "Scene1"
  static void describe(Describe<DifficultyButton>& d);

 protected:
  void choose(Difficulty difficulty);
};

struct ClickEasyButton : DifficultyButton {
  void clickEasy() { choose(Difficulty::Easy); }
  static void describe(Describe<ClickEasyButton>& d);
};

struct ClickMediumButton : DifficultyButton {
  void clickMedium() { choose(Difficulty::Medium); }
  static void describe(Describe<ClickMediumButton>& d);
};

struct ClickHardButton : DifficultyButton {
  void clickHard() { choose(Difficulty::Hard); }
  static void describe(Describe<ClickHardButton>& d);
};

struct ClickExtremeButton : DifficultyButton {
  void clickExtreme() { choose(Difficulty::Extreme); }
  static void describe(Describe<ClickExtremeButton>& d);
};

}  // namespace hm
