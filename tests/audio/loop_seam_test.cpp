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
                                                    {"sounds/house_heartbeat.json", false}};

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

}  // namespace
}  // namespace hm
