// Music and background sounds: the three fade ramps and their ends, when a fade-up
// restarts its clip, the stepped music, the track list, the global pause switch and
// the enemy-sight music.
#include <gtest/gtest.h>

#include <functional>
#include "audio/fading_music.h"
#include "audio/music_manager.h"
#include "audio/music_switch.h"
#include "audio/play_music.h"
#include "audio/sound_effect_script.h"
#include "audio/stop_all_sound.h"
#include "sound_kit.h"

namespace hm {
namespace {

using test::TestWorld;

// Seconds of 1/60 s frames until `done` holds (at most `limit`).
double secondsUntil(TestWorld& w, const std::function<bool()>& done, double limit = 10) {
  // The condition is tested before each frame, so one that already holds gives 0. Running into the
  // limit is no failure here: the time comes back near 10 s and the caller's comparison has to
  // catch it.
  double t = 0;
  while (!done() && t < limit) {
    w.step();
    t += test::kFrame;
  }
  return t;
}

// Each case gets a fresh world and a source at volume 0, so the fade-up covers its whole range and
// its duration can be predicted as end level over rate.
TEST(MusicFadeTest, EachFaderRampsAtItsRateAndStopsAtItsLevel) {
  struct Case {
    const char* name;
    std::function<FadingSound&(SceneObject&)> make;
    // The operations have different names in each fader, so a row casts back to its own type. The
    // casts hold only while a row's make builds that same type.
    std::function<void(FadingSound&)> fadeUp, fadeDown;
    // Rates are volume per second, upEnd the volume where the rise stops. The rows thus expect 0.3
    // / 0.1 = 3 s, 1.0 / 0.4 = 2.5 s and 0.5 / 1.5 = 0.33 s.
    float upRate, upEnd, downRate;
  };
  const Case cases[] = {
      {"MusicFade",
       [](SceneObject& o) -> FadingSound& {
         auto& m = o.addComponent<MusicFade>();
         m.backgroundMusic = o.getComponent<AudioSource>()->clip.get();
         m.soundPlaying = true;  // faded down, so the fade-up restarts the music
         return m;
       },
       [](FadingSound& f) { static_cast<MusicFade&>(f).musicFadeUp(); },
       [](FadingSound& f) { static_cast<MusicFade&>(f).musicFadeDown(); }, 0.1f, 0.3f, 0.1f},
      {"FadeSound", [](SceneObject& o) -> FadingSound& { return o.addComponent<FadeSound>(); },
       [](FadingSound& f) { static_cast<FadeSound&>(f).musicFadeUp(); },
       [](FadingSound& f) { static_cast<FadeSound&>(f).musicFadeDown(); }, 0.4f, 1.0f, 0.4f},
      {"PlayBackgroundSound",
       [](SceneObject& o) -> FadingSound& {
         auto& b = o.addComponent<PlayBackgroundSound>();
         b.monsterHunting = o.getComponent<AudioSource>()->clip.get();
         return b;
       },
       [](FadingSound& f) { static_cast<PlayBackgroundSound&>(f).monsterFollowSound(); },
       [](FadingSound& f) { static_cast<PlayBackgroundSound&>(f).monsterFollowSoundStop(); }, 1.5f, 0.5f, 0.2f},
  };
  for (const Case& c : cases) {
    TestWorld w;
    // The clip must outlast the whole case, up to about 25 s, or it would end by itself and fail
    // the last isPlaying check.
    SceneObject& o = test::holderObject(w, "Music", &test::makeClip(w, "Theme", 60));
    AudioSource& src = test::sourceOf(o);
    src.setVolume(0);
    FadingSound& fader = c.make(o);

    c.fadeUp(fader);
    EXPECT_TRUE(src.isPlaying()) << c.name;
    const double up = secondsUntil(w, [&] { return !fader.fadingSound; });
    EXPECT_NEAR(up, c.upEnd / c.upRate, 2 * test::kFrame) << c.name;
    const float reached = src.volume();
    EXPECT_GE(reached, c.upEnd) << c.name;
    // The fade moves in whole frames, so it may overshoot its end, here by less than two frames'
    // worth: at 0.4 per second that is 0.013.
    EXPECT_LT(reached, c.upEnd + c.upRate * 2 * test::kFrame) << c.name;
    w.stepSeconds(1);
    EXPECT_FLOAT_EQ(src.volume(), reached) << c.name << ": steady after the fade-up";

    c.fadeDown(fader);
    w.stepSeconds(1);
    // One second down takes the three faders to about 0.2, 0.6 and 0.3.
    EXPECT_NEAR(src.volume(), reached - c.downRate, 0.01f) << c.name;
    // At most 2 s of fading remain, so the long wait shows that the volume settles at exactly 0
    // and does not run below it.
    w.stepSeconds(20);
    EXPECT_EQ(src.volume(), 0) << c.name;
    EXPECT_TRUE(src.isPlaying()) << c.name << ": a fade-down never stops the clip";
  }
}

// soundPlaying is the gate: a fade-down opens it, and the next fade-up restarts the clip and
// closes it again.
TEST(MusicFadeTest, FadeUpRestartsOnlyAfterAFadeDownAndPicksTheEndMusicOnceItPlayed) {
  TestWorld w;
  SceneObject& o = test::holderObject(w, "Music", &test::makeClip(w, "Idle", 60));
  auto& music = w.add<MusicFade>(o);
  music.backgroundMusic = &test::makeClip(w, "House", 60);
  music.EndMusic = &test::makeClip(w, "Ending", 60);
  music.DiaryMusic = &test::makeClip(w, "Diary", 60);

  music.musicFadeUp();  // steady: nothing happens
  EXPECT_TRUE(test::started(w).empty());
  EXPECT_FALSE(music.fadingSound);

  music.musicFadeDown();
  music.musicFadeUp();
  EXPECT_EQ(test::audio(w).startedCount("House"), 1);
  EXPECT_FALSE(music.soundPlaying);
  EXPECT_TRUE(music.fadingSound);

  music.PlayEndMusic();
  EXPECT_EQ(test::audio(w).startedCount("Ending"), 1);
  music.musicFadeDown();
  music.musicFadeUp();
  // One start from PlayEndMusic itself, one from the fade-up, which now picks EndMusic over
  // backgroundMusic.
  EXPECT_EQ(test::audio(w).startedCount("Ending"), 2);
  EXPECT_EQ(test::sourceOf(o).clip.get(), music.EndMusic.get());

  // The fade-up above has closed the gate, so a plain musicFadeUp would start nothing here.
  music.musicFadeUpEnd();  // whatever the state
  EXPECT_EQ(test::audio(w).startedCount("Diary"), 1);
  EXPECT_TRUE(music.fadingSound);
}

TEST(MusicFadeTest, BackgroundSoundStartsOnceAndFadesOutWhenNeverStarted) {
  TestWorld w;
  SceneObject& o = test::holderObject(w, "Hunt", &test::makeClip(w, "Idle", 60));
  test::sourceOf(o).setVolume(0.4f);
  auto& bg = w.add<PlayBackgroundSound>(o);
  bg.monsterHunting = &test::makeClip(w, "Hunting", 60);
  // One second at the fade-down rate of 0.2 takes 0.4 to 0.2.
  w.stepSeconds(1);
  EXPECT_NEAR(test::sourceOf(o).volume(), 0.2f, 0.01f);  // never started: fading out

  bg.monsterFollowSound();
  // Rising at 1.5 per second from 0.2, the volume is near 0.35, short of its 0.5 end, so the
  // second call comes in mid-fade.
  w.stepSeconds(0.1);
  bg.monsterFollowSound();  // already on: no restart
  EXPECT_EQ(test::audio(w).startedCount("Hunting"), 1);
}

TEST(MusicTest, SteppedMusicStartsOnItsFirstFrameAndMovesOneStepPerCall) {
  TestWorld w;
  SceneObject& o = test::holderObject(w, "Scare", &test::makeClip(w, "Heartbeat", 60));
  AudioSource& src = test::sourceOf(o);
  src.setVolume(0.5f);
  auto& music = w.add<PlayMusic>(o);
  w.step();
  EXPECT_EQ(test::audio(w).startedCount("Heartbeat"), 1);

  music.fadeUp();
  EXPECT_NEAR(src.volume(), 0.5f + 0.4f * test::kFrame, 1e-5f);
  music.fadeDown();
  music.fadeDown();
  // Two steps down undo one step up, so a step down is half as large: 0.2 per second against 0.4.
  EXPECT_NEAR(src.volume(), 0.5f + 0.4f * test::kFrame - 0.4f * test::kFrame, 1e-5f);
  w.engine().time().setTimeScale(0);
  // The fades are called between frames, so a frame has to run for the zero time scale to reach
  // them.
  w.step();
  music.fadeUp();  // frozen time: no step
  EXPECT_NEAR(src.volume(), 0.5f, 1e-5f);
  music.stopAudio();
  EXPECT_FALSE(src.isPlaying());
}

TEST(MusicTest, TrackListWarnsBelowFourTracksAndRefusesAMissingTrack) {
  for (int count : {0, 3, 4}) {
    TestWorld w;
    SceneObject& o = test::holderObject(w, "Jukebox");
    auto& jukebox = w.add<MusicManager>(o);
    // The list is filled before the first frame, since that is when its length is checked and
    // track 0 starts.
    for (int i = 0; i < count; ++i) jukebox.musicClips.push_back(&test::makeClip(w, "Track" + std::to_string(i), 60));
    w.step();
    // Too few tracks only warn: with 3 the first one still plays.
    EXPECT_EQ(w.logged("Need 4 Music Tracks in the Inspector"), count < 4) << count;
    EXPECT_TRUE(test::sourceOf(o).loop) << count;
    EXPECT_EQ(test::audio(w).startedCount("Track0"), count > 0 ? 1 : 0) << count;
    EXPECT_EQ(test::sourceOf(o).isPlaying(), count > 0) << count;
    if (count == 0) continue;

    jukebox.PlayMusicTrack(2);
    EXPECT_EQ(test::audio(w).startedCount("Track2"), 1) << count;
    // Valid indices run from 0 to count - 1. With 3 tracks, 3 is refused and Track2 stays on the
    // source.
    jukebox.PlayMusicTrack(count);  // one past the end: refused, the music goes on
    EXPECT_NE(test::lineWith(w, "no music track " + std::to_string(count)), "") << count;
    EXPECT_TRUE(test::sourceOf(o).isPlaying()) << count;
    EXPECT_EQ(test::sourceOf(o).clip->name(), "Track2") << count;
  }
}

TEST(MusicTest, SwitchesPauseAndEnemySightMusic) {
  TestWorld w;
  SceneObject& o = test::holderObject(w, "Music", &test::makeClip(w, "Theme", 60));
  auto& all = w.add<StopAllSound>(w.object("Dialogs"));
  all.stopSounds();
  // The pause is one flag on the engine's audio, not a state of a single source.
  EXPECT_TRUE(w.engine().audio().paused);
  all.startSounds();
  EXPECT_FALSE(w.engine().audio().paused);

  auto& onOff = w.add<turnOnOffMusic>(o);
  onOff.musicOn();
  EXPECT_TRUE(test::sourceOf(o).isPlaying());
  onOff.musicOff();
  EXPECT_FALSE(test::sourceOf(o).isPlaying());

  // It shares the source that musicOff has just stopped, so playing again after EnemySeePlayer is
  // that call's doing.
  auto& sight = w.add<SoundEffectScript>(o);
  EXPECT_EQ(sight.musicFadeSpeed, 1);
  sight.EnemySeePlayer();
  EXPECT_TRUE(sight.fadeMusic);
  EXPECT_TRUE(w.logged("Music play"));
  EXPECT_TRUE(test::sourceOf(o).isPlaying());
  sight.EnemyNotSeePlayer();
  EXPECT_FALSE(test::sourceOf(o).isPlaying());
}

}  // namespace
}  // namespace hm
