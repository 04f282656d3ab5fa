#pragma once
// The debug log: plain lines as the game writes them. Engine warnings and errors
// carry a "warning: " or "error: " prefix; game lines are never decorated.
#include <string>
#include <string_view>
#include <vector>

namespace hm {

class Log {
 public:
  enum class Sink { StandardError, StandardOutput, None };

  void line(std::string_view text);     // a game line, written as it is
  void warning(std::string_view text);  // "warning: " + text
  void error(std::string_view text);    // "error: " + text

  void setSink(Sink sink) { sink_ = sink; }
  Sink sink() const { return sink_; }

  // Capture keeps every line in memory (tests read it back).
  void setCapture(bool on) { capture_ = on; }
  const std::vector<std::string>& lines() const { return lines_; }
  void clearCaptured() { lines_.clear(); }
  bool contains(std::string_view text) const;  // an exact captured line
  int count(std::string_view text) const;      // how many captured lines equal `text`
  bool containsSubstring(std::string_view part) const;

 private:
  void emit(std::string text);
  Sink sink_ = Sink::StandardError;
  bool capture_ = false;
  std::vector<std::string> lines_;
};

}  // namespace hm
