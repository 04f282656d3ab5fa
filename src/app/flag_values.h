#pragma once
// Numbers and sizes from the command line, read strictly: the whole text must be
// the value and within its range. Each returns nullopt with a one-line `why`
// ("--frames takes a whole number from 1 to 100000000, not '0'").
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace hm {

std::optional<std::int64_t> wholeFlag(const char* flag, const std::string& text, std::int64_t lo, std::int64_t hi,
                                      std::string& why);
std::optional<std::uint64_t> seedFlag(const char* flag, const std::string& text, std::string& why);
// A finite number of seconds, more than 0 and at most `hi`.
std::optional<double> secondsFlag(const char* flag, const std::string& text, double hi, std::string& why);
// "WxH" with both sides within kMinScreenSide..kMaxScreenSide.
std::optional<std::pair<int, int>> sizeFlag(const char* flag, const std::string& text, std::string& why);

}  // namespace hm
