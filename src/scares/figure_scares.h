#pragma once
// The baby and the hanging girl: the trigger that sends the baby away and brings the
// music back, the baby's bed that goes once the baby has jumped, the girl who swings
// on her rope and turns round to face the player.
#include "platform/base/math.h"
#include "platform/core/component.h"
#include "platform/core/scene_object.h"
#include "scares/entry_scare.h"

namespace hm {

class AudioClip;

// Every time the player walks in: the baby is hidden and put back at its resting
// place, the chase sound stops and the house music fades back up. The resting place
// is a world position the level may set to fit its house.
struct DeactivateBabyTrigger : EntryScare {
  static constexpr Vec3 kBabyRest{42.896f, 0.795547f, 72.47156f};
  Vec3 babyRestPosition = kBabyRest;
  Ref<SceneObject> baby;
  Ref<SceneObject> followMusic;  // PlayBackgroundSound
  Ref<SceneObject> musicHolder;  // MusicFade
  static void describe(Describe<DeactivateBabyTrigger>& d);

 protected:
  void entered() override;
};

// On the baby's bed: from the first frame the baby idles at 0.4 speed; the first
// frame it is seen jumping (one of the bed triggers started a jump), the bed goes
// half a second later.
struct DestroyBabyBed : Component {
  static constexpr const char* kIdle = "Idle";
  static constexpr float kIdleSpeed = 0.4f;
  static constexpr const char* kJumps[] = {"Jumpleft", "Jumpright", "Jumpforward"};
  static constexpr float kGoneAfter = 0.5f;
  Ref<SceneObject> babyInBed;
  bool babyIsDead = false;
  void start() override;
  void update() override;
  static void describe(Describe<DestroyBabyBed>& d);

 private:
  Sequence goAway();
};

// Reacts to the "girlhang" tag: the girl's sound at the trigger, she turns to face
// the player, and 2 s later she is gone. It stays; a later entry finds no girl and
// only its sound repeats.
struct GirlSee : EntryScare {
  static constexpr const char* kTag = "girlhang";
  static constexpr const char* kClip = "GirlSee";
  static constexpr float kGoneAfter = 2;
  Ref<AudioClip> girlLjud;
  Ref<SceneObject> animationHolder;
  GirlSee() : EntryScare(kTag) {}
  static void describe(Describe<GirlSee>& d);

 protected:
  void entered() override { startSequence(turnRound()); }

 private:
  Sequence turnRound();
};

// On the hanging girl: from her first frame she swings on her rope.
struct PlayGirlHangRope : Component {
  static constexpr const char* kClip = "Gunga";
  void start() override;
};

// Marks the hanging girl's object; no behaviour.
struct HorrorGirl : Component {};

}  // namespace hm
