#pragma once
// Footstep sounds per floor kind, and the head-bob clip started and stopped with walking.
#include <vector>
#include "platform/core/component.h"

namespace hm {

class AudioClip;

struct Footsteps : Component {
  std::vector<Ref<AudioClip>> footstepCarpet, footstepWood, footstepConcrete, footstepTrappa;
  bool isWalking = false;  // written by the mover
  bool carpetWalk = false, woodWalk = false, concreteWalk = false, trappaWalk = false;
  Ref<SceneObject> headBob;  // carries the animation player with "HeadBobNy"
  bool walkingWood = false, walkingCarpet = false, walkingConcrete = false, walkingTrappa = false;  // unused

  // Starts the head bob once walking is under way (the mover calls this before it
  // sets isWalking, so the clip starts on the second moving frame).
  void walk();
  void stopwalk();
  // One footstep on the current floor kind, over what is playing. Meant to be
  // called by the head-bob clip's events, once per footfall.
  void step();
  static void describe(Describe<Footsteps>& d);
};

}  // namespace hm
