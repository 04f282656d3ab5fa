#pragma once
// The ghost's mother springs at the player, and the volume that lets the baby and
// the ghost loose.
#include "platform/core/component.h"
#include "platform/core/scene_object.h"

namespace hm {

class AudioClip;

// On the player object: one step of turning towards `target`, a spherical blend by
// `speed` x frame time (about a third of the way at 60 frames a second with 20), then
// the pop-up sound at `target`. A single step, not a continuing turn.
struct SeeHollowmayMom : Component {
  Ref<SceneObject> player, target;
  float speed = 20;
  Ref<AudioClip> hollowmayMomPopUp;
  void faceGhost();
  static void describe(Describe<SeeHollowmayMom>& d);
};

// Player enters: the mother is shown and the player is turned a step towards her;
// 1.3 s later this volume is destroyed. Her clip "Take 001" runs at 1.1 from its
// first frame.
struct HollowmayMomAttack : Component {
  static constexpr float kClipSpeed = 1.1f;
  static constexpr float kLifetime = 1.3f;
  Ref<SceneObject> hollowmayMom, playerScript;  // playerScript carries SeeHollowmayMom
  void start() override;
  void onTriggerEnter(Collider& other) override;
  static void describe(Describe<HollowmayMomAttack>& d);

 private:
  Sequence attack();
};

// Player enters: the baby and the ghost are shown and the player's PlayerHealth is
// told the ghost is active.
struct ActivateBabyAndHollowmay : Component {
  Ref<SceneObject> baby, hollowmay, player;  // player carries PlayerHealth
  void onTriggerEnter(Collider& other) override;
  static void describe(Describe<ActivateBabyAndHollowmay>& d);
};

}  // namespace hm
