#pragma once
// The small parts around a breakable door: the volume in which the hunter may strike
// a room door, the remover an animation event calls, and a volume that only logs.
#include "platform/core/component.h"
#include "platform/core/scene_object.h"

namespace hm {

// The hunter in this volume (tagged "Enemy") stands at a room door it may strike:
// its `breakDoor` is set on entry and cleared on leaving. The flag is the hunter's
// alone, so leaving one door's volume clears it even inside another's.
struct breakDoorTrigger : Component {
  Ref<SceneObject> monster;  // carries AIfollow

  void onTriggerEnter(Collider& other) override;
  void onTriggerExit(Collider& other) override;
  static void describe(Describe<breakDoorTrigger>& d);
};

// doorTimer removes `doorParent` (the scene binds it, to an animation event say).
// Called again once it is gone, it does nothing.
struct destroyDoor : Component {
  Ref<SceneObject> doorParent;

  void doorTimer();
  static void describe(Describe<destroyDoor>& d);
};

// Logs "Smash Door!!" when an object tagged "doorSmash" enters.
struct DoorSmash : Component {
  static constexpr const char* kTag = "doorSmash";
  void onTriggerEnter(Collider& other) override;
};

}  // namespace hm
