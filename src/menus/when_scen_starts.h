#pragma once
// The play scene's start-up: fades in from black, sets the ghost's drain rates and
// hides potion sets by the chosen difficulty, hands the saved look sensitivity to the
// sensitivity holder, plays the start-door sound and hides the fuse cabinet.
#include "platform/core/component.h"
#include "platform/core/scene_object.h"

namespace hm {

class Image;

struct WhenScenStarts : Component {
  static constexpr float kFadeSeconds = 4;

  Ref<SceneObject> difficultyHolder;  // the carrier
  Ref<SceneObject> savedValue;        // saveSensitivityData
  Ref<SceneObject> hollowmay;         // NPCMovement
  Ref<SceneObject> potion1_1, potion2_1, potion3_1;
  Ref<SceneObject> potion1_2, potion2_2, potion3_2;
  Ref<SceneObject> potion1_3, potion2_3, potion3_3;
  Ref<Image> fadeBlack;
  Ref<SceneObject> soundEffectsHolder;  // playSoundEffects
  Ref<SceneObject> PropparSkopet;

  void start() override;
  static void describe(Describe<WhenScenStarts>& d);

 private:
  void applyDifficulty();
  void hidePotionSet(int set);
  Sequence fadeIn();
};

}  // namespace hm
