/*
 * Publishes the fields and operations of the sound components by name, so that scene data can fill
 * in the references and buttons or animation events can call the operations. Each describe body
 * ties a text name to a member, and the list at the end registers the types. No sound is played
 * here; the bodies only build tables.
 */
#include "audio/effect_banks.h"

namespace hm {

// Twelve fields followed by twelve operations. The quoted names are what data refers to, so a
// member can be renamed freely in code while its text must stay. Field and operation names often
// differ only in word order, as with doorSlam and slamDoor: the first is the reference, the second
// the call.
void PlaySounds::describe(Describe<PlaySounds>& d) {
  d.field("seeSound", &PlaySounds::seeSound)
      .field("screamSound", &PlaySounds::screamSound)
      .field("walkSound", &PlaySounds::walkSound)
      .field("flicker", &PlaySounds::flicker)
      .field("faceSee", &PlaySounds::faceSee)
      .field("lightSwitch", &PlaySounds::lightSwitch)
      .field("tavlaHead", &PlaySounds::tavlaHead)
      .field("doorSlam", &PlaySounds::doorSlam)
      .field("faceScreen", &PlaySounds::faceScreen)
      .field("standHollowmay", &PlaySounds::standHollowmay)
      .field("scareFace", &PlaySounds::scareFace)
      .field("TVscreenscareFace", &PlaySounds::TVscreenscareFace)
      .op("inDoor", &PlaySounds::inDoor)
      .op("hollowmayScream", &PlaySounds::hollowmayScream)
      .op("hollowmayWalk", &PlaySounds::hollowmayWalk)
      .op("flickerLight", &PlaySounds::flickerLight)
      .op("hollowmayFace", &PlaySounds::hollowmayFace)
      .op("lightButton", &PlaySounds::lightButton)
      .op("headTavla", &PlaySounds::headTavla)
      .op("slamDoor", &PlaySounds::slamDoor)
      .op("screenFace", &PlaySounds::screenFace)
      .op("hollowmayStand", &PlaySounds::hollowmayStand)
      .op("faceScare", &PlaySounds::faceScare)
      .op("tvScreen", &PlaySounds::tvScreen);
}

// PlayerFall begins with a capital while the field playerFallStair does not; the text must keep
// each spelling as it stands.
void playSoundEffects::describe(Describe<playSoundEffects>& d) {
  d.field("playerFallStair", &playSoundEffects::playerFallStair)
      .field("doorSoundStart", &playSoundEffects::doorSoundStart)
      .op("PlayerFall", &playSoundEffects::PlayerFall)
      .op("startDoor", &playSoundEffects::startDoor);
}

void soundEffectCam2::describe(Describe<soundEffectCam2>& d) {
  d.field("tavlorFalls", &soundEffectCam2::tavlorFalls)
      .field("theEnd", &soundEffectCam2::theEnd)
      .op("tavlorFallSound", &soundEffectCam2::tavlorFallSound)
      .op("theEndSound", &soundEffectCam2::theEndSound);
}

// buttonClick is reached in two ways: by name through this table, and directly from
// clickPrivacyOption::openGDPRMenu, so a change to it affects both.
void soundEffectsMenu::describe(Describe<soundEffectsMenu>& d) {
  d.field("clickSound", &soundEffectsMenu::clickSound)
      .field("diffclickSound", &soundEffectsMenu::diffclickSound)
      .op("buttonClick", &soundEffectsMenu::buttonClick)
      .op("diffbuttonClick", &soundEffectsMenu::diffbuttonClick);
}

void SoundHolder::describe(Describe<SoundHolder>& d) {
  // optional() applies to the field registered just before it, so KnappLjud may stay empty while
  // KnappExit, added next, carries no such mark. Moving the call along the chain would change
  // which field it covers.
  d.field("KnappLjud", &SoundHolder::KnappLjud).optional()  // the own source's clip plays
      .field("KnappExit", &SoundHolder::KnappExit)
      .op("knappTryckning", &SoundHolder::knappTryckning)
      .op("knappexit", &SoundHolder::knappexit);
}

// Offers an operation and no field, so there is no reference on it for scene data to fill in.
void playLockerSound::describe(Describe<playLockerSound>& d) { d.op("playLocker", &playLockerSound::playLocker); }

void YouWinSound::describe(Describe<YouWinSound>& d) {
  d.field("youWinLjud", &YouWinSound::youWinLjud).op("winSound", &YouWinSound::winSound);
}

HM_COMPONENT(PlaySounds);
HM_COMPONENT(playSoundEffects);
HM_COMPONENT(soundEffectCam2);
HM_COMPONENT(soundEffectsMenu);
HM_COMPONENT(SoundHolder);
HM_COMPONENT(playLockerSound);
HM_COMPONENT(YouWinSound);
// Registration needs only the type name, so Ljudeffecter stands in this list beside the seven
// types described above.
HM_COMPONENT(Ljudeffecter);

}  // namespace hm
