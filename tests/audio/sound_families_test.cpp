// The house's sounds, synthesised from the shipped descriptions and measured: each
// family sits where it should in frequency, levels keep their order (the sting over
// doors and pick-ups over the bed, shutting no louder than opening), the beds loop
// without a dip, and footstep variants really differ.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>
#include <nlohmann/json.hpp>
#include "platform/scene/json_read.h"
#include "synth_sounds.h"

namespace hm::test {
namespace {

const std::vector<std::string> kOpenings = {"play_door_open", "play_steel_open", "play_desk_open", "play_kitchen_open",
                                            "play_medicine_open", "play_pedestal_open", "play_drawer_open",
                                            "play_bench_open", "scen1_wardrobe_open"};
const std::vector<std::string> kBeds = {"house_ambience", "menu_music", "play_screen_sound"};
const std::vector<std::string> kOneShots = {"play_door_open", "play_door_close", "play_door_locked",
                                            "play_door_unlocked", "play_steel_open", "play_steel_locked",
                                            "play_pick_key", "play_pick_potion", "play_pick_fuse",
                                            "play_pick_photo", "play_pick_teddy", "play_death", "play_fall_stair",
                                            "play_start_door", "play_screen_sound", "scen1_roar", "scen1_roar2",
                                            "scen1_door_smash", "scen1_wardrobe_open", "scen1_wardrobe_close",
                                            "scen1_made_it", "scen1_machine_gun", "scare_in_door", "scare_scream",
                                            "scare_walk", "scare_face_see", "scare_tavla_head", "scare_door_slam",
                                            "scare_face_screen", "scare_stand", "scare_face", "scare_tv_face",
                                            "scare_creak_1", "scare_creak_2", "scare_creak_3", "scare_cockroaches",
                                            "scare_girl", "scare_baby_laugh", "scare_ghost_spawn",
                                            "scare_door_closed", "scare_bookcase_fall", "scare_painting_fall",
                                            "scare_spider"};
// Clicks too short to fill 400 ms: their loudest 50 ms stands over the bed instead.
const std::vector<std::string> kClicks = {"scare_light_switch", "scare_flicker"};
// The volume the house's ambience plays at: its source's in the shipped house, in dB.
double ambienceSourceDb() {
  std::string text, error;
  EXPECT_TRUE(readFile(std::string(HM_CONTENT_DIR) + "/scenes/Scene1.json", text, error)) << error;
  const auto scene = jsonread::parse(text);
  for (const auto& o : scene["objects"])
    if (o.value("name", "") == "HouseAmbience")
      for (const auto& c : o["components"])
        if (c.value("type", "") == "AudioSource") return 20 * std::log10(c.value("volume", 1.0));
  ADD_FAILURE() << "no HouseAmbience source in the house";
  return 0;
}

TEST(SoundFamilies, HingesGroanInTheirBandWithHarmonics) {
  for (const std::string& file : kOpenings) {
    SCOPED_TRACE(file);
    const Spectrum sp = spectrum(sound(file).samples, sound(file).rate);
    EXPECT_GE(sp.centroid(), 150);
    EXPECT_LE(sp.centroid(), 900);
    // Not a pure tone: the groan has energy in harmonics above its fundamental band.
    EXPECT_GT(sp.share(600, 4000), 0.08);
  }
}

TEST(SoundFamilies, BedsCarryEnergyAPhoneCanPlayAndLoopWithoutADip) {
  for (const std::string& file : kBeds) {
    SCOPED_TRACE(file);
    const Sound& s = sound(file);
    EXPECT_GE(spectrum(s.samples, s.rate).share(300, 20000), 0.2);
    EXPECT_LE(loopSeamDipDb(s.samples, s.rate), 3.0);
  }
}

TEST(SoundFamilies, LevelsKeepTheirOrder) {
  const double sting = loudestDb(sound("house_ghost_sighted"));
  const double bed = loudestDb(sound("house_ambience")) + ambienceSourceDb();
  for (const std::string& file : kOneShots) {
    SCOPED_TRACE(file);
    EXPECT_LT(loudestDb(sound(file)), sting - 1.5) << "the sting stands over every one-shot";
    EXPECT_GT(loudestDb(sound(file)), bed + 6) << "a one-shot stands clearly over the bed";
  }
  for (const std::string& file : kClicks) {
    SCOPED_TRACE(file);
    const Sound& s = sound(file);
    double loudest = -200;
    for (double t = 0; t + 0.05 <= static_cast<double>(s.samples.size()) / s.rate; t += 0.01)
      loudest = std::max(loudest, rmsDb(slice(s, t, t + 0.05)));
    EXPECT_GT(loudest, bed + 6);
    EXPECT_LT(loudestDb(s), sting);
  }
  for (const char* file : {"house_ghost_sighted", "house_ambience", "menu_music", "play_death"}) {
    EXPECT_LE(peakDb(sound(file).samples), -0.99) << file;
  }
}

TEST(SoundFamilies, ShuttingIsNoLouderThanOpening) {
  for (const char* name :
       {"play_door", "play_desk", "play_kitchen", "play_medicine", "play_pedestal", "play_drawer", "scen1_wardrobe"}) {
    SCOPED_TRACE(name);
    EXPECT_LE(loudestDb(sound(std::string(name) + "_close")), loudestDb(sound(std::string(name) + "_open")));
  }
}

TEST(SoundFamilies, StingHitsScreechesAndHangsOn) {
  const Sound& s = sound("house_ghost_sighted");
  // The hit: loud at once, with both a sub boom and broadband crack in its first 150 ms.
  EXPECT_GT(rmsDb(slice(s, 0, 0.05)), rmsDb(slice(s, 1.5, 1.55)) + 6);
  const Spectrum hit = spectrum(slice(s, 0, 0.15), s.rate);
  EXPECT_GT(hit.share(20, 100), 0.15);
  EXPECT_GT(hit.share(4000, 20000), 0.01);
  // The screech: most of what is heard between 0.3 and 1 s lies in 1-4 kHz.
  EXPECT_GT(spectrum(slice(s, 0.3, 1.0), s.rate).share(1000, 4000), 0.3);
  // The tail: still audible after two seconds, ended by three.
  EXPECT_GT(rmsDb(slice(s, 2.0, 2.4)), rmsDb(slice(s, 0, 0.4)) - 40);
  EXPECT_LE(s.samples.size(), static_cast<std::size_t>(3.2 * s.rate));
}

TEST(SoundFamilies, FootstepVariantsDiffer) {
  for (const auto& [floor, count] : std::vector<std::pair<std::string, int>>{
           {"step_wood", 8}, {"step_carpet", 6}, {"step_concrete", 6}, {"step_stairs", 7}, {"scen1_monster_step", 4}}) {
    SCOPED_TRACE(floor);
    std::vector<double> levels, centroids;
    for (int i = 1; i <= count; ++i) {
      const Sound& s = sound(floor + "_" + std::to_string(i));
      levels.push_back(peakDb(s.samples));
      centroids.push_back(spectrum(s.samples, s.rate).centroid());
    }
    EXPECT_FALSE(std::filesystem::exists(std::string(HM_CONTENT_DIR) + "/sounds/" + floor + "_" +
                                         std::to_string(count + 1) + ".json"));
    const auto [lo, hi] = std::minmax_element(levels.begin(), levels.end());
    EXPECT_GT(*hi - *lo, 1.0) << "levels vary";
    const auto [clo, chi] = std::minmax_element(centroids.begin(), centroids.end());
    EXPECT_GT(*chi / *clo, 1.05) << "pitches vary";
  }
}

TEST(SoundFamilies, FootstepIsAHeelThenAToe) {
  // Two onsets: the heel, then a quieter toe 70-110 ms later.
  const Sound& s = sound("step_wood_1");
  const auto level = [&](double t) { return rmsDb(slice(s, t, t + 0.01)); };
  double toe = -200, toeAt = 0;
  for (double t = 0.06; t < 0.13; t += 0.005)
    if (level(t) - level(t - 0.015) > 3 && level(t) > toe) toe = level(t), toeAt = t;
  EXPECT_GT(toeAt, 0.06) << "no second onset";
  EXPECT_LT(toe, level(0));
}

TEST(SoundFamilies, TheHuntersSoundsCarryTheirCharacter) {
  // Roars: a low rough voice with a rasp over it, long enough to fill a hunt's start;
  // the attack's roar is the higher, shrieking one.
  for (const char* file : {"scen1_roar", "scen1_roar2"}) {
    SCOPED_TRACE(file);
    const Sound& s = sound(file);
    const Spectrum sp = spectrum(s.samples, s.rate);
    EXPECT_GT(sp.share(70, 400), 0.15) << "a low voice";
    EXPECT_GT(sp.share(1000, 5000), 0.1) << "a rasp";
    EXPECT_GE(s.samples.size(), static_cast<std::size_t>(1.5 * s.rate));
  }
  EXPECT_GT(spectrum(sound("scen1_roar2").samples, sound("scen1_roar2").rate).centroid(),
            1.2 * spectrum(sound("scen1_roar").samples, sound("scen1_roar").rate).centroid());

  // The door smash: the blow at once, splinters over it, then pieces falling.
  const Sound& smash = sound("scen1_door_smash");
  EXPECT_GT(rmsDb(slice(smash, 0, 0.05)), rmsDb(slice(smash, 1.2, 1.25)) + 10);
  EXPECT_GT(spectrum(slice(smash, 0, 0.4), smash.rate).share(2000, 8000), 0.08) << "splinters";
  EXPECT_FALSE(onsets(smash, 30, 0.08).empty());
  const auto falls = onsets(smash, 30, 0.08);
  EXPECT_GE(std::count_if(falls.begin(), falls.end(), [](double t) { return t > 0.5; }), 3) << "pieces falling";

  // Rhythms: the gun fires 12.5 shots a second; the hunter's steps come faster when it hunts.
  EXPECT_EQ(onsets(sound("scen1_machine_gun"), 12, 0.04).size(), 10u);
  const auto pace = [&](const char* file) {
    const Sound& s = sound(file);
    return static_cast<double>(onsets(s, 12, 0.25).size()) / (static_cast<double>(s.samples.size()) / s.rate);
  };
  EXPECT_NEAR(pace("scen1_monster_walk"), 1 / 0.52, 0.1);
  EXPECT_NEAR(pace("scen1_monster_hunt"), 1 / 0.42, 0.12);
}

// Prints every sound's figures (HM_SOUND_REPORT=1, or =folder for other descriptions): the table in the sound notes.
TEST(SoundFamilies, Report) {
  if (!std::getenv("HM_SOUND_REPORT")) GTEST_SKIP() << "set HM_SOUND_REPORT=1 to print the figures";
  std::vector<std::string> files;
  for (const auto& e : std::filesystem::directory_iterator(soundsDir()))
    files.push_back(e.path().stem().string());
  std::sort(files.begin(), files.end());
  std::printf("%-24s %6s %7s %7s %7s %7s %7s %7s %6s\n", "sound", "sec", "peak", "rms", "loud", "centr", ">300Hz",
              "seam", "ms");
  for (const std::string& f : files) {
    const Sound& s = sound(f);
    const Spectrum sp = spectrum(s.samples, s.rate);
    std::printf("%-24s %6.2f %7.1f %7.1f %7.1f %7.0f %6.0f%% %7.1f %6.0f\n", f.c_str(),
                static_cast<double>(s.samples.size()) / s.rate, peakDb(s.samples), rmsDb(s.samples), loudestDb(s),
                sp.centroid(), 100 * sp.share(300, 20000), loopSeamDipDb(s.samples, s.rate), s.milliseconds);
  }
}

}  // namespace
}  // namespace hm::test
