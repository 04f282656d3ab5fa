#pragma once
// A trigger volume behind the cellar door: the first time the player walks in, the
// door slams shut behind him with its sound, and the trigger is gone.
#include "platform/core/component.h"
#include "platform/core/scene_object.h"

namespace hm {

class AudioClip;

struct DoorCellarClosed : Component {
  Ref<SceneObject> animationHolder;  // the cellar door's animation player ("DoorCloseCellar")
  Ref<AudioClip> doorClosedLjud;

  void onTriggerEnter(Collider& other) override;
  static void describe(Describe<DoorCellarClosed>& d);
};

}  // namespace hm
