#pragma once
// Opens a wardrobe by its clip; the scene binds openDoors to a control or event.
#include "platform/component.h"
#include "platform/scene_object.h"

namespace hm {

struct OpenGardeDoors : Component {
  Ref<SceneObject> animationHolder;  // the wardrobe's animation player ("gardeOpen")

  void openDoors();
  static void describe(Describe<OpenGardeDoors>& d);
};

}  // namespace hm
