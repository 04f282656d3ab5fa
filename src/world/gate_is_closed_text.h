#pragma once
// Shows the gate-locked notice while the yard gate ("Gate") is inside this trigger.
#include "platform/core/component.h"
#include "platform/core/scene_object.h"

namespace hm {

struct GateIsClosedText : Component {
  Ref<SceneObject> gateIsLockedText;

  void onTriggerEnter(Collider& other) override;
  void onTriggerExit(Collider& other) override;
  static void describe(Describe<GateIsClosedText>& d) {
    d.field("gateIsLockedText", &GateIsClosedText::gateIsLockedText);
  }
};

}  // namespace hm
