#pragma once
// The lose screen: the enemy figure slides towards the viewer and vanishes, the
// flickering static overlay turns red, shrinks behind the menu and fades, and the
// three menu buttons and the title appear (3.5 s after the start with the default
// times: 1.5 s slide, one frame, 2 s red turn). What the buttons do is up to the
// scene. References the scene leaves empty are looked up by name, with a warning.
#include "platform/core/component.h"
#include "platform/core/scene_object.h"

namespace hm {

class MeshRenderer;

enum class loseMenuState : std::int32_t {
  SceneLoaded = 0,
  EnemyAppear = 1,
  EnemyDisappear = 2,
  StaticGoRed = 3,
  StaticFadeAway = 4,
  WaitingForInput = 5,
};

struct SceneLoseEffect : Component {
  Ref<SceneObject> enemyObject;    // else "golem"
  Ref<MeshRenderer> staticObject;  // else the renderer of "StaticObject"
  Ref<MeshRenderer> btnMainMenu, btnOptions, btnQuit, labelTitle;  // else "BtnMainMenu", ...
  loseMenuState currState = loseMenuState::SceneLoaded;
  float timer = 0;
  float enemyAppearTime = 1.5f;
  float enemyAppearSpeed = 1.5f;  // units a second
  float staticGoRedTime = 2;
  float staticFadeAwayTime = 2;

  void start() override;
  void update() override;
  // The renderers of the buttons and the title, and the buttons' colliders.
  void ShowMenuItems(bool theBool);
  // The static's texture jumps to a fresh random offset.
  void OffsetMainTexture();

  static void describe(Describe<SceneLoseEffect>& d);

 private:
  void findMissing();
  void next(loseMenuState state);
};

}  // namespace hm
