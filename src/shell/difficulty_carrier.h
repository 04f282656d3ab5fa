#pragma once
// The difficulty carrier: survives scene loads from creation and holds the chosen
// difficulty and the item placement memory for the next run.
//
// Every load of the menu adds another surviving copy, and a later scene's reference
// by name reaches the oldest one. So the menu's buttons and the play scene's start-up
// both go through surviving(): the oldest kept carrier of the referenced object's
// name, which is the one every later scene resolves to. A second choice therefore
// overwrites the first in the copy the play scene reads.
#include "platform/core/component.h"

namespace hm {

struct BetweenScenesValues : Component {
  bool difficultyEasy = false;
  bool difficultyMedium = false;
  bool difficultyHard = false;
  bool difficultyExtreme = false;
  float randomPropp = 0;
  float randomKey = 0;
  float randomTeddy = 0;
  float randomMedKit = 0;

  void awake() override;
  static void describe(Describe<BetweenScenesValues>& d);

  // The carrier a reference to `holder` stands for (see above). A holder that is no
  // carrier is a scene error named after `asker` and `field`.
  static BetweenScenesValues& surviving(SceneObject& holder, const Component& asker, const char* field);
};

}  // namespace hm
