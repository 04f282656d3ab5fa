// The house's scare sounds, synthesised from the shipped descriptions and measured
// by family: jolts that hit at once, screech between 1 and 4 kHz and hang on;
// falling and slamming things that strike hard and low; timber that groans in the
// hinge band; small creatures that click high and sparse; voices at a child's pitch.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <span>
#include <string>
#include <vector>
#include "synth_sounds.h"

namespace hm::test {
namespace {

double seconds(const Sound& s) { return static_cast<double>(s.samples.size()) / s.rate; }

// The 1 ms levels of a slice, sorted: how sparse (clicky) a sound is shows as the
// gap between its loud and its typical milliseconds.
double sparsenessDb(const std::vector<float>& x, int rate) {
  const std::size_t w = static_cast<std::size_t>(rate / 1000);
  std::vector<double> levels;
  for (std::size_t at = 0; at + w <= x.size(); at += w)
    levels.push_back(rmsDb(std::span<const float>(x).subspan(at, w)));
  std::sort(levels.begin(), levels.end());
  return levels[levels.size() * 9 / 10] - levels[levels.size() / 2];
}

// Times where the 5 ms level jumps by 6 dB or more over the 10 ms before, at least
// 30 ms apart: things landing, even while something else still rings.
std::vector<double> knocks(const Sound& s, double from) {
  std::vector<double> out;
  for (double t = from; t + 0.005 <= seconds(s); t += 0.005)
    if (rmsDb(slice(s, t, t + 0.005)) > rmsDb(slice(s, t - 0.01, t)) + 6 && (out.empty() || t - out.back() >= 0.03))
      out.push_back(t);
  return out;
}

TEST(ScareSounds, JoltsHitScreechAndHangOn) {
  struct Case {
    const char* file;
    double hitAt;  // s
  };
  for (const Case& c : {Case{"scare_scream", 0}, Case{"scare_face", 0}, Case{"scare_face_see", 0},
                        Case{"scare_in_door", 0}, Case{"scare_tv_face", 0}, Case{"scare_face_screen", 0},
                        Case{"scare_ghost_spawn", 1.15}}) {
    SCOPED_TRACE(c.file);
    const Sound& s = sound(c.file);
    // Sudden: the hit's first 50 ms stand well over what came just before it (or silence).
    const double hit = rmsDb(slice(s, c.hitAt, c.hitAt + 0.05));
    if (c.hitAt > 0) {
      EXPECT_GT(hit, rmsDb(slice(s, c.hitAt - 0.3, c.hitAt - 0.2)) + 6);
    }
    // Both a sub boom and a broadband crack in it.
    const Spectrum jolt = spectrum(slice(s, c.hitAt, c.hitAt + 0.15), s.rate);
    EXPECT_GT(jolt.share(20, 120), 0.1) << "a sub boom";
    EXPECT_GT(jolt.share(4000, 20000), 0.01) << "a crack";
    // The screech: most of what follows lies between 1 and 4 kHz.
    EXPECT_GT(spectrum(slice(s, c.hitAt + 0.2, c.hitAt + 0.9), s.rate).share(1000, 4000), 0.3);
    // The tail: still there near the end, under 40 dB below the hit.
    EXPECT_GT(rmsDb(slice(s, seconds(s) - 0.6, seconds(s) - 0.3)), hit - 40);
    EXPECT_LE(seconds(s), 3.2);
  }
  // The screams are a throat, not a tone: rough, yet with a pitch of a woman's scream.
  for (const char* file : {"scare_scream", "scare_face"}) {
    SCOPED_TRACE(file);
    const Sound& s = sound(file);
    const measure::Pitch p = measure::pitch(slice(s, 0.35, 0.5), s.rate, 400, 1500);
    EXPECT_GT(p.hz, 600);
    EXPECT_LT(p.hz, 1300);
    EXPECT_GT(p.clarity, 0.3);
  }
}

TEST(ScareSounds, FallsAndSlamsStrikeHardAndLow) {
  struct Case {
    const char* file;
    double impactAt;   // s
    double lowShare;   // of the 0.3 s after the impact below 300 Hz, at least
    int piecesAfter;   // onsets of pieces landing after it, at least
  };
  for (const Case& c : {Case{"scare_door_slam", 0.22, 0.35, 0}, Case{"scare_door_closed", 1.3, 0.3, 2},
                        Case{"scare_bookcase_fall", 1.0, 0.4, 4}, Case{"scare_painting_fall", 0.4, 0.1, 1}}) {
    SCOPED_TRACE(c.file);
    const Sound& s = sound(c.file);
    // The impact is the loudest moment, 15 dB or more over what led up to it.
    const double at = rmsDb(slice(s, c.impactAt, c.impactAt + 0.03));
    EXPECT_GT(at, rmsDb(slice(s, c.impactAt - 0.12, c.impactAt - 0.02)) + 12);
    EXPECT_GE(at, loudestDb(s) - 3);
    EXPECT_GT(spectrum(slice(s, c.impactAt, c.impactAt + 0.3), s.rate).share(20, 300), c.lowShare);
    EXPECT_GE(knocks(s, c.impactAt + 0.04).size(), static_cast<std::size_t>(c.piecesAfter));
  }
  // Before the crash the bookcase groans as it tips; the painting's glass rings high.
  EXPECT_GT(spectrum(slice(sound("scare_bookcase_fall"), 0.1, 0.7), 22050).share(150, 900), 0.4);
  EXPECT_GT(spectrum(slice(sound("scare_painting_fall"), 0.42, 0.7), 22050).share(2500, 11025), 0.15);
}

TEST(ScareSounds, TheHouseCreaksInThreeWays) {
  std::vector<double> centroids, lengths;
  for (const char* file : {"scare_creak_1", "scare_creak_2", "scare_creak_3"}) {
    SCOPED_TRACE(file);
    const Sound& s = sound(file);
    const Spectrum sp = spectrum(s.samples, s.rate);
    EXPECT_GE(sp.centroid(), 150);
    EXPECT_LE(sp.centroid(), 900);
    EXPECT_GT(sp.share(600, 4000), 0.05) << "a groan with harmonics, not a hum";
    EXPECT_LT(sp.share(20, 80), 0.3);
    centroids.push_back(sp.centroid());
    lengths.push_back(seconds(s));
  }
  for (std::size_t a = 0; a < 3; ++a)
    for (std::size_t b = a + 1; b < 3; ++b)
      EXPECT_TRUE(std::abs(std::log(centroids[a] / centroids[b])) > 0.1 || std::abs(lengths[a] - lengths[b]) > 0.2)
          << a + 1 << " and " << b + 1 << " sound alike";
  // The beam works in stops and starts: three groans.
  EXPECT_GE(onsets(sound("scare_creak_2"), 20, 0.3).size(), 3u);
}

TEST(ScareSounds, SmallCreaturesClickHighAndSparse) {
  for (const char* file : {"scare_cockroaches", "scare_spider"}) {
    SCOPED_TRACE(file);
    const Sound& s = sound(file);
    EXPECT_GT(spectrum(s.samples, s.rate).share(1500, 20000), 0.6) << "small hard feet ring high";
    EXPECT_GT(sparsenessDb(slice(s, 0.1, 0.6), s.rate), 6) << "clicks, not a hiss";
  }
  // The spider ends on a hiss of bristles: steady noise, not clicks.
  const Sound& spider = sound("scare_spider");
  EXPECT_LT(sparsenessDb(slice(spider, 1.7, 2.0), spider.rate), sparsenessDb(slice(spider, 0.1, 0.6), spider.rate));
}

TEST(ScareSounds, ChildrenAreHeardAtAChildsPitch) {
  // The baby's giggles: ten syllables in two runs, each "ha" pitched like a baby.
  const Sound& baby = sound("scare_baby_laugh");
  EXPECT_GE(onsets(baby, 15, 0.1).size(), 8u);
  const measure::Pitch ha = measure::pitch(slice(baby, 0.07, 0.14), baby.rate, 300, 1000);
  EXPECT_GT(ha.hz, 380);
  EXPECT_LT(ha.hz, 560);
  EXPECT_GT(ha.clarity, 0.4);
  // The girl: the rope groans low before she whimpers, high and trembling.
  const Sound& girl = sound("scare_girl");
  EXPECT_GT(spectrum(slice(girl, 0, 0.5), girl.rate).share(60, 900), 0.6);
  const measure::Pitch sob = measure::pitch(slice(girl, 1.3, 1.5), girl.rate, 200, 1000);
  EXPECT_GT(sob.hz, 280);
  EXPECT_LT(sob.hz, 450);
}

TEST(ScareSounds, LightsFlickerAndClick) {
  // The bulb buzzes at the mains' 100 Hz with harmonics a phone plays, cutting out.
  const Sound& flicker = sound("scare_flicker");
  const Spectrum buzz = spectrum(slice(flicker, 0.27, 0.47), flicker.rate);
  EXPECT_GT(buzz.share(90, 110) , 0.05);
  EXPECT_GT(buzz.share(300, 20000), 0.3);
  EXPECT_LT(rmsDb(slice(flicker, 0.13, 0.16)), rmsDb(slice(flicker, 0.3, 0.33)) - 20) << "the light cuts out";
  // The switch is a click: done in a tenth of a second, bright.
  const Sound& sw = sound("scare_light_switch");
  EXPECT_LT(rmsDb(slice(sw, 0.12, 0.2)), rmsDb(slice(sw, 0, 0.02)) - 30);
  EXPECT_GT(spectrum(sw.samples, sw.rate).share(1500, 20000), 0.5);
}

}  // namespace
}  // namespace hm::test
