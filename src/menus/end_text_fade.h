#pragma once
// The painting ending, from the first frame of its object: 14 s on, the view changes
// to the end camera and the baby shows; 3 s later the two paintings fall (their clips
// at 0.6 speed, with their sound); 3 s later the end sound, the black screen and the
// end text; 6 s later the menu. 26 s in all.
#include "platform/core/component.h"
#include "platform/core/scene_object.h"
#include "platform/core/sequence.h"

namespace hm {

struct soundEffectCam2;

struct endTextFade : Component {
  static constexpr float kEndCameraAfter = 14;
  static constexpr float kPaintingsAfter = 3;
  static constexpr float kEndTextAfter = 3;
  static constexpr float kMenuAfter = 6;
  static constexpr float kPaintingSpeed = 0.6f;
  static constexpr const char* kPaintingClip = "HollowmayTavla";
  static constexpr const char* kMomPaintingClip = "HollowmayMomTavla";

  Ref<SceneObject> headCamera, endCamera, blackScreen, baby;
  Ref<SceneObject> hollowmayTavla, hollowmayMomTavla;  // animation players
  Ref<SceneObject> tavlorSoundHolder;                  // soundEffectCam2
  Ref<SceneObject> theEndText;

  void start() override { startSequence(ending()); }
  static void describe(Describe<endTextFade>& d);

 private:
  Sequence ending();
  soundEffectCam2& sounds();
  void fall(const Ref<SceneObject>& painting, const char* field, const char* clip);
};

}  // namespace hm
