#include "platform/base/log.h"

#include <algorithm>
#include <cstdio>

namespace hm {

void Log::line(std::string_view text) { emit(std::string(text)); }
void Log::warning(std::string_view text) { emit("warning: " + std::string(text)); }
void Log::error(std::string_view text) { emit("error: " + std::string(text)); }

bool Log::contains(std::string_view text) const {
  return std::find(lines_.begin(), lines_.end(), text) != lines_.end();
}

int Log::count(std::string_view text) const {
  return static_cast<int>(std::count(lines_.begin(), lines_.end(), text));
}

bool Log::containsSubstring(std::string_view part) const {
  return std::any_of(lines_.begin(), lines_.end(),
                     [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

void Log::emit(std::string text) {
  if (sink_ != Sink::None) {
    // One write per line so lines from both streams never tear; stdout is buffered,
    // so flush it to keep its lines in order with stderr's.
    std::FILE* out = sink_ == Sink::StandardOutput ? stdout : stderr;
    std::string withNewline = text + '\n';
    std::fwrite(withNewline.data(), 1, withNewline.size(), out);
    std::fflush(out);
  }
  if (capture_) lines_.push_back(std::move(text));
}

}  // namespace hm
