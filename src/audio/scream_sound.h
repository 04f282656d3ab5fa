#pragma once
// A scream trigger: a collider tagged "femaletrigger" entering it plays the woman's
// scream and removes the `female` figure; one tagged "cattrigger" plays the cat and
// removes the `cat`.
#include "audio/sound_bank.h"
#include "platform/core/scene_object.h"

namespace hm {

struct ScreamSound : SoundBank {
  static constexpr const char* kFemaleTag = "femaletrigger";
  static constexpr const char* kCatTag = "cattrigger";

  Ref<AudioClip> femaleLjud, catLjud;
  Ref<SceneObject> female, cat;

  void onTriggerEnter(Collider& other) override;
  static void describe(Describe<ScreamSound>& d);

 private:
  void screamAndRemove(const Ref<AudioClip>& sound, const Ref<SceneObject>& figure);
};

}  // namespace hm
