#pragma once
// The family ending's end screen: while `ifEnd` is set, `health` counts down at
// `healthDecayRate` per second, the screen sound rises, and the blood and noise
// overlays grow opaque as it falls (alpha 1 - health / startingHealth, past 1 if it
// goes on); while `ifEndfadeDown` is set the sound falls. The overlays are the
// renderers of the objects named "EndScreenEffectBlood" and "EndScreenEffectBrus"
// when those exist, else the ones the scene set. It also owns the paper's sequence
// of the ending (SetPlayerPosAndRot), since its object stays active to the end.
#include "platform/core/component.h"
#include "platform/core/scene_object.h"

namespace hm {

class MeshRenderer;

struct LookAtHollowmayFamily : Component {
  Ref<MeshRenderer> staticRenderer, staticRenderer2;  // blood, noise
  float health = 100;
  float startingHealth = 0;  // copied from health on the first frame
  float healthDecayRate = 0;
  Ref<SceneObject> screenSoundHolder;  // PlayMusic
  bool ifEnd = false;
  bool ifEndfadeDown = false;

  void start() override;
  void update() override;
  float overlayAlpha() const;
  static void describe(Describe<LookAtHollowmayFamily>& d);
};

}  // namespace hm
