// Sound sources and the audio module: playing, ending and looping on real time,
// volume clamping, pausing (a source's own and the global one), one-shots, clips
// played at a point, the record of sounds started and what the device is told.
#include <gtest/gtest.h>

#include <cmath>
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_module.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "support/harness.h"

namespace hm {
namespace {

using test::TestWorld;

// The clip is moved into the world's asset store under "test:" plus its name, so the reference
// handed back belongs to the world and must not be used after it. Silence is enough, because the
// tests check positions, records and device calls rather than samples.
AudioClip& makeClip(TestWorld& w, const std::string& name, float seconds) {
  auto clip = AudioClip::silence(seconds, 1000);
  clip->setName(name);
  return *static_cast<AudioClip*>(w.engine().assets().adopt(AudioClip::kAssetKind, "test:" + name, std::move(clip)));
}

AudioModule& audio(TestWorld& w) { return *w.engine().module<AudioModule>(); }

// Puts a fresh object with one AudioSource into the world and keeps references to both. The object
// must be declared before the source: members are initialised in declaration order, and the source
// is added to the object.
struct Source {
  SceneObject& o;
  AudioSource& s;
  Source(TestWorld& w, const char* name, AudioClip* clip) : o(w.object(name)), s(w.add<AudioSource>(o)) {
    s.clip = clip;
  }
};

TEST(AudioSourceTest, VolumeStaysWithinZeroAndOne) {
  struct Case {
    float set;
    float expected;
  };
  TestWorld w;
  Source src(w, "Radio", nullptr);
  // Out-of-range values land exactly on the nearer bound, so -1 reads 0 and 1.7 reads 1. NaN has
  // to become 0; if it were stored as it is, the comparison would fail, since NaN equals nothing.
  for (Case c : {Case{0.5f, 0.5f}, Case{-1, 0}, Case{1.7f, 1}, Case{0, 0}, Case{1, 1}, Case{NAN, 0}}) {
    src.s.setVolume(c.set);
    EXPECT_EQ(src.s.volume(), c.expected) << c.set;
  }
  src.s.setVolume(0.9f);
  src.s.setVolume(src.s.volume() + 0.4f * 1.0f);  // a fade step past the top
  EXPECT_EQ(src.s.volume(), 1);
  // A volume read from scene data is a second way in, and 3 has to come out as 1 there too.
  ASSERT_TRUE(w.loadScene("Loud", R"({"objects": [{"name": "Speaker", "components": [
      {"type": "AudioSource", "volume": 3, "playOnAwake": false}]}]})"));
  EXPECT_EQ(w.engine().find("Speaker")->getComponent<AudioSource>()->volume(), 1);
}

TEST(AudioSourceTest, PlaysOnRealTimeStopsAtTheEndAndLoops) {
  TestWorld w;
  auto& clip = makeClip(w, "Creak", 0.5f);
  Source once(w, "Door", &clip);
  Source looped(w, "Wind", &clip);
  looped.s.loop = true;
  Source fast(w, "Squeak", &clip);
  fast.s.setPitch(2);
  once.s.play();
  looped.s.play();
  fast.s.play();
  EXPECT_TRUE(once.s.isPlaying());
  w.engine().time().setTimeScale(0);  // sound runs on real time
  // Steps are 1/60 s, so 15 of them make 0.25 s: half of the clip at normal pitch, all of it at
  // pitch 2.
  w.step(15);
  EXPECT_NEAR(once.s.time(), 0.25f, 1e-4);
  EXPECT_FALSE(fast.s.isPlaying());  // twice as fast: done at 0.25 s
  // That makes 31 steps, or 0.517 s, just past the 0.5 s clip. The plain source ends and goes back
  // to 0, while the looping one carries the excess over and stands at about 0.017 s.
  w.step(16);
  EXPECT_FALSE(once.s.isPlaying());
  EXPECT_EQ(once.s.time(), 0);
  EXPECT_TRUE(looped.s.isPlaying());
  EXPECT_NEAR(looped.s.time(), 31.0f / 60 - 0.5f, 1e-4);
  EXPECT_EQ(audio(w).soundingSources(), 1u);  // only what sounds is stepped
}

TEST(AudioSourceTest, PauseHoldsThePositionAndSetTimeSeeks) {
  TestWorld w;
  auto& clip = makeClip(w, "Music", 10);
  Source src(w, "Music", &clip);
  src.s.setTime(4);  // while stopped: where the next play begins
  src.s.play();
  w.step(30);
  EXPECT_NEAR(src.s.time(), 4.5f, 1e-4);
  src.s.pause();
  EXPECT_FALSE(src.s.isPlaying());
  // Half a second passes while paused, and the position must still read 4.5.
  w.step(30);
  EXPECT_NEAR(src.s.time(), 4.5f, 1e-4);
  src.s.unPause();
  // Seeking during playback moves the running position: 9 plus 30 steps gives 9.5, still short of
  // the 10 s end.
  src.s.setTime(9);
  w.step(30);
  EXPECT_NEAR(src.s.time(), 9.5f, 1e-4);
  // A seek past the end is held at the clip's length. The next play() then begins at 0, unlike the
  // first one, which began at the 4 s set while stopped.
  src.s.setTime(50);
  EXPECT_EQ(src.s.time(), 10);
  src.s.play();  // starts over
  EXPECT_EQ(src.s.time(), 0);
}

TEST(AudioSourceTest, GlobalPauseStopsEveryPlaybackPosition) {
  TestWorld w;
  auto& clip = makeClip(w, "Hum", 5);
  Source a(w, "A", &clip);
  Source b(w, "B", &clip);
  a.s.play();
  b.s.loop = true;
  b.s.play();
  // The one-shot runs alongside the looping clip, and the time checked for this source below is
  // that of its clip alone.
  b.s.playOneShot(&clip);
  AudioSource* point = playClipAtPoint(w.engine(), &clip, {1, 2, 3});
  w.step(6);
  // This switch belongs to the engine's audio state, not to a source. It freezes positions but
  // leaves isPlaying() true, whereas a source's own pause() makes it false.
  w.engine().audio().paused = true;
  w.step(60);
  EXPECT_NEAR(a.s.time(), 0.1f, 1e-4);
  EXPECT_NEAR(b.s.time(), 0.1f, 1e-4);
  EXPECT_NEAR(point->time(), 0.1f, 1e-4);
  EXPECT_TRUE(a.s.isPlaying());  // paused by the listener, not stopped
  // Playback resumes where it stood: 6 steps before the pause and 6 after give 0.2 s, and the 60
  // steps between are not made up.
  w.engine().audio().paused = false;
  w.step(6);
  EXPECT_NEAR(a.s.time(), 0.2f, 1e-4);
  EXPECT_NEAR(point->time(), 0.2f, 1e-4);
}

TEST(AudioSourceTest, OneShotsPlayOverTheClipAndStopWithTheSource) {
  TestWorld w;
  auto& loop = makeClip(w, "Engine", 2);
  auto& bang = makeClip(w, "Bang", 0.2f);
  Source src(w, "Car", &loop);
  src.s.loop = true;
  src.s.setVolume(0.5f);
  src.s.play();
  // The one-shot's scale multiplies the source's volume, so 0.5 times 0.5 is recorded as 0.25
  // below.
  src.s.playOneShot(&bang, 0.5f);
  src.s.playOneShot(&bang);
  // Half a second outlasts both 0.2 s bangs but not the 2 s loop, so the source must still be
  // playing when they have ended.
  w.step(30);
  EXPECT_TRUE(src.s.isPlaying());
  EXPECT_NEAR(src.s.time(), 0.5f, 1e-4);  // the one-shots leave the clip alone
  // Started just before stop(), so that a one-shot is still under way when the source is stopped.
  src.s.playOneShot(&bang);
  src.s.stop();
  EXPECT_FALSE(src.s.isPlaying());
  // The record holds starts in call order, the clip first and then three one-shots. Stopping
  // neither adds an entry nor removes one.
  auto& rec = audio(w).startedSounds();
  ASSERT_EQ(rec.size(), 4u);
  EXPECT_FALSE(rec[0].oneShot());
  EXPECT_EQ(rec[1].kind, StartedSound::Kind::OneShot);
  EXPECT_FLOAT_EQ(rec[1].volume, 0.25f);
  EXPECT_EQ(audio(w).startedCount("Bang"), 3);
}

TEST(AudioSourceTest, ClipAtPointRemovesItsObjectWhenDone) {
  TestWorld w;
  auto& scream = makeClip(w, "Scream", 0.5f);
  // Moves the clock off zero, so the record has to show a real frame and time: frame 3, at 3/60 =
  // 0.05 s.
  w.step(3);
  AudioSource* s = playClipAtPoint(w.engine(), &scream, {4, 0, -2}, 0.8f);
  ASSERT_TRUE(s);
  SceneObject* o = w.engine().find("One shot audio");
  ASSERT_EQ(o, &s->object());
  EXPECT_EQ(o->position(), Vec3(4, 0, -2));
  EXPECT_EQ(s->spatialBlend, 1);
  const StartedSound& r = audio(w).startedSounds().back();
  EXPECT_EQ(r.clip, "Scream");
  EXPECT_EQ(r.object, "One shot audio");
  EXPECT_EQ(r.kind, StartedSound::Kind::AtPoint);
  EXPECT_EQ(r.position, Vec3(4, 0, -2));
  EXPECT_FLOAT_EQ(r.volume, 0.8f);
  EXPECT_EQ(r.frame, 3);
  EXPECT_NEAR(r.time, 3.0 / 60, 1e-6);
  // 29 steps are 0.483 s, inside the 0.5 s clip; two more reach 0.517 s. After that the object is
  // gone and neither s nor o may be used. The last lookup is findAny, which also sees inactive
  // objects, so merely deactivating it would not pass.
  w.step(29);
  EXPECT_NE(w.engine().find("One shot audio"), nullptr);
  w.step(2);
  EXPECT_EQ(w.engine().findAny("One shot audio"), nullptr);
  EXPECT_EQ(playClipAtPoint(w.engine(), nullptr, {0, 0, 0}), nullptr);
  EXPECT_TRUE(w.logged("warning: playClipAtPoint: no clip"));
}

TEST(AudioSourceTest, PlayOnAwakeStartsWhenTheObjectBecomesActive) {
  TestWorld w;
  ASSERT_TRUE(w.loadScene("Hall", R"({"objects": [
      {"name": "Clock", "position": [1, 0, 0], "components": [
        {"type": "AudioSource", "clip": {"synth": "creak", "seconds": 1, "name": "Tick"}, "loop": true}]},
      {"name": "Ghost", "active": false, "components": [
        {"type": "AudioSource", "clip": {"synth": "sweep", "seconds": 1, "to": 200, "name": "Wail"}}]},
      {"name": "Shelf", "components": [
        {"type": "AudioSource", "clip": {"synth": "noise", "seconds": 1}, "playOnAwake": false}]}]})"));
  auto& rec = audio(w).startedSounds();
  // Only the clock starts on loading: the ghost is inactive and the shelf turns playOnAwake off.
  // The other two leave that setting out, so it is on by default.
  ASSERT_EQ(rec.size(), 1u);
  EXPECT_EQ(rec[0].clip, "Tick");
  EXPECT_EQ(rec[0].object, "Clock");
  EXPECT_EQ(rec[0].position, Vec3(1, 0, 0));
  SceneObject* ghost = w.engine().findAny("Ghost");
  ghost->setActive(true);
  EXPECT_TRUE(ghost->getComponent<AudioSource>()->isPlaying());
  ghost->setActive(false);  // deactivating stops it
  EXPECT_FALSE(ghost->getComponent<AudioSource>()->isPlaying());
  ghost->setActive(true);   // and each activation starts it again
  EXPECT_EQ(audio(w).startedCount("Wail"), 2);
  audio(w).clearStartedSounds();
  EXPECT_TRUE(audio(w).startedSounds().empty());
}

TEST(AudioSourceTest, InactiveSourcesAndMissingClipsWarnOnce) {
  TestWorld w;
  auto& clip = makeClip(w, "Knock", 1);
  Source none(w, "Empty", nullptr);
  none.s.play();
  none.s.play();
  Source off(w, "Off", &clip);
  off.o.setActive(false);
  off.s.play();
  off.s.playOneShot(&clip);
  // The whole log is compared, so a repeated warning would fail. The second play() on "Empty" adds
  // nothing, and on "Off" the one-shot stays silent because play() has already warned.
  EXPECT_EQ(w.logLines(), (std::vector<std::string>{
      "warning: AudioSource on \"Empty\": play: no clip",
      "warning: AudioSource on \"Off\": play: the source is disabled or its object inactive"}));
  EXPECT_TRUE(audio(w).startedSounds().empty());
}

// Everything the module tells the device, as lines.
struct RecordingOutput : AudioOutput {
  // Points at the test's own vector, because the module takes ownership of the output and the test
  // still has to read the lines.
  std::vector<std::string>* lines;
  explicit RecordingOutput(std::vector<std::string>* l) : lines(l) {}
  void add(std::string s) { lines->push_back(std::move(s)); }
  void start(VoiceId v, const AudioClip& c, const VoiceSettings& s, double offset) override {
    // std::to_string writes floating-point numbers with six decimals, which is why the expected
    // lines read "1.000000".
    add("start " + std::to_string(v) + " " + c.name() + " gain " + std::to_string(s.gain) + " at " +
        std::to_string(offset));
  }
  void stop(VoiceId v) override { add("stop " + std::to_string(v)); }
  void pause(VoiceId v, bool p) override { add((p ? "pause " : "resume ") + std::to_string(v)); }
  void seek(VoiceId v, double t) override { add("seek " + std::to_string(v) + " " + std::to_string(t)); }
  void setGain(VoiceId v, float g) override { add("gain " + std::to_string(v) + " " + std::to_string(g)); }
  void setPitch(VoiceId v, float p) override { add("pitch " + std::to_string(v) + " " + std::to_string(p)); }
  void setLoop(VoiceId v, bool l) override { add("loop " + std::to_string(v) + " " + (l ? "on" : "off")); }
  // Only x is written, so a move along y or z would show up as a repeated line.
  void setPosition(VoiceId v, Vec3 p, float) override { add("position " + std::to_string(v) + " x " + std::to_string(p.x)); }
  void setListener(Vec3 p, Quat) override { add("listener x " + std::to_string(p.x)); }
  void setMasterGain(float g) override { add("master " + std::to_string(g)); }
};

TEST(AudioSourceTest, TheDeviceHearsOnlyWhatChanged) {
  TestWorld w;
  std::vector<std::string> lines;
  audio(w).setOutput(std::make_unique<RecordingOutput>(&lines));
  auto& clip = makeClip(w, "Drip", 0.1f);
  auto& ears = w.object("Camera");
  w.add<AudioListener>(ears);
  Source src(w, "Tap", &clip);
  src.s.play();
  w.step();
  src.s.setVolume(0.5f);
  src.o.setPosition({2, 0, 0});
  // The four changes reach the device in the module's order, not the order they are made here:
  // master gain, then the voice's pause, gain and position.
  w.engine().audio().paused = true;
  w.engine().audio().volume = 0.25f;
  w.step();
  // Nothing has changed since the last step, so this one must add no line at all.
  w.step();
  w.engine().audio().paused = false;
  // The 0.1 s clip lasts 6 steps. One ran before the pause and these five complete it, so the stop
  // comes without any call from the test.
  w.step(5);
  EXPECT_EQ(lines, (std::vector<std::string>{
      "start 1 Drip gain 1.000000 at 0.000000", "master 1.000000", "listener x 0.000000",
      "master 0.250000", "pause 1", "gain 1 0.500000", "position 1 x 2.000000",
      "resume 1", "stop 1"}));
}

}  // namespace
}  // namespace hm
