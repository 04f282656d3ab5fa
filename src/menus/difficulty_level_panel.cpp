/*
 * Switches between the level and difficulty panels and loads the scene of the chosen level.
 * StartDifficultyMenu's touch handling leaves the choice as flags on a WhatLevelIsVald component,
 * and that component's "play" op later turns them into a scene load. The handlers poll the touch
 * count in update(), so a finger held for ten frames runs its action ten times.
 */
#include "menus/difficulty_level_panel.h"

#include "audio/effect_banks.h"
#include "platform/core/engine.h"
#include "platform/base/input.h"
#include "platform/scene/scene_manager.h"
#include "shell/lookup.h"
#include "shell/vocabulary.h"

namespace hm {

// The flags are tested in the order warehouse, hotel, yard, swamp, so with hotel and swamp both
// set the hotel scene loads.
Sequence WhatLevelIsVald::play() {
  // Decided now; a flag changed during the wait does not change the scene.
  const char* scene = warehouse ? vocab::scene::warehouse
                      : hotel   ? vocab::scene::hotel
                      : yard    ? vocab::scene::farm
                      : swamp   ? vocab::scene::forest
                                : nullptr;
  // With no flag set the sequence ends before the wait and loads nothing.
  if (!scene) co_return;
  co_await wait(kDelay);
  engine().scenes().load(scene);
}

void WhatLevelIsVald::describe(Describe<WhatLevelIsVald>& d) {
  // The "play" op is bound to startPlay, because play() only returns a sequence, which has to be
  // handed to startSequence to run.
  d.field("warehouse", &WhatLevelIsVald::warehouse)
      .field("hotel", &WhatLevelIsVald::hotel)
      .field("yard", &WhatLevelIsVald::yard)
      .field("swamp", &WhatLevelIsVald::swamp)
      .op("play", &WhatLevelIsVald::startPlay);
}

void StartDifficultyMenu::update() {
  for (int i = 0; i < input().touchCount(); ++i) {
    difficultyMenu->setActive(true);
    levelMenu->setActive(false);
    WhatLevelIsVald& level = componentOn<WhatLevelIsVald>(whatLevel, *this, "whatLevel");
    // All four flags are written, so exactly one is set whatever was chosen before.
    level.warehouse = true;
    level.hotel = false;
    level.yard = false;
    level.swamp = false;
  }
}

void StartDifficultyMenu::describe(Describe<StartDifficultyMenu>& d) {
  d.field("difficultyMenu", &StartDifficultyMenu::difficultyMenu)
      .field("levelMenu", &StartDifficultyMenu::levelMenu)
      .field("whatLevel", &StartDifficultyMenu::whatLevel);
}

void ClickBackButton3::update() {
  for (int i = 0; i < input().touchCount(); ++i) {
    // Two fingers give two clicks in the same frame, while repeating the panel switches changes
    // nothing.
    componentOn<soundEffectsMenu>(ljudHolder, *this, "ljudHolder").buttonClick();
    difficultyMenu->setActive(false);
    levelsMenu->setActive(true);
  }
}

void ClickBackButton3::describe(Describe<ClickBackButton3>& d) {
  d.field("difficultyMenu", &ClickBackButton3::difficultyMenu)
      .field("levelsMenu", &ClickBackButton3::levelsMenu)
      .field("ljudHolder", &ClickBackButton3::ljudHolder);
}

void Scen1Button::update() {
  for (int i = 0; i < input().touchCount(); ++i) engine().scenes().load(vocab::scene::scen1);
}

void Scen2Button::update() {
  for (int i = 0; i < input().touchCount(); ++i) engine().scenes().load(vocab::scene::scen2);
}

HM_COMPONENT(WhatLevelIsVald);
HM_COMPONENT(StartDifficultyMenu);
HM_COMPONENT(ClickBackButton3);
HM_COMPONENT(Scen1Button);
HM_COMPONENT(Scen2Button);
HM_COMPONENT(Cellar1LevelsButton);
HM_COMPONENT(Cellar2LevelButton);
HM_COMPONENT(Cellar3LevelButton);
HM_COMPONENT(WhatLevel);

}  // namespace hm
