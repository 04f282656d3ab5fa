#pragma once
// Keys taken by walking into them: a trigger contact with an object tagged "key"
// counts it, plays the pick-up sound here and removes the key.
#include "platform/core/component.h"
#include "platform/core/scene_object.h"

namespace hm {

class AudioClip;

struct PickUpKey : Component {
  Ref<SceneObject> scriptHolder;  // carries CountKey
  Ref<AudioClip> pickup;

  void onTriggerEnter(Collider& other) override;
  static void describe(Describe<PickUpKey>& d);
};

}  // namespace hm
