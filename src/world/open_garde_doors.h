#pragma once
// Opens a wardrobe by its clip; the scene binds openDoors to a control or event.
#include "platform/core/component.h"
#include "platform/core/scene_object.h"

namespace hm {

struct OpenGardeDoors : Component {
  Ref<SceneObject> animationHolder;  // the wardrobe's animation player ("gardeOpen")

  void openDoors();
  static void describe(Describe<OpenGardeDoors>& d);
};

}  // namespace hm
