// Sound banks on holder objects: every operation plays its own clip in its own way,
// the roar guards, the gun's burst sounds, and holders that lack a clip or an
// audio source.
#include <gtest/gtest.h>

#include "audio/effect_banks.h"
#include "audio/gun_sounds.h"
#include "audio/roar_bank.h"
#include "sound_kit.h"

namespace hm {
namespace {

using test::TestWorld;
using Kind = StartedSound::Kind;

// Each row: a bank type, one of its operations, the clip field it plays ("" = the
// holder's own source clip) and how it sounds.
struct BankCase {
  const char* bank;
  const char* op;
  const char* field;
  Kind kind;
};

const BankCase kBankCases[] = {
    {"PlaySounds", "inDoor", "seeSound", Kind::AtPoint},
    {"PlaySounds", "hollowmayScream", "screamSound", Kind::AtPoint},
    {"PlaySounds", "hollowmayWalk", "walkSound", Kind::AtPoint},
    {"PlaySounds", "flickerLight", "flicker", Kind::AtPoint},
    {"PlaySounds", "hollowmayFace", "faceSee", Kind::AtPoint},
    {"PlaySounds", "lightButton", "lightSwitch", Kind::AtPoint},
    {"PlaySounds", "headTavla", "tavlaHead", Kind::AtPoint},
    {"PlaySounds", "slamDoor", "doorSlam", Kind::AtPoint},
    {"PlaySounds", "screenFace", "faceScreen", Kind::AtPoint},
    {"PlaySounds", "hollowmayStand", "standHollowmay", Kind::AtPoint},
    {"PlaySounds", "faceScare", "scareFace", Kind::AtPoint},
    {"PlaySounds", "tvScreen", "TVscreenscareFace", Kind::AtPoint},
    {"playSoundEffects", "PlayerFall", "playerFallStair", Kind::OneShot},
    {"playSoundEffects", "startDoor", "doorSoundStart", Kind::OneShot},
    {"soundEffectCam2", "tavlorFallSound", "tavlorFalls", Kind::OneShot},
    {"soundEffectCam2", "theEndSound", "theEnd", Kind::OneShot},
    {"soundEffectsMenu", "buttonClick", "clickSound", Kind::AtPoint},
    {"soundEffectsMenu", "diffbuttonClick", "diffclickSound", Kind::AtPoint},
    {"SoundHolder", "knappTryckning", "", Kind::Play},
    {"SoundHolder", "knappexit", "KnappExit", Kind::AtPoint},
    {"playLockerSound", "playLocker", "", Kind::Play},
    {"YouWinSound", "winSound", "youWinLjud", Kind::AtPoint},
    {"SoundEffects", "reloadTheGun", "reloadLjud", Kind::AtPoint},
    {"SoundEffects", "gunClick", "clickLjud", Kind::AtPoint},
    {"PLaySoundeffects", "playRoar", "monsterRoarLjud", Kind::AtPoint},
    {"PLaySoundeffects", "playRoar2", "monsterRoarLjud2", Kind::AtPoint},
};

// Every clip field of the bank gets a clip named after the field, so a wrong field
// shows up as a wrong name.
Component& bankWithClips(TestWorld& w, const char* bank, SceneObject& holder) {
  const ComponentType* type = ComponentRegistry::global().find(bank);
  EXPECT_NE(type, nullptr) << bank;
  Component& c = holder.addComponent(*type);
  for (const FieldInfo& f : type->fields)
    if (f.type->kind == FieldKind::AssetRef)
      *static_cast<Ref<AudioClip>*>(f.address(c)) = &test::makeClip(w, f.name);
  return c;
}

TEST(SoundBankTest, EveryOperationPlaysItsOwnClipInItsOwnWay) {
  for (const BankCase& c : kBankCases) {
    TestWorld w;
    SceneObject& holder = test::holderObject(w, "Holder", &test::makeClip(w, "SourceClip"), {3, 1, -2});
    Component& bank = bankWithClips(w, c.bank, holder);
    const std::string what = std::string(c.bank) + "." + c.op;
    ASSERT_TRUE(bank.callOperation(c.op)) << what;
    w.step();
    ASSERT_EQ(test::started(w).size(), 1u) << what;
    const StartedSound& s = test::started(w).front();
    EXPECT_EQ(s.clip, *c.field ? c.field : "SourceClip") << what;
    EXPECT_EQ(s.kind, c.kind) << what;
    if (c.kind == Kind::AtPoint) EXPECT_EQ(s.position, Vec3(3, 1, -2)) << what;
    else EXPECT_EQ(s.object, "Holder") << what;
  }
}

TEST(SoundBankTest, AnUnsetClipIsOneSceneErrorAndNothingPlays) {
  TestWorld w;
  SceneObject& holder = test::holderObject(w, "Scares");
  auto& bank = w.add<PlaySounds>(holder);
  auto& stairs = w.add<playSoundEffects>(test::holderObject(w, "Stairs"));
  // As a caller's step would meet it: guarded by the engine.
  w.engine().guarded(bank, "test", [&] { bank.slamDoor(); });
  w.engine().guarded(stairs, "test", [&] { stairs.PlayerFall(); });
  EXPECT_TRUE(test::started(w).empty());
  EXPECT_NE(test::lineWith(w, "'doorSlam' is not set"), "");
  EXPECT_NE(test::lineWith(w, "'playerFallStair' is not set"), "");
}

TEST(SoundBankTest, AHolderWithoutAudioSourceWarnsOnceAndStaysSilent) {
  TestWorld w;
  auto& menu = w.add<SoundHolder>(w.object("MenuSounds"));
  menu.knappTryckning();
  menu.knappTryckning();
  auto& fall = w.add<playSoundEffects>(w.object("FallSounds"));
  fall.playerFallStair = &test::makeClip(w, "Fall");
  fall.PlayerFall();
  EXPECT_TRUE(test::started(w).empty());
  int warnings = 0;
  for (const std::string& l : w.logLines()) warnings += l.find("no AudioSource") != std::string::npos;
  EXPECT_EQ(warnings, 2);  // one per holder
  EXPECT_NE(test::lineWith(w, "SoundHolder on \"MenuSounds\""), "");
}

TEST(SoundBankTest, EachRoarSoundsOnceUntilTheHunterClearsItsFlag) {
  TestWorld w;
  SceneObject& holder = test::holderObject(w, "Roars", &test::makeClip(w, "Breath", 5));
  auto& roars = w.add<PLaySoundeffects>(holder);
  roars.monsterRoarLjud = &test::makeClip(w, "Roar");
  roars.monsterRoarLjud2 = &test::makeClip(w, "Roar2");

  roars.playRoar();
  roars.playRoar();  // the same hunt: silent
  EXPECT_EQ(test::audio(w).startedCount("Roar"), 1);
  EXPECT_TRUE(roars.soundPlaying);
  roars.playRoar2();  // its own flag
  EXPECT_EQ(test::audio(w).startedCount("Roar2"), 1);

  roars.soundPlaying = false;  // the hunt ended
  roars.playRoar();
  EXPECT_EQ(test::audio(w).startedCount("Roar"), 2);

  // Never over the holder's own source.
  roars.soundPlaying = roars.soundPlaying2 = false;
  test::sourceOf(holder).play();
  roars.playRoar();
  roars.playRoar2();
  EXPECT_EQ(test::audio(w).startedCount("Roar"), 2);
  EXPECT_EQ(test::audio(w).startedCount("Roar2"), 1);
  EXPECT_FALSE(roars.soundPlaying);
}

TEST(SoundBankTest, AGunBurstLoopsAndEndsWithOneLastShot) {
  TestWorld w;
  SceneObject& holder = test::holderObject(w, "Gun", &test::makeClip(w, "Burst", 0.2f));
  auto& gun = w.add<SoundEffects>(holder);
  gun.vapenLjudEnd = &test::makeClip(w, "LastShot");

  gun.skjuterSlut();  // no burst yet: nothing to end
  EXPECT_EQ(test::audio(w).startedCount("LastShot"), 0);

  gun.skjuter();
  w.stepSeconds(1);  // five times the clip's length: it loops
  EXPECT_TRUE(test::sourceOf(holder).isPlaying());
  EXPECT_TRUE(test::sourceOf(holder).loop);

  gun.skjuterInte();
  gun.skjuterInte();
  EXPECT_FALSE(test::sourceOf(holder).isPlaying());
  EXPECT_EQ(test::audio(w).startedCount("LastShot"), 1);
  EXPECT_FALSE(gun.slutSkjutande);
}

}  // namespace
}  // namespace hm
