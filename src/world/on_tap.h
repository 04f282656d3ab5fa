#pragma once
// A world object that a tap reaches like a UI button: a tap whose ray (from the main
// camera, up to `reach`) first hits a collider of this object or of one of its
// children calls the operation `op` on the component `target`. With `whileTagged`
// set, only while this object carries that tag (a paper that can be taken only once
// the scene has made it so). Taps over the UI never reach it (see castTaps).
//
//   {"type": "OnTap", "target": {"object": "SecretPaper", "component": "SetPlayerPosAndRot"},
//    "op": "clickPaperAnim", "whileTagged": "secretPaperClick", "reach": 3}
//
// The checker reports a target that is not set, an operation the target does not
// have, and an object without a collider to tap. `arg` (optional) is the one word
// handed to an operation that takes one, like a button's argument:
//
//   {"type": "OnTap", "target": {"object": "Page1", "component": "Animation"},
//    "op": "play", "arg": "PageTaken"}
#include <string>

#include "platform/core/component.h"
#include "shell/tap_ray.h"

namespace hm {

struct OnTap : Component {
  Ref<Component> target;
  std::string op;
  std::string whileTagged;
  std::string arg;  // for an operation that takes one; none when empty
  float reach = kTapLength;
  LayerMask layerMask = LayerMask::defaultRaycast();

  void update() override;
  // The problem with the binding, or "" when the operation can be called.
  std::string bindingProblem() const;
  static void describe(Describe<OnTap>& d);

 private:
  void tapped(SceneObject& hit);
};

}  // namespace hm
