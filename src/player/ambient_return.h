#pragma once
// Brings the scene's own ambient light back after a lights-out scare. The scare
// zone leaves the house in its bright "lights back on" ambient when it removes
// itself; this component remembers the ambient the scene started with and, once
// the watched zone is gone, fades back to it so the flashlight is the light again.
#include "platform/core/component.h"

namespace hm {

struct AmbientReturn : Component {
  Ref<SceneObject> scareZone;  // the scare zone; its removal starts the fade
  float fadeTime = 2;          // seconds of scaled time from the scare's ambient back to the scene's

  void start() override;
  void update() override;
  static void describe(Describe<AmbientReturn>& d);

 private:
  Sequence fadeBack();
  Color sceneAmbient_{};
  bool started_ = false;
};

}  // namespace hm
