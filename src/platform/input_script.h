#pragma once
// Scripted input for headless runs and tests: a JSON file that says, frame by frame,
// which fingers are on the screen and which keys are held.
//
// {
//   "seed": 7,                                   (optional; used by replays)
//   "frames": [
//     {"frame": 10, "touches": [{"id": 0, "x": 100, "y": 200}]},
//     {"frame": 11, "until": 40, "keys": ["w", "left shift"]},
//     {"frame": 41, "touches": [{"id": 0, "x": 100, "y": 200, "canceled": true}]}
//   ]
// }
//
// Frames count from 1 (the first frame of the run). An entry covers `frame` up to
// `until` (inclusive, default `frame`); frames no entry covers have no touches and
// no keys. Entries may come in any order; where two cover the same frame, their
// touches and keys are merged.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>
#include "platform/input.h"

namespace hm {

class InputScript {
 public:
  // Parses a script; on failure returns nullopt and sets `error` to a one-line reason
  // (with the line number when the JSON parser gives one).
  static std::optional<InputScript> parse(const std::string& text, const std::string& sourceName,
                                          std::string& error);
  static std::optional<InputScript> load(const std::string& path, std::string& error);

  // The device state for frame `frame` (1-based).
  RawInput frame(std::int64_t frame) const;
  std::int64_t lastFrame() const;  // the last frame any entry covers (0 when empty)
  std::optional<std::uint64_t> seed() const { return seed_; }

  struct Entry {
    std::int64_t from = 1;
    std::int64_t until = 1;
    RawInput input;
  };
  void add(Entry entry);
  const std::vector<Entry>& entries() const { return entries_; }

  // Writes the script back as JSON (one entry per frame that has input).
  std::string toJson() const;
  void setSeed(std::uint64_t seed) { seed_ = seed; }

 private:
  std::vector<Entry> entries_;  // sorted by `from`
  std::optional<std::uint64_t> seed_;
};

}  // namespace hm
