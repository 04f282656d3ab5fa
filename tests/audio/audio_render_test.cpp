// Listening to the game through the headless render: a one-shot started on the
// player stays centred as the player walks off, a far one stays to its side; the
// quit dialog and an interstitial silence everything; the same run renders the
// same samples.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "ads/play_ads.h"
#include "platform/ads/advertising_agent.h"
#include "platform/ads/scripted_ad_provider.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_measure.h"
#include "platform/audio/audio_source.h"
#include "platform/run/audio_render.h"
#include "platform/scene/scene_manager.h"
#include "shell/vocabulary.h"
#include "support/harness.h"

namespace hm {
namespace {

using test::TestWorld;
constexpr int kRate = RunAudioRender::kSampleRate;

AudioClip& toneClip(TestWorld& w, const std::string& name, double seconds, double hz = 400) {
  std::vector<float> x(static_cast<std::size_t>(seconds * 22050));
  for (std::size_t i = 0; i < x.size(); ++i)
    x[i] = 0.5f * static_cast<float>(std::sin(6.283185307179586 * hz * static_cast<double>(i) / 22050));
  auto clip = std::make_unique<AudioClip>(1, 22050, std::move(x));
  clip->setName(name);
  return *static_cast<AudioClip*>(w.engine().assets().adopt(AudioClip::kAssetKind, "test:" + name, std::move(clip)));
}

// A world whose sound is rendered as it steps.
struct Heard {
  TestWorld w;
  RunAudioRender render;
  explicit Heard(EngineOptions options = {}) : w(std::move(options)) {
    std::string error;
    EXPECT_TRUE(render.open(w.engine(), "", error)) << error;
  }
  void step(int frames = 1) {
    std::string error;
    for (int i = 0; i < frames; ++i) {
      w.step();
      ASSERT_TRUE(render.frame(test::kFrame, error)) << error;
    }
  }
  std::size_t mark() const { return render.samples().size(); }
  // The last `seconds` rendered.
  std::span<const float> last(double seconds) const {
    const auto& s = render.samples();
    const std::size_t n = std::min(s.size(), 2 * static_cast<std::size_t>(seconds * kRate));
    return std::span<const float>(s).last(n);
  }
  static double leftOverRightDb(std::span<const float> stereo) {
    return measure::rmsDb(measure::channel(stereo, 2, 0)) - measure::rmsDb(measure::channel(stereo, 2, 1));
  }
};

TEST(AudioRenderTest, AOneShotStartedOnThePlayerStaysCentredAsThePlayerWalksOff) {
  struct Case {
    const char* name;
    Vec3 walk;     // where the player goes, from where the sound started
    bool atPoint;  // playClipAtPoint instead of the source's playOneShot
  };
  for (Case c : {Case{"a step right", {1, 0, 0}, false}, Case{"two steps right", {2, 0, 0}, false},
                 Case{"two steps back left", {-1.4f, 0, -1.4f}, false}, Case{"clip at a point", {2, 0, 0}, true}}) {
    Heard h;
    SceneObject& player = h.w.object("Player");
    h.w.add<AudioListener>(player);
    SceneObject& door = h.w.object("Door");
    auto& source = h.w.add<AudioSource>(door);
    source.spatialBlend = 1;
    source.playOnAwake = false;
    AudioClip& creak = toneClip(h.w, "Creak", 2);
    h.step();
    if (c.atPoint)
      playClipAtPoint(h.w.engine(), &creak, door.position());
    else
      source.playOneShot(&creak);
    for (int f = 1; f <= 30; ++f) {  // half a second's walk
      player.setPosition(c.walk * (static_cast<float>(f) / 30));
      h.step();
    }
    h.step(12);
    EXPECT_LT(std::abs(Heard::leftOverRightDb(h.last(0.2))), 3.0) << c.name;
  }
  // A one-shot well off to one side is still heard from that side.
  Heard far;
  far.w.add<AudioListener>(far.w.object("Player"));
  SceneObject& radio = far.w.object("Radio");
  radio.setPosition({-10, 0, 0});
  auto& source = far.w.add<AudioSource>(radio);
  source.spatialBlend = 1;
  source.playOnAwake = false;
  AudioClip& clip = toneClip(far.w, "Static", 1);
  far.step();
  source.playOneShot(&clip);
  far.step(20);
  EXPECT_GT(Heard::leftOverRightDb(far.last(0.2)), 15.0);
}

// A looping tone that sounds until something pauses everything.
struct Humming : Heard {
  AudioSource* hum = nullptr;
  Humming() {
    SceneObject& o = w.object("Hum");
    hum = &w.add<AudioSource>(o);
    hum->playOnAwake = false;
    hum->loop = true;
    hum->clip = &toneClip(w, "Hum", 1, 220);
    hum->play();
  }
};

TEST(AudioRenderTest, TheQuitDialogAndAnInterstitialSilenceEverything) {
  {  // the quit dialog of the real play scene, over its ambience
    Heard h(test::shippedContent());
    ASSERT_EQ(h.w.loadListed(vocab::scene::scene1), "");
    h.step(60);
    ASSERT_GT(measure::rmsDb(h.last(0.5)), -60);
    h.w.holdKey(Key::Escape);
    h.step();
    h.w.releaseKey(Key::Escape);
    h.step(2);
    const std::size_t from = h.mark();
    h.step(60);
    EXPECT_EQ(measure::peakDb(std::span<const float>(h.render.samples()).subspan(from)), measure::kSilentDb);
  }
  {  // the interstitial at the end of a run
    Humming h;
    ScriptedAdProvider& ads = useScriptedAds(h.w.engine());
    ads.loadAnswer = ScriptedAdProvider::LoadAnswer::Ready;
    h.w.engine().scenes().addSource(vocab::scene::menu, R"({"objects": [{"name": "MenuRoot"}]})");
    SceneObject& black = h.w.object("BlackScreen");
    black.setActive(false);
    auto& play = h.w.add<PlayAds>(h.w.object("GameController"));
    play.blackScreen = &black;
    h.step();
    play.toMainMenu();
    h.step(60);  // the black screen: the game still sounds
    EXPECT_GT(measure::rmsDb(h.last(0.5)), -30);
    h.step(70);
    ASSERT_EQ(ads.shows, 1);
    h.step(2);
    const std::size_t from = h.mark();
    h.step(120);
    EXPECT_EQ(measure::peakDb(std::span<const float>(h.render.samples()).subspan(from)), measure::kSilentDb);
  }
}

// The momentary loudness (400 ms, LUFS) of stereo samples every 100 ms, sorted.
std::vector<double> momentary(std::span<const float> stereo) {
  const std::size_t window = 2 * static_cast<std::size_t>(0.4 * kRate), hop = window / 4;
  std::vector<double> out;
  for (std::size_t at = 0; at + window <= stereo.size(); at += hop)
    out.push_back(measure::integratedLoudness(stereo.subspan(at, window), 2, kRate));
  std::sort(out.begin(), out.end());
  return out;
}
double loudestMomentary(std::span<const float> stereo) { return momentary(stereo).back(); }

// The house as the player hears it: its bed at the scene's own volumes, and one-shots
// started on the player the way the game starts them (the ghost's sting is started on
// him too). The sting is the loudest; doors, pick-ups and scares stand clearly over
// the bed.
TEST(AudioRenderTest, InTheHouseTheStingIsLoudestAndOneShotsStandOverTheBed) {
  Heard h(test::shippedContent());
  ASSERT_EQ(h.w.loadListed(vocab::scene::scene1), "");
  h.step(360);  // past the front door shutting behind the player
  const std::vector<double> levels = momentary(h.last(4.0));
  const double bed = levels[levels.size() / 2];  // its typical level: the wind, the heart
  EXPECT_GT(bed, -30) << "the house has a bed";
  const SceneObject* player = h.w.engine().find("Player");
  ASSERT_TRUE(player);
  const auto heard = [&](const std::string& file) {
    std::string error;
    AudioClip* clip = h.w.engine().assets().load<AudioClip>("sounds/" + file + ".json", error);
    EXPECT_TRUE(clip) << error;
    if (!clip) return measure::kSilentDb;
    const std::size_t from = h.mark();
    playClipAtPoint(h.w.engine(), clip, player->position());
    h.step(static_cast<int>((clip->length() + 0.5) * 60));
    return loudestMomentary(std::span<const float>(h.render.samples()).subspan(from));
  };
  const double sting = heard("house_ghost_sighted");
  for (const char* file : {"play_door_open", "play_door_close", "play_drawer_open", "play_pick_key", "play_pick_teddy",
                           "scare_scream", "scare_face", "scare_door_slam", "scare_bookcase_fall", "scare_creak_2"}) {
    SCOPED_TRACE(file);
    const double level = heard(file);
    EXPECT_LT(level, sting - 1);
    EXPECT_GT(level, bed + 6);
  }
}

TEST(AudioRenderTest, TheSameRunRendersTheSameSamples) {
  auto run = [] {
    Heard h;
    SceneObject& player = h.w.object("Player");
    h.w.add<AudioListener>(player);
    auto& steps = h.w.add<AudioSource>(h.w.object("Steps"));
    steps.spatialBlend = 1;
    steps.playOnAwake = false;
    AudioClip& knock = toneClip(h.w, "Knock", 0.3, 150);
    for (int f = 0; f < 90; ++f) {
      if (f % 20 == 0) steps.playOneShot(&knock, 0.5f + 0.01f * static_cast<float>(f));
      player.setPosition({0.05f * static_cast<float>(f), 0, 0});
      player.setRotation(fromEuler({0, f * 2.0f, 0}));
      h.step();
    }
    return h.render.samples();
  };
  const std::vector<float> a = run(), b = run();
  ASSERT_EQ(a.size(), 2u * 90 * 800);  // 800 samples a frame, no drift
  EXPECT_GT(measure::peakDb(a), -20);
  EXPECT_TRUE(a == b);
}

}  // namespace
}  // namespace hm
