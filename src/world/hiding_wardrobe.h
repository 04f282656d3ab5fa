#pragma once
// A wardrobe the player hides in: its two door leaves, the clips "gardeOpen" and
// "gardeClosed" on the wardrobe's animation player, and a door control that is shown
// only while the player is inside (gardeTriggerScript shows and hides it).
#include "platform/core/component.h"
#include "platform/core/scene_object.h"

namespace hm {

class AudioClip;

// The in-wardrobe door control: every touch that begins while the player is inside
// shuts the doors when they are open and opens them when he has shut them. A finger
// held on the screen (the joystick's, say) does not flap the doors frame after frame.
struct klickGardeCloseButton : Component {
  static constexpr const char* kOpenClip = "gardeOpen";
  static constexpr const char* kCloseClip = "gardeClosed";

  Ref<SceneObject> gardeDoors;  // the wardrobe: gardeOpenClosed and both clips
  bool gardeOpen = false;       // the player has shut the doors; the next touch opens them

  void update() override;
  static void describe(Describe<klickGardeCloseButton>& d);

 private:
  void toggle();
};

// Tags the wardrobe's leaves "garderob" from the clip that runs, and sounds the doors.
// While the player is inside (triggerAktiverad) shutting the doors tags only the
// wardrobe itself, not the leaves.
struct gardeOpenClosed : Component {
  bool doorOpen = false;
  bool triggerAktiverad = false;  // the player is inside
  Ref<SceneObject> doorH, doorV;  // the two leaves
  Ref<AudioClip> gardeDoorOpen, gardeDoorClosed;

  void update() override;
  void openDoor();   // the opening sound, at the wardrobe
  void closeDoor();  // the shutting sound, at the wardrobe
  static void describe(Describe<gardeOpenClosed>& d);

 private:
  void tagLeaves();
};

}  // namespace hm
