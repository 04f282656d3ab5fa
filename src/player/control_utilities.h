#pragma once
// Small helpers of the alternative control set-ups.
#include "platform/core/component.h"

namespace hm {

// Every frame its object takes the target's position, and with faceForward also the
// direction the target faces.
struct FollowTransform : Component {
  Ref<SceneObject> targetTransform;
  bool faceForward = false;
  void update() override;
  static void describe(Describe<FollowTransform>& d);
};

// Plays the baby's hands clip "BabyHands" at 0.3 of its speed, from the first frame.
struct PlayHandAnimationSlower : Component {
  static constexpr const char* kClip = "BabyHands";
  static constexpr float kSpeed = 0.3f;
  Ref<SceneObject> animationHolder;
  void start() override;
  static void describe(Describe<PlayHandAnimationSlower>& d);
};

// A touch-screen probe: every frame with one to three fingers down, logs their ids in
// touch order, each after a space (" 0 1" for fingers 0 and 1).
struct TestFingerTouches : Component {
  void update() override;
};

// Declared; it has no fields and does nothing.
struct SetRotationHead : Component {};

}  // namespace hm
