#pragma once
// A camera that orbits its target when a finger swipes on the right half of the screen.
#include "platform/core/component.h"

namespace hm {

struct MainCamera : Component {
  Ref<SceneObject> target;
  float distance = 0;
  float rotateSpeed = 100;
  float zoomDampening = 5;
  float xDeg = 0, yDeg = 0;
  float currentDistance = 1, desiredDistance = 0;
  Quat rotation{1, 0, 0, 0}, currentRotation{1, 0, 0, 0}, desiredRotation{1, 0, 0, 0};
  Vec3 position{0, 0, 0};
  // Declared, unused.
  float yMinLimit = -180, yMaxLimit = 180, zoomRate = 40, panSpeed = 0.3f;
  static inline float FULLSCREEN_SWIPE_ROTATION = 100;
  Vec2 touchStart{0, 0};

  void onEnable() override { Init(); }
  void start() override { Init(); }
  void lateUpdate() override;
  void Init();
  // One frame's rotation step; nothing calls it.
  void HandleTouchEvents();
  static void describe(Describe<MainCamera>& d);

 private:
  void orbitStep(const struct Touch& touch);
};

}  // namespace hm
