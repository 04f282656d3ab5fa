#pragma once
// Scripted input for headless runs and tests: a JSON file that says, frame by frame,
// which fingers are on the screen and which keys are held. A recording (--record)
// is a script too, with what a replay needs to start and end like the recorded run.
//
// {
//   "seed": 7,                                   (optional; the run's random seed)
//   "scene": "Menu",                             (optional; the first scene)
//   "screen": [1280, 720],                       (optional; screen size in pixels)
//   "prefs": {"consent": 1},                     (optional; preferences at the start)
//   "endFrame": 5400,                            (optional; frames the recorded run ran)
//   "digest": "8c1f0e55d2a4b3c7",                (optional; state digest after endFrame)
//   "lastLine": "outcome=stair ...",             (optional; the automatic player's last line)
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
#include <map>
#include <optional>
#include <string>
#include <vector>
#include "platform/base/input.h"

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

  // Writes the script back as JSON: runs of identical frames become one entry, and
  // every position is written so that it reads back as the very same float.
  std::string toJson() const;
  void setSeed(std::uint64_t seed) { seed_ = seed; }

  // What a recording keeps besides the input, so a replay starts and ends alike.
  struct RunInfo {
    std::optional<std::string> scene;
    std::optional<std::pair<int, int>> screen;
    std::optional<std::map<std::string, int, std::less<>>> prefs;
    std::optional<std::int64_t> endFrame;
    std::optional<std::string> digest;  // 16 lower-case hex digits
    std::optional<std::string> lastLine;
  };
  const RunInfo& run() const { return run_; }
  RunInfo& run() { return run_; }

  // Plays a script forward in linear time: `at` must be asked for frames in
  // non-decreasing order (frame() scans from the start and suits random access).
  class Cursor {
   public:
    explicit Cursor(const InputScript& script) : script_(&script) {}
    RawInput at(std::int64_t frame);

   private:
    const InputScript* script_;
    std::size_t next_ = 0;              // first entry not yet started
    std::vector<std::size_t> active_;   // started entries still covering, in entry order
  };

 private:
  std::vector<Entry> entries_;  // sorted by `from`
  std::optional<std::uint64_t> seed_;
  RunInfo run_;
};

}  // namespace hm
