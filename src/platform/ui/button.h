#pragma once
// A button: a click calls its bindings, each an operation by name on a target
// object (on every component of it that has the operation). In a scene file the
// bindings are two lists of the same length:
//   {"type": "Button", "onClickTargets": ["OptionsPanel"], "onClickOperations": ["openOptions"]}
// While pressed or not interactable it tints the graphics of its object.
#include <string>
#include <vector>
#include "platform/core/component.h"
#include "platform/base/math.h"
#include "platform/core/ref.h"

namespace hm {

class Button : public Component {
 public:
  bool interactable = true;
  std::vector<Ref<SceneObject>> onClickTargets;
  std::vector<std::string> onClickOperations;
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  // What a tap does: calls every binding, when interactable.
  void click();
  void setInteractable(bool on);
  bool pressed() const { return pressedBy_ >= 0; }

  void awake() override;
  void onEnable() override { refreshTint(); }
  void onDisable() override;
  void onPointerDown(const PointerEvent& e) override;
  void onPointerUp(const PointerEvent& e) override;
  void onPointerClick(const PointerEvent& e) override;
  static void describe(Describe<Button>& d);

 private:
  void refreshTint();
  int pressedBy_ = -1;  // the finger holding it down
};

}  // namespace hm
