#pragma once
// A one-time scare zone: the player walking in is frozen, the main light goes out,
// the ambient light flickers to black, a switch clicks, the light comes back with
// the ghost's face in front of him, and 8.5 s after entry he is released and the
// zone removes itself.
#include "platform/core/component.h"

namespace hm {

struct PlaySounds;

struct FlashlightOff : Component {
  Ref<SceneObject> soundHolder;       // carries Footsteps (its audio source) and PlaySounds
  Ref<SceneObject> stopMovement;      // carries FPSControllerNEW
  Ref<SceneObject> touchArea;         // the look touch area, hidden during the scare
  Ref<SceneObject> animationHolder;   // animation player with "HeadBobAnimation"
  Ref<SceneObject> directionalLight;  // the scene's main light
  Ref<SceneObject> face;              // the ghost's face shown in front of the player
  float r = 0, g = 0, b = 0;          // declared by the scenes; not used

  void onTriggerEnter(Collider& other) override;
  static void describe(Describe<FlashlightOff>& d);

 private:
  Sequence lightsOut();
  PlaySounds& sounds();
  void setAmbient(float red, float green, float blue);
  bool running_ = false;  // the scare plays once; entries while it runs change nothing
};

}  // namespace hm
