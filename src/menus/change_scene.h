#pragma once
// The end marker: whenever an object tagged "TheEnd" enters its volume, the
// congratulation shows and `stopGirl` and the look pad `touchArea` are hidden. The
// first such entry also ends the run: `menuAfter` seconds later the menu loads
// (without that the player would be left before the text, unable to look around,
// with no way on but the pause panel).
#include "platform/core/component.h"
#include "platform/core/scene_object.h"
#include "platform/core/sequence.h"

namespace hm {

struct ChangeScene : Component {
  static constexpr const char* kEndTag = "TheEnd";

  Ref<SceneObject> congratText, stopGirl, touchArea;
  float menuAfter = 6;

  void onTriggerEnter(Collider& other) override;
  bool ending() const { return ending_; }
  static void describe(Describe<ChangeScene>& d);

 private:
  Sequence toMenu();
  bool ending_ = false;
};

}  // namespace hm
