// The game's looping sounds close their loops without a dip: rendered through the
// mixer across the loop point, the level there stays within 3 dB of the level
// around it (a pulse such as the heartbeat excepted). The table is checked against the shipped scenes, so a new loop in a
// scene needs a line here.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include "platform/audio/audio_measure.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/software_mixer.h"
#include "platform/scene/scene_manager.h"
#include "support/harness.h"

namespace hm {
namespace {

using test::TestWorld;

// Looping sounds, and whether they must hold their level through the loop point
// (a heartbeat is silent between beats by nature).
const std::map<std::string, bool> kLoopingSounds = {{"sounds/house_ambience.json", true},
                                                    {"sounds/menu_music.json", true},
                                                    {"sounds/play_screen_sound.json", true},
                                                    {"sounds/house_heartbeat.json", false},
                                                    {"sounds/scen1_chase.json", false},
                                                    {"sounds/scen1_breath_walk.json", false},
                                                    {"sounds/scen1_breath_hunt.json", false},
                                                    {"sounds/scen1_monster_walk.json", false},
                                                    {"sounds/scen1_monster_hunt.json", false},
                                                    {"sounds/scen1_machine_gun.json", false}};

// Loops with a beat (drums, steps, breaths, shots), and the beat's length. Their level
// falls between beats by nature; at the loop point it must fall no deeper than in
// the beat before it (a seam that cuts a gap into the pattern is heard).
const std::map<std::string, double> kPulsedLoops = {
    {"sounds/scen1_chase.json", 2.0},        {"sounds/scen1_breath_walk.json", 4.0},
    {"sounds/scen1_breath_hunt.json", 4.0 / 3}, {"sounds/scen1_monster_walk.json", 0.52},
    {"sounds/scen1_monster_hunt.json", 0.42}, {"sounds/scen1_machine_gun.json", 0.08},
    {"sounds/house_heartbeat.json", 1.0}};

TEST(LoopSeamTest, EveryLoopingSoundLoopsWithoutADip) {
  TestWorld w(test::shippedContent());
  std::string error;
  ASSERT_TRUE(w.engine().scenes().loadSceneList(error)) << error;
  std::set<std::string> names;
  for (const auto& [source, steady] : kLoopingSounds) {
    AudioClip* clip = w.engine().assets().load<AudioClip>(source, error);
    ASSERT_TRUE(clip) << source << ": " << error;
    names.insert(clip->name());
    if (!steady) continue;
    SoftwareMixer mixer(clip->sampleRate());
    VoiceSettings looping;
    looping.loop = true;
    constexpr double kLead = 0.5;  // seconds before the loop point
    mixer.start(1, *clip, looping, clip->length() - kLead);
    std::vector<float> out(2 * static_cast<std::size_t>(2 * kLead * clip->sampleRate()));
    mixer.render(out.data(), out.size() / 2);
    const auto heard = measure::mono(out, 2);
    const double dip = measure::dipDb(heard, clip->sampleRate(), static_cast<std::size_t>(kLead * clip->sampleRate()));
    EXPECT_LE(dip, 3.0) << source << " dips by " << dip << " dB at its loop point";
  }
  for (const std::string& scene : {"Menu", "Scene1"}) {
    ASSERT_EQ(w.loadListed(scene), "");
    for (AudioSource* s : w.engine().findComponents<AudioSource>())
      if (s->loop && s->clip) EXPECT_TRUE(names.count(s->clip->name())) << scene << ": " << s->clip->name() << " loops";
  }
}

TEST(LoopSeamTest, PulsedLoopsFallNoDeeperAtTheSeamThanBetweenTheirBeats) {
  TestWorld w(test::shippedContent());
  for (const auto& [source, beat] : kPulsedLoops) {
    std::string error;
    AudioClip* clip = w.engine().assets().load<AudioClip>(source, error);
    ASSERT_TRUE(clip) << source << ": " << error;
    const int rate = clip->sampleRate();
    SoftwareMixer mixer(rate);
    VoiceSettings looping;
    looping.loop = true;
    const double lead = beat + 0.3;  // seconds before the loop point
    mixer.start(1, *clip, looping, clip->length() - lead);
    std::vector<float> out(2 * static_cast<std::size_t>((lead + 0.2) * rate));
    mixer.render(out.data(), out.size() / 2);
    const auto heard = measure::mono(out, 2);
    // The quietest 20 ms (in 2 ms steps) whose centre lies in [from, to) seconds.
    const auto quietest = [&](double from, double to) {
      double least = 0;
      for (double t = from; t < to; t += 0.002) {
        const auto a = static_cast<std::size_t>((t - 0.01) * rate);
        const std::span<const float> window(heard.data() + a, static_cast<std::size_t>(0.02 * rate));
        least = std::min(least, measure::rmsDb(window));
      }
      return least;
    };
    const double atSeam = quietest(lead - 0.1, lead + 0.1), inBeat = quietest(0.05, 0.05 + beat);
    // (Below -90 dB is silence, however deep.)
    EXPECT_GE(std::max(atSeam, -90.0), std::max(inBeat, -90.0) - 1.5)
        << source << ": " << atSeam << " dB at the loop point, " << inBeat << " dB at the quietest of a beat";
  }
}

}  // namespace
}  // namespace hm
