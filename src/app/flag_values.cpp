/*
 * Turns command-line text into range-checked values and reports bad text through an empty
 * optional. One template reads the integers; the public readers add their limits and build the
 * refusal message. `why` is written only on refusal, so a caller must look at the returned
 * optional first.
 */
#include "app/flag_values.h"

#include <charconv>
#include <cmath>
#include <limits>
#include "platform/run/run_limits.h"

namespace hm {

namespace {

// The whole of `text` as a T, in base 10; no sign for unsigned types, no spaces.
template <class T>
std::optional<T> whole(const std::string& text) {
  T value{};
  const char* end = text.data() + text.size();
  auto [stop, ec] = std::from_chars(text.data(), end, value);
  // from_chars stops at the first character that does not fit: "12a" gives 12 with `stop` at the
  // 'a', which is not the end, so it is refused. A number too large for T arrives as an error
  // code, not as a wrapped value.
  if (ec != std::errc() || stop != end || text.empty()) return std::nullopt;
  return value;
}

}  // namespace

std::optional<std::int64_t> wholeFlag(const char* flag, const std::string& text, std::int64_t lo, std::int64_t hi,
                                      std::string& why) {
  const std::optional<std::int64_t> v = whole<std::int64_t>(text);
  if (v && *v >= lo && *v <= hi) return v;
  why = std::string(flag) + " takes a whole number from " + std::to_string(lo) + " to " + std::to_string(hi) +
        ", not '" + text + "'";
  return std::nullopt;
}

std::optional<std::uint64_t> seedFlag(const char* flag, const std::string& text, std::string& why) {
  // This tests whether a value is present, not the value, so seed 0 is accepted.
  if (std::optional<std::uint64_t> v = whole<std::uint64_t>(text)) return v;
  why = std::string(flag) + " takes a whole number from 0 to " +
        std::to_string(std::numeric_limits<std::uint64_t>::max()) + ", not '" + text + "'";
  return std::nullopt;
}

std::optional<double> secondsFlag(const char* flag, const std::string& text, double hi, std::string& why) {
  double v = 0;
  const char* end = text.data() + text.size();
  auto [stop, ec] = std::from_chars(text.data(), end, v);
  // from_chars also reads "inf" and "nan" as doubles; isfinite turns them away.
  if (ec == std::errc() && stop == end && !text.empty() && std::isfinite(v) && v > 0 && v <= hi) return v;
  // The cast drops any fraction of `hi` in the message only; the comparison above uses it in full.
  why = std::string(flag) + " takes a number of seconds more than 0 and at most " +
        std::to_string(static_cast<std::int64_t>(hi)) + ", not '" + text + "'";
  return std::nullopt;
}

std::optional<std::pair<int, int>> sizeFlag(const char* flag, const std::string& text, std::string& why) {
  const auto cut = text.find('x');
  if (cut != std::string::npos) {
    // "1280x720" is cut into "1280" and "720". "1280x720x2" leaves "720x2" for the height and
    // "x720" an empty width, and whole() refuses both.
    const auto w = whole<int>(text.substr(0, cut)), h = whole<int>(text.substr(cut + 1));
    const auto fits = [](const std::optional<int>& s) { return s && *s >= kMinScreenSide && *s <= kMaxScreenSide; };
    if (fits(w) && fits(h)) return std::pair(*w, *h);
  }
  why = std::string(flag) + " takes WxH, such as 1280x720, each side from " + std::to_string(kMinScreenSide) +
        " to " + std::to_string(kMaxScreenSide) + " pixels, not '" + text + "'";
  return std::nullopt;
}

}  // namespace hm
