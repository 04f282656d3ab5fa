/*
 * Per-frame and start-up behaviour for small control helpers: copying a target's pose, slowing a
 * hand clip and logging touch ids. They share no state and work through the scene references set
 * on them.
 */
#include "player/control_utilities.h"

#include "platform/anim/animation_player.h"
#include "platform/base/input.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "shell/lookup.h"

namespace hm {

void FollowTransform::update() {
  object().setPosition(targetTransform->position());
  // Built from the forward direction alone, so the target's roll is not carried over.
  if (faceForward) object().setRotation(lookRotation(targetTransform->forward()));
}

void FollowTransform::describe(Describe<FollowTransform>& d) {
  d.field("targetTransform", &FollowTransform::targetTransform).field("faceForward", &FollowTransform::faceForward);
}

void PlayHandAnimationSlower::start() {
  Animation& anim = componentOn<Animation>(animationHolder, *this, "animationHolder");
  // The speed is set before the fade begins, so the clip does not start at its normal rate.
  anim.setSpeed(kClip, kSpeed);
  anim.crossFade(kClip);
}

void PlayHandAnimationSlower::describe(Describe<PlayHandAnimationSlower>& d) {
  d.field("animationHolder", &PlayHandAnimationSlower::animationHolder);
}

void TestFingerTouches::update() {
  const auto& touches = input().touches();
  if (touches.empty() || touches.size() > 3) return;
  std::string line;
  for (const Touch& t : touches) line += " " + std::to_string(t.fingerId);
  log(line);
}

HM_COMPONENT(FollowTransform);
HM_COMPONENT(PlayHandAnimationSlower);
HM_COMPONENT(TestFingerTouches);
HM_COMPONENT(SetRotationHead);

}  // namespace hm
