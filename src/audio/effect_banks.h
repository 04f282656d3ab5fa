#pragma once
// Sound holders with one operation per sound. Deciding components keep a reference
// to the holder and call the operation; the bank plays the clip set in the scene.
// (`Ljud` means sound.)
#include "audio/sound_bank.h"

namespace hm {

// The house's scare sounds, each a one-shot at the holder.
struct PlaySounds : SoundBank {
  Ref<AudioClip> seeSound, screamSound, walkSound, flicker, faceSee, lightSwitch, tavlaHead, doorSlam,
      faceScreen, standHollowmay, scareFace, TVscreenscareFace;

  void inDoor() { oneShot(seeSound); }
  void hollowmayScream() { oneShot(screamSound); }
  void hollowmayWalk() { oneShot(walkSound); }
  void flickerLight() { oneShot(flicker); }
  void hollowmayFace() { oneShot(faceSee); }
  void lightButton() { oneShot(lightSwitch); }
  void headTavla() { oneShot(tavlaHead); }
  void slamDoor() { oneShot(doorSlam); }
  void screenFace() { oneShot(faceScreen); }
  void hollowmayStand() { oneShot(standHollowmay); }
  void faceScare() { oneShot(scareFace); }
  void tvScreen() { oneShot(TVscreenscareFace); }
  static void describe(Describe<PlaySounds>& d);
};

// The stair fall and the start door, once each on the holder's own source.
struct playSoundEffects : SoundBank {
  Ref<AudioClip> playerFallStair, doorSoundStart;
  void PlayerFall() { onceOnOwnSource(playerFallStair); }
  void startDoor() { onceOnOwnSource(doorSoundStart); }
  static void describe(Describe<playSoundEffects>& d);
};

// The painting ending's sounds, once each on the own source.
struct soundEffectCam2 : SoundBank {
  Ref<AudioClip> tavlorFalls, theEnd;
  void tavlorFallSound() { onceOnOwnSource(tavlorFalls); }
  void theEndSound() { onceOnOwnSource(theEnd); }
  static void describe(Describe<soundEffectCam2>& d);
};

// Menu and dialog button clicks.
struct soundEffectsMenu : SoundBank {
  Ref<AudioClip> clickSound, diffclickSound;
  void buttonClick() { oneShot(clickSound); }
  void diffbuttonClick() { oneShot(diffclickSound); }
  static void describe(Describe<soundEffectsMenu>& d);
};

// Main-menu station buttons play the own source's clip; `KnappLjud` is not used.
struct SoundHolder : SoundBank {
  Ref<AudioClip> KnappLjud, KnappExit;
  void knappTryckning() { playOwnSource(); }
  void knappexit() { oneShot(KnappExit); }
  static void describe(Describe<SoundHolder>& d);
};

// The fuse-box locker: the own source's clip.
struct playLockerSound : SoundBank {
  void playLocker() { playOwnSource(); }
  static void describe(Describe<playLockerSound>& d);
};

struct YouWinSound : SoundBank {
  Ref<AudioClip> youWinLjud;
  void winSound() { oneShot(youWinLjud); }
  static void describe(Describe<YouWinSound>& d);
};

// Declared by the scenes; does nothing.
struct Ljudeffecter : Component {
  static void describe(Describe<Ljudeffecter>&) {}
};

}  // namespace hm
