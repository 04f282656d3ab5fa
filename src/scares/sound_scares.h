#pragma once
// Scares heard rather than seen: the ghost's scream, a creak in the house, and the
// baby's laughter that the baby's laugh trigger starts.
#include "platform/core/component.h"
#include "platform/core/scene_object.h"
#include "scares/entry_scare.h"

namespace hm {

class AudioClip;

// Screams once (its flag guards a second entry), and the trigger goes 2 s later.
struct SoundTriggerScream : EntryScare {
  static constexpr float kGoneAfter = 2;
  Ref<SceneObject> soundHolder;  // PlaySounds
  bool soundOn = false;
  static void describe(Describe<SoundTriggerScream>& d);

 protected:
  void entered() override;

 private:
  Sequence scream();
};

// A creak at the trigger, once.
struct KnarrIHus : EntryScare {
  Ref<AudioClip> knarrLjud;
  static void describe(Describe<KnarrIHus>& d) { d.field("knarrLjud", &KnarrIHus::knarrLjud); }

 protected:
  void entered() override;
};

// On the baby's sound holder: `startLaugh` starts its own audio source (the
// laughter is the source's clip).
struct StartLaughingBaby : Component {
  void startLaugh();
  static void describe(Describe<StartLaughingBaby>& d) { d.op("startLaugh", &StartLaughingBaby::startLaugh); }
};

}  // namespace hm
