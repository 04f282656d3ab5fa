#pragma once
// Music and long background sounds that fade their own source's volume every frame.
// Each is fading down (its down flag set), fading up (`fadingSound`), or steady. A
// fade-down never stops the source: the clip goes on at volume 0 until the next
// start. A fade-up ends at its level, clears `fadingSound` and leaves the volume there.
//
//                        down ramp            up ramp    up ends at
//   MusicFade            -0.1/s (soundPlaying)   +0.1/s     0.3
//   FadeSound            -0.4/s (soundPlaying)   +0.4/s     1.0
//   PlayBackgroundSound  -0.2/s (!soundPlaying)  +1.5/s     0.5
#include "audio/sound_bank.h"

namespace hm {

struct FadeRamp {
  float down;    // volume per second while fading down
  float up;      // volume per second while fading up
  float upEnd;   // the fade-up stops once the volume reaches this
};

class FadingSound : public SoundBank {
 public:
  bool soundPlaying = false;
  bool fadingSound = false;
  void update() override;

 protected:
  explicit FadingSound(FadeRamp ramp) : ramp_(ramp) {}
  virtual bool fadingDown() const { return soundPlaying; }

 private:
  FadeRamp ramp_;
};

// The house music; the hunter and the exit door fade it down, the hunter and the
// baby-bed trigger fade it back up.
struct MusicFade : FadingSound {
  Ref<AudioClip> backgroundMusic, EndMusic, DiaryMusic;
  bool endMusicPlaying = false;

  MusicFade() : FadingSound({0.1f, 0.1f, 0.3f}) {}
  void musicFadeDown() { soundPlaying = true; }
  void musicFadeUp();     // only while faded down: restarts the music and fades it up
  void PlayEndMusic();
  void musicFadeUpEnd();  // the diary music, faded up
  static void describe(Describe<MusicFade>& d);
};

// The hunt's background sound: up while the monster follows, down otherwise.
struct PlayBackgroundSound : FadingSound {
  Ref<AudioClip> monsterHunting;

  PlayBackgroundSound() : FadingSound({0.2f, 1.5f, 0.5f}) {}
  void monsterFollowSound();  // starts it unless it is already on
  void monsterFollowSoundStop() { soundPlaying = false; }
  static void describe(Describe<PlayBackgroundSound>& d);

 protected:
  bool fadingDown() const override { return !soundPlaying; }
};

// A fading source; `earthquakeSound` and `volume` are declared and unused.
struct FadeSound : FadingSound {
  Ref<AudioClip> earthquakeSound;
  float volume = 0;

  FadeSound() : FadingSound({0.4f, 0.4f, 1.0f}) {}
  void musicFadeUp();
  void musicFadeDown() { soundPlaying = true; }
  static void describe(Describe<FadeSound>& d);
};

}  // namespace hm
