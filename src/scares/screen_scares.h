#pragma once
// Scares seen rather than heard: a computer screen that flashes a face, a face that
// flickers in front of the player, a painting whose head moves, the school photo
// that fades in, and the head on the floor that shows its face when tapped.
#include "platform/core/component.h"
#include "platform/core/scene_object.h"
#include "scares/entry_scare.h"

namespace hm {

class Texture;

// On the computer screen's own object (its renderer draws the screen). The player
// walks in: the screen sound, the face for 1 s, black, the face again for a blink,
// then black for good, and `trigger` is destroyed. Unless `trigger` is its own
// object, a later entry flashes it again.
struct DatorTriggerScript : EntryScare {
  static constexpr float kFaceSeconds = 1;
  static constexpr float kBlinkSeconds = 0.05f;
  Ref<SceneObject> soundHolder;  // PlaySounds
  Ref<Texture> screen, black;
  Ref<SceneObject> trigger;
  static void describe(Describe<DatorTriggerScript>& d);

 protected:
  void entered() override { startSequence(flash()); }

 private:
  Sequence flash();
  void showOnScreen(const Ref<Texture>& picture);
};

// The face overlay shows for 0.08 s; its sound plays as it goes, then the trigger goes.
struct FaceScareTrigger : EntryScare {
  static constexpr float kFaceSeconds = 0.08f;
  Ref<SceneObject> hollowmayFace, soundHolder;  // soundHolder: PlaySounds
  static void describe(Describe<FaceScareTrigger>& d);

 protected:
  void entered() override { startSequence(flicker()); }

 private:
  Sequence flicker();
};

// The painting's head turns with its sound; 2 s later the painting and the trigger go.
// Each entry before that starts the sound and the clip again.
struct HeadTavlaTrigger : EntryScare {
  static constexpr const char* kClip = "HeadTavla";
  static constexpr float kGoneAfter = 2;
  Ref<SceneObject> animationHolder, soundHolder;  // soundHolder: PlaySounds
  static void describe(Describe<HeadTavlaTrigger>& d);

 protected:
  void entered() override { startSequence(turnHead()); }

 private:
  Sequence turnHead();
};

// The school photo on its own renderer fades in: every frame `fade` falls by
// `duration` per second and the alpha is -`fade`, kept within 0..1, until `fade`
// has reached -1. With the defaults it is invisible for 0.4 s and opaque at 0.6 s.
struct FadeSchoolPhoto : Component {
  float duration = 5;  // units of `fade` per second
  float fade = 2;
  bool hasfaded = false;
  void update() override;
  static void describe(Describe<FadeSchoolPhoto>& d);
};

// A tap within 5 units on anything tagged "Head": the head on the floor goes, its
// face and the screen border show for 2 s.
struct TapHead : Component {
  static constexpr float kReach = 5;
  static constexpr const char* kTag = "Head";
  static constexpr float kFaceSeconds = 2;
  Ref<SceneObject> headFloor, headFace, ScreenBorder;
  void update() override;
  static void describe(Describe<TapHead>& d);

 private:
  Sequence showFace();
};

}  // namespace hm
