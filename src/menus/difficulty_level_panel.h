#pragma once
// The level panel around the difficulty choice. The touch handlers act once for every
// touch on the screen in a frame, in any phase, while their object is active (which
// object carries them decides where the player thinks the button is).
#include "platform/core/component.h"
#include "platform/core/scene_object.h"

namespace hm {

// The chosen level; play() loads the first flagged one after 2 s.
struct WhatLevelIsVald : Component {
  static constexpr float kDelay = 2;
  bool warehouse = false;
  bool hotel = false;
  bool yard = false;
  bool swamp = false;

  Sequence play();
  static void describe(Describe<WhatLevelIsVald>& d);

 private:
  void startPlay() { startSequence(play()); }
};

// Level panel -> difficulty panel, first level chosen.
struct StartDifficultyMenu : Component {
  Ref<SceneObject> difficultyMenu;
  Ref<SceneObject> levelMenu;
  Ref<SceneObject> whatLevel;  // WhatLevelIsVald
  void update() override;
  static void describe(Describe<StartDifficultyMenu>& d);
};

// Difficulty panel -> level panel, with a click each time.
struct ClickBackButton3 : Component {
  Ref<SceneObject> difficultyMenu;
  Ref<SceneObject> levelsMenu;
  Ref<SceneObject> ljudHolder;  // soundEffectsMenu
  void update() override;
  static void describe(Describe<ClickBackButton3>& d);
};

struct Scen1Button : Component {
  void update() override;
  static void describe(Describe<Scen1Button>&) {}
};

struct Scen2Button : Component {
  void update() override;
  static void describe(Describe<Scen2Button>&) {}
};

// Markers of the level panel's objects; no behaviour.
struct Cellar1LevelsButton : Component {
  static void describe(Describe<Cellar1LevelsButton>&) {}
};
struct Cellar2LevelButton : Component {
  static void describe(Describe<Cellar2LevelButton>&) {}
};
struct Cellar3LevelButton : Component {
  static void describe(Describe<Cellar3LevelButton>&) {}
};
struct WhatLevel : Component {
  static void describe(Describe<WhatLevel>&) {}
};

}  // namespace hm
