#pragma once
// The no-network notice: any touch while the object is active hides it.
#include "platform/core/component.h"
#include "platform/core/scene_object.h"

namespace hm {

struct PressOkNetworkProblemButton : Component {
  Ref<SceneObject> networkProblemMenu;
  void update() override;
  static void describe(Describe<PressOkNetworkProblemButton>& d);
};

}  // namespace hm
