#pragma once
// Doors that only open: each watches its own animation player and, on the first
// frame its clip is seen running, takes the door's tag away for good, so that no tap
// or trigger reacts to the open door again.
#include "platform/core/component.h"
#include "platform/core/scene_object.h"

namespace hm {

// Opened by the hunter's door trigger ("OpenDoor"); "Untagged" from then on.
struct DoorOpenClosedSkop : Component {
  bool doorOpen = false;
  void update() override;
  static void describe(Describe<DoorOpenClosedSkop>& d) { d.field("doorOpen", &DoorOpenClosedSkop::doorOpen); }
};

// A drawer the scene opens ("openDrawer"); "Untagged" from then on.
struct DrawerOpen : Component {
  bool doorOpen = false;
  void update() override;
  static void describe(Describe<DrawerOpen>& d) { d.field("doorOpen", &DrawerOpen::doorOpen); }
};

// A wardrobe leaf the scene opens ("openH" or "openV"); no tag from then on.
struct GardeDoorOpen : Component {
  bool doorOpen = false;
  void update() override;
  static void describe(Describe<GardeDoorOpen>& d) { d.field("doorOpen", &GardeDoorOpen::doorOpen); }
};

// A wardrobe whose own clip "openDoor" opens both leaves; each leaf loses its tag once.
struct GarderobOpen : Component {
  bool doorVopen = false;
  bool doorHopen = false;
  Ref<SceneObject> doorV;
  Ref<SceneObject> doorH;
  void update() override;
  static void describe(Describe<GarderobOpen>& d) {
    d.field("doorVopen", &GarderobOpen::doorVopen).field("doorHopen", &GarderobOpen::doorHopen);
    d.field("doorV", &GarderobOpen::doorV).field("doorH", &GarderobOpen::doorH);
  }
};

}  // namespace hm
