#pragma once
// Hint texts in a trigger volume: the player walking in shows `startText` (or, with
// `texter` cleared, `touchCabinetText`); walking out hides the one `texter` names at
// that moment.
#include "platform/core/component.h"
#include "platform/core/scene_object.h"

namespace hm {

struct StartTextTrigger : Component {
  Ref<SceneObject> startText, touchCabinetText;
  bool texter = true;

  void onTriggerEnter(Collider& other) override;
  void onTriggerExit(Collider& other) override;
  static void describe(Describe<StartTextTrigger>& d);

 private:
  SceneObject& current() const;
};

}  // namespace hm
