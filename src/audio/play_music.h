#pragma once
// A music source that starts on its first frame and that its callers step up or
// down one frame at a time (the health components every frame, the exit door).
// `screenSound` and `volume` are declared and unused.
#include "audio/sound_bank.h"

namespace hm {

struct PlayMusic : SoundBank {
  Ref<AudioClip> screenSound;
  float volume = 0;

  void start() override { playOwnSource(); }
  void fadeUp();    // volume + 0.4 x frame time
  void fadeDown();  // volume - 0.2 x frame time
  void stopAudio() { stopOwnSource(); }
  static void describe(Describe<PlayMusic>& d);
};

}  // namespace hm
