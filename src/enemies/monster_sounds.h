#pragma once
// The hunter's two looping sounds, each on its holder's own audio source: the
// footsteps (walking or hunting pace) and the breathing. Each switches between a walk
// clip and a hunt clip and remembers which one it started, so that calling the same
// one every frame does not restart it. Whether a clip loops is its source's setting.
#include "audio/sound_bank.h"

namespace hm {

class WalkHuntLoop : public SoundBank {
 public:
  bool walking = false;
  bool hunting = false;

  void start() override;  // the walk clip goes on the source, not yet playing

 protected:
  WalkHuntLoop(Ref<AudioClip>& walkClip, Ref<AudioClip>& huntClip) : walk_(walkClip), hunt_(huntClip) {}
  void walk();
  void hunt();
  void stopBoth();

 private:
  Ref<AudioClip>& walk_;
  Ref<AudioClip>& hunt_;
};

struct FootstepSoundMonster : WalkHuntLoop {
  Ref<AudioClip> footstepwalk, footstepHunt;

  FootstepSoundMonster() : WalkHuntLoop(footstepwalk, footstepHunt) {}
  void FootstepWalk() { walk(); }
  void FootstepHunt() { hunt(); }
  void FootstepStop() { stopBoth(); }
  static void describe(Describe<FootstepSoundMonster>& d);
};

// Breathing has no stop: it goes on at one pace or the other.
struct monsterBreathing : WalkHuntLoop {
  Ref<AudioClip> walkBreath, huntBreath;

  monsterBreathing() : WalkHuntLoop(walkBreath, huntBreath) {}
  void Walking() { walk(); }
  void Hunting() { hunt(); }
  static void describe(Describe<monsterBreathing>& d);
};

}  // namespace hm
