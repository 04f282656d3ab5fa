#pragma once
// The general tap: a tap on a door, drawer or cupboard door starts the clip its tag
// calls for (the door's own component turns the running clip into its next tag),
// spends keys on locked doors, opens the steel door and the bench lock for good, and
// plays the matching sound at this object's position. The doors' clips and tags are
// read from the door table; busy doors and tags no row knows ignore taps.
#include <string_view>
#include "platform/core/component.h"
#include "platform/core/layers.h"
#include "platform/core/scene_object.h"

namespace hm {

class AudioClip;
enum class DoorKind;

// Whether taps open and close doors of this kind (the hunter's route doors are left
// to the hunter).
bool tapMoves(DoorKind kind);
// Whether a tap on an object of this tag does anything.
bool isTapTag(std::string_view tag);
// The clip a tap plays on an object of this tag; null when a tap does nothing or
// plays no clip (the locked steel door).
const char* tapClip(std::string_view tag);

struct OpenDoor : Component {
  LayerMask layerMask;  // in the scene: the layers to ignore; inverted on the first frame
  Ref<AudioClip> schoolDoorOpen, schoolDoorClose, schoolDoorLocked, schoolDoorUnlocked;
  Ref<AudioClip> steelDoorOpen, steelDoorLocked, benchLockOpen;
  Ref<AudioClip> lodaOpen, lodaClose, deskDoorOpen, deskDoorClose, hurtsLodaOpen, hurtsLodaClose;
  Ref<AudioClip> medicinDoorOpen, medicinDoorClose, kitchenDoorOpen, kitchenDoorClose;
  Ref<SceneObject> keyCounter;  // carries CountKeys
  Ref<SceneObject> oneKeyUsedSkylt;
  Ref<SceneObject> doorLockedSkylt;
  Ref<SceneObject> teddySparkle;  // shown when the bench lock opens

  void start() override;
  void update() override;
  static void describe(Describe<OpenDoor>& d);

 private:
  void tapped(SceneObject& hit);
  void sound(const Ref<AudioClip>& clip);
};

}  // namespace hm
