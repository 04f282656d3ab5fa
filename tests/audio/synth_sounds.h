#pragma once
// The shipped sound descriptions synthesised in memory for the sound tests, and the
// measures they share: a sound's loudest 400 ms, a slice of it, its onsets.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>
#include "platform/audio/audio_measure.h"
#include "platform/audio/synth.h"
#include "platform/base/text.h"

namespace hm::test {

using measure::loopSeamDipDb;
using measure::peakDb;
using measure::rmsDb;
using measure::Spectrum;
using measure::spectrum;

struct Sound {
  std::vector<float> samples;
  int rate = 0;
  double milliseconds = 0;  // to synthesise
};

// The shipped sounds, or for the report another folder of descriptions.
inline std::string soundsDir() {
  const char* other = std::getenv("HM_SOUND_REPORT");
  return other && std::filesystem::is_directory(other) ? other : std::string(HM_CONTENT_DIR) + "/sounds";
}

inline const Sound& sound(const std::string& file) {
  static std::map<std::string, Sound> made;
  auto found = made.find(file);
  if (found != made.end()) return found->second;
  std::string text, error;
  Sound s;
  if (!readFile(soundsDir() + "/" + file + ".json", text, error)) {
    ADD_FAILURE() << file << ": " << error;
  } else if (const auto start = std::chrono::steady_clock::now(); auto clip = synthesize(text, error)) {
    s = {clip->samples(), clip->sampleRate(),
         std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count()};
  } else {
    ADD_FAILURE() << file << ": " << error;
  }
  return made.emplace(file, std::move(s)).first->second;
}

// The loudest 400 ms of a sound (its short-term level), in dBFS.
inline double loudestDb(const Sound& s) {
  const std::size_t window = static_cast<std::size_t>(s.rate * 0.4), hop = window / 8;
  double best = -200;
  for (std::size_t at = 0; at < s.samples.size(); at += hop) {
    const auto from = s.samples.begin() + static_cast<long>(at);
    const auto to = s.samples.begin() + static_cast<long>(std::min(s.samples.size(), at + window));
    std::vector<float> part(from, to);
    part.resize(window, 0.0f);
    best = std::max(best, rmsDb(part));
  }
  return best;
}

inline std::vector<float> slice(const Sound& s, double from, double to) {
  const auto a = static_cast<std::size_t>(from * s.rate), b = static_cast<std::size_t>(to * s.rate);
  return {s.samples.begin() + static_cast<long>(std::min(a, s.samples.size())),
          s.samples.begin() + static_cast<long>(std::min(b, s.samples.size()))};
}

// Onsets: where the 5 ms level rises through `belowPeakDb` under the sound's loudest
// 5 ms, at least `minGap` seconds after the last one.
inline std::vector<double> onsets(const Sound& s, double belowPeakDb, double minGap) {
  const double step = 0.005;
  std::vector<double> level;
  for (double t = 0; t + step <= static_cast<double>(s.samples.size()) / s.rate; t += step)
    level.push_back(rmsDb(slice(s, t, t + step)));
  const double top = *std::max_element(level.begin(), level.end());
  std::vector<double> out;
  for (std::size_t i = 0; i < level.size(); ++i)  // (before the start: silence)
    if (level[i] >= top - belowPeakDb && (i == 0 || level[i - 1] < top - belowPeakDb) &&
        (out.empty() || i * step - out.back() >= minGap))
      out.push_back(static_cast<double>(i) * step);
  return out;
}

}  // namespace hm::test
