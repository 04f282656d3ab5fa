#pragma once
// The lose screen's three buttons are 3D plates seen by the lose screen's own camera;
// SceneLoseEffect shows them, with their colliders, when its red turn ends. A tap
// that reaches the world (not a touch on UI, such as the one-more-chance panel) and
// meets a plate acts: MAIN MENU goes back through the advertising flow, TRY AGAIN
// loads the level again, QUIT quits.
#include "platform/core/component.h"
#include "platform/core/scene_object.h"

namespace hm {

class Camera;

struct LoseScreenButtons : Component {
  static constexpr float kReach = 30;  // metres of the tap ray

  Ref<Camera> loseCamera;
  Ref<SceneObject> btnMainMenu, btnTryAgain, btnQuit;
  Ref<SceneObject> gameController;  // PlayAds

  void update() override;
  static void describe(Describe<LoseScreenButtons>& d);

 private:
  void pressed(const SceneObject& plate);
};

}  // namespace hm
