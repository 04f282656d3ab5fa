#pragma once
// Taking things by tapping them: fuses, door keys and potions are counted or drunk
// and vanish; eight fuses in the fuse box unlock the steel door; the teddy goes from
// the open bench into the player's hand and onto its place, which shows the school
// photo, and taking the photo arms the ending stairs.
#include "platform/core/component.h"
#include "platform/core/layers.h"
#include "platform/core/scene_object.h"

namespace hm {

class AudioClip;

struct PickUpObject : Component {
  static constexpr float kPotionHealth = 60;
  LayerMask layerMask;  // in the scene: the layers to ignore; inverted on the first frame
  Ref<AudioClip> pickupMedi, pickupPropp, pickupKey, allProppar, pickUpTeddy, pickSchoolPhoto, placeTeddy;
  Ref<SceneObject> keyCounter;          // CountKeys
  Ref<SceneObject> proppCounter;        // CountProppar
  Ref<SceneObject> proppCounterParent;  // the on-screen fuse counter
  Ref<SceneObject> fillHealthPlayer;    // PlayerHealthOwn
  Ref<SceneObject> HealthFullSkylt, missingFusesSkylt, teddyPlaceSkylt, timeToLeaveSkylt, aLockWasUnlockedSkylt;
  Ref<SceneObject> hittadeProppar;  // the fuses shown in the box
  Ref<SceneObject> lockerKolv;      // the bolt: Animation ("LockerKolvOpen") and playLockerSound
  Ref<SceneObject> metalDoor;       // the steel door, re-tagged "steeldoor"
  Ref<SceneObject> lockerLamps;     // MeshRenderer turned green
  Ref<SceneObject> teddyInHand, teddyInBench, teddyAura, teddySparkle;
  Ref<SceneObject> schoolPhoto, schoolPhotoInHand;
  Ref<SceneObject> triggerStair;  // the ending stairs, inactive until the photo is taken
  // Optional notices that tell the player what was just taken (or put back); a scene
  // that leaves one unset shows nothing for that item.
  Ref<SceneObject> fuseTakenSkylt, keyTakenSkylt, potionTakenSkylt, teddyTakenSkylt, teddyPlacedSkylt;
  bool playerHaveTeddy = false;
  bool teddyInPlace = false;
  bool playerHaveSchoolPhoto = false;

  void start() override;
  void update() override;
  static void describe(Describe<PickUpObject>& d);

 private:
  void tapped(SceneObject& hit);
  void fuseBox(SceneObject& hit);
  void teddyPlace();
  // Plays the row's sound here and takes the tapped object away.
  void take(SceneObject& hit, const Ref<AudioClip>& clip);
  void sound(const Ref<AudioClip>& clip);
  static void notice(const Ref<SceneObject>& skylt);
};

}  // namespace hm
