/*
 * Turns JSON scripts and recordings into per-frame device input, and back into JSON. parse()
 * checks every field and stops at the first mistake; each accepted entry covers the frames `from`
 * to `until`, both included, and goes through add(), which keeps entries_ sorted by start. frame()
 * and Cursor::at() rely on that order to merge the entries that cover a frame. toJson() walks the
 * script with a Cursor and writes stretches of identical input, so its entries may be divided
 * differently from those that were read.
 */
#include "platform/run/input_script.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/base/text.h"
#include "platform/core/errors.h"
#include "platform/scene/json_read.h"
#include "platform/run/run_limits.h"

namespace hm {

namespace {

using json = jsonread::Json;

// A whole number in [lo, hi], whether the parser stored it signed or unsigned.
bool wholeNumber(const json& v, std::int64_t lo, std::int64_t hi, std::int64_t& out) {
  // The range check reports by throwing; here that becomes a plain false so callers can word their
  // own message. `out` is left untouched on failure.
  try {
    out = jsonread::whole(v, {}, lo, hi);
    return true;
  } catch (const LoadError&) {
    return false;
  }
}

// Names every field of `object` outside `known`; empty when there are none.
std::string unknownFields(const json& object, std::initializer_list<std::string_view> known) {
  std::string names;
  for (const std::string& key : jsonread::unknownKeys(object, known)) names += (names.empty() ? "'" : ", '") + key + "'";
  return names;
}

// A position as the shortest text that reads back as the same float, as an
// integer when it is whole so scripts stay readable. Where the shortest text would
// come back as a neighbouring float (read through a double) or lose the sign of
// zero, the float's exact value is written instead: replays must be bit-exact.
json coordinate(float v) {
  // Below 1e15 the cast to a 64-bit integer cannot overflow, so 640.0f is written as 640. Negative
  // zero is kept out because an integer would drop its sign.
  if (std::isfinite(v) && v == std::trunc(v) && std::fabs(v) < 1e15f && !(v == 0 && std::signbit(v)))
    return static_cast<std::int64_t>(v);
  const std::string text = str(v);
  // Starting from v means that a text which cannot be read back still leaves the exact value in d.
  double d = v;
  std::from_chars(text.data(), text.data() + text.size(), d);
  // This repeats what parse() will do, a double narrowed to float, and compares bits because ==
  // would take 0 and -0 as equal.
  if (std::bit_cast<std::uint32_t>(static_cast<float>(d)) != std::bit_cast<std::uint32_t>(v))
    d = static_cast<double>(v);
  return d;
}

bool sameBits(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }

// Identical device state, down to the bits of every position.
bool sameInput(const RawInput& a, const RawInput& b) {
  // Order counts for keys and touches alike. The same input in another order only makes toJson()
  // start a new entry, so nothing is lost.
  if (a.keysHeld != b.keysHeld || a.touches.size() != b.touches.size()) return false;
  for (std::size_t i = 0; i < a.touches.size(); ++i) {
    const RawTouch &x = a.touches[i], &y = b.touches[i];
    if (x.fingerId != y.fingerId || x.canceled != y.canceled || !sameBits(x.position.x, y.position.x) ||
        !sameBits(x.position.y, y.position.y))
      return false;
  }
  return true;
}

// Adds one entry's input to what the earlier entries gave. Touches are appended as they are, in
// entry order, while a key held by several entries is listed once.
void merge(RawInput& out, const RawInput& in) {
  out.touches.insert(out.touches.end(), in.touches.begin(), in.touches.end());
  for (Key k : in.keysHeld)
    if (std::find(out.keysHeld.begin(), out.keysHeld.end(), k) == out.keysHeld.end()) out.keysHeld.push_back(k);
}

json entryJson(std::int64_t from, std::int64_t until, const RawInput& in) {
  json item = {{"frame", from}};
  // A single frame is written without "until", which parse() reads back as equal to "frame". Empty
  // touches and keys are left out in the same way.
  if (until > from) item["until"] = until;
  if (!in.touches.empty()) {
    json touches = json::array();
    for (const RawTouch& t : in.touches) {
      json touch = {{"id", t.fingerId}, {"x", coordinate(t.position.x)}, {"y", coordinate(t.position.y)}};
      if (t.canceled) touch["canceled"] = true;
      touches.push_back(std::move(touch));
    }
    item["touches"] = std::move(touches);
  }
  if (!in.keysHeld.empty()) {
    json keys = json::array();
    for (Key k : in.keysHeld) keys.push_back(keyName(k));
    item["keys"] = std::move(keys);
  }
  return item;
}

// The recording's fields besides "seed" and "frames"; false with `why` set when one is wrong.
bool parseRunInfo(const json& doc, InputScript::RunInfo& run, std::string& why) {
  // Every field here is optional, and an absent one leaves its member unset. Fields read before a
  // mistake stay in `run`, which does no harm because parse() then drops the whole script.
  if (doc.contains("scene")) {
    if (!doc["scene"].is_string() || doc["scene"].get<std::string>().empty()) {
      why = "\"scene\" must be a scene name";
      return false;
    }
    run.scene = doc["scene"].get<std::string>();
  }
  if (doc.contains("screen")) {
    const json& s = doc["screen"];
    std::int64_t w = 0, h = 0;
    if (!s.is_array() || s.size() != 2 || !wholeNumber(s[0], kMinScreenSide, kMaxScreenSide, w) ||
        !wholeNumber(s[1], kMinScreenSide, kMaxScreenSide, h)) {
      why = cat("\"screen\" must be [width, height] in pixels, each from ", kMinScreenSide, " to ", kMaxScreenSide);
      return false;
    }
    run.screen = std::pair<int, int>(static_cast<int>(w), static_cast<int>(h));
  }
  if (doc.contains("prefs")) {
    const json& p = doc["prefs"];
    if (!p.is_object()) {
      why = "\"prefs\" must be an object of whole numbers";
      return false;
    }
    std::map<std::string, int, std::less<>> values;
    for (const auto& [key, value] : p.items()) {
      std::int64_t v = 0;
      if (!wholeNumber(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), v)) {
        why = "\"prefs\": '" + key + "' must be a whole number";
        return false;
      }
      values[key] = static_cast<int>(v);
    }
    // An empty object still sets prefs, to an empty map, which is not the same as having no
    // "prefs" at all; toJson() keeps the two apart.
    run.prefs = std::move(values);
  }
  if (doc.contains("endFrame")) {
    std::int64_t n = 0;
    if (!wholeNumber(doc["endFrame"], 0, kMaxRunFrames, n)) {
      why = "\"endFrame\" must be a whole number from 0 to " + std::to_string(kMaxRunFrames);
      return false;
    }
    run.endFrame = n;
  }
  if (doc.contains("digest")) {
    const json& d = doc["digest"];
    // Sixteen hex digits spell out 64 bits, leading zeros included. Upper case is refused, so a
    // digest has one spelling and can be compared as text.
    const bool ok = d.is_string() && d.get<std::string>().size() == 16 &&
                    d.get<std::string>().find_first_not_of("0123456789abcdef") == std::string::npos;
    if (!ok) {
      why = "\"digest\" must be 16 lower-case hex digits";
      return false;
    }
    run.digest = d.get<std::string>();
  }
  if (doc.contains("lastLine")) {
    if (!doc["lastLine"].is_string() || doc["lastLine"].get<std::string>().find('\n') != std::string::npos) {
      why = "\"lastLine\" must be one line of text";
      return false;
    }
    run.lastLine = doc["lastLine"].get<std::string>();
  }
  return true;
}

}  // namespace

std::optional<InputScript> InputScript::parse(const std::string& text, const std::string& sourceName,
                                              std::string& error) {
  json doc;
  try {
    doc = jsonread::parse(text, sourceName);
  } catch (const LoadError& e) {
    error = e.what();
    return std::nullopt;
  }
  const auto fail = [&](const std::string& why) {
    error = sourceName + ": " + why;
    return std::nullopt;
  };

  if (!doc.is_object()) return fail("the script must be a JSON object");
  // Unknown fields are errors, so a misspelt optional field such as "sceen" is reported instead of
  // being silently ignored.
  if (auto extra =
          unknownFields(doc, {"seed", "scene", "screen", "prefs", "endFrame", "digest", "lastLine", "frames"});
      !extra.empty())
    return fail("unknown field " + extra);

  InputScript script;
  if (std::string why; !parseRunInfo(doc, script.run_, why)) return fail(why);
  if (doc.contains("seed")) {
    const json& seed = doc["seed"];
    // Seeds use the full unsigned 64-bit range, beyond what wholeNumber() can return, so the check
    // is made here: a value stored as unsigned passes, and a signed one must not be negative.
    if (!seed.is_number_integer() || (!seed.is_number_unsigned() && seed.get<std::int64_t>() < 0))
      return fail("\"seed\" must be a non-negative whole number");
    script.seed_ = seed.get<std::uint64_t>();
  }

  if (!doc.contains("frames")) return fail("\"frames\" is missing");
  const json& frames = doc["frames"];
  if (!frames.is_array()) return fail("\"frames\" must be an array");

  constexpr std::int64_t kMaxFrame = kMaxRunFrames;
  for (std::size_t i = 0; i < frames.size(); ++i) {
    const json& item = frames[i];
    const std::string where = cat("frames[", static_cast<int>(i), "]: ");
    if (!item.is_object()) return fail(where + "an entry must be an object");
    if (auto extra = unknownFields(item, {"frame", "until", "touches", "keys"}); !extra.empty())
      return fail(where + "unknown field " + extra);

    Entry entry;
    if (!item.contains("frame") || !wholeNumber(item["frame"], 1, kMaxFrame, entry.from))
      return fail(where + "\"frame\" must be a whole number from 1 to " + std::to_string(kMaxFrame));
    entry.until = entry.from;
    if (item.contains("until")) {
      // The lower bound is left wide open so that a value that is too small reaches the next
      // check, which names both frames: "frame" 10 with "until" 5 is reported as 5 before 10.
      if (!wholeNumber(item["until"], std::numeric_limits<std::int64_t>::min(), kMaxFrame, entry.until))
        return fail(where + "\"until\" must be a whole number up to " + std::to_string(kMaxFrame));
      if (entry.until < entry.from)
        return fail(where + "\"until\" (" + std::to_string(entry.until) + ") is before \"frame\" (" +
                    std::to_string(entry.from) + ")");
    }

    if (item.contains("touches")) {
      const json& touches = item["touches"];
      if (!touches.is_array()) return fail(where + "\"touches\" must be an array");
      // The count in the message is capped at 2^30 so that it fits an int.
      if (touches.size() > static_cast<std::size_t>(kMaxTouchesPerFrame))
        return fail(cat(where, "\"touches\" holds ", static_cast<int>(std::min<std::size_t>(touches.size(), 1u << 30)),
                        " touches; a frame has at most ", kMaxTouchesPerFrame));
      for (std::size_t t = 0; t < touches.size(); ++t) {
        const json& touch = touches[t];
        const std::string at = cat(where, "touches[", static_cast<int>(t), "]: ");
        if (!touch.is_object()) return fail(at + "a touch must be an object");
        if (auto extra = unknownFields(touch, {"id", "x", "y", "canceled"}); !extra.empty())
          return fail(at + "unknown field " + extra);
        RawTouch raw;
        std::int64_t id = 0;
        if (!touch.contains("id") ||
            !wholeNumber(touch["id"], std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), id))
          return fail(at + "\"id\" must be a whole number");
        raw.fingerId = static_cast<int>(id);
        if (!touch.contains("x") || !touch["x"].is_number() || !touch.contains("y") || !touch["y"].is_number())
          return fail(at + "\"x\" and \"y\" must be numbers");
        // The narrowing to float here is the step that coordinate() tests when writing, which is
        // what makes recorded positions come back bit for bit.
        raw.position = Vec2(touch["x"].get<float>(), touch["y"].get<float>());
        if (touch.contains("canceled")) {
          if (!touch["canceled"].is_boolean()) return fail(at + "\"canceled\" must be true or false");
          raw.canceled = touch["canceled"].get<bool>();
        }
        entry.input.touches.push_back(raw);
      }
    }

    if (item.contains("keys")) {
      const json& keys = item["keys"];
      if (!keys.is_array()) return fail(where + "\"keys\" must be an array of key names");
      for (const json& name : keys) {
        if (!name.is_string()) return fail(where + "\"keys\" must be an array of key names");
        Key k;
        if (!keyFromName(name.get<std::string>(), k))
          return fail(where + "unknown key '" + name.get<std::string>() + "'");
        if (std::find(entry.input.keysHeld.begin(), entry.input.keysHeld.end(), k) == entry.input.keysHeld.end())
          entry.input.keysHeld.push_back(k);
      }
    }
    // Entries may stand in any order in the file, since add() sorts them in.
    script.add(std::move(entry));
  }
  return script;
}

std::optional<InputScript> InputScript::load(const std::string& path, std::string& error) {
  std::string text;
  if (!readFile(path, text, error)) return std::nullopt;
  return parse(text, path, error);
}

// Keeps no state, so frames can be asked for in any order, but each call scans from the first
// entry. For a walk through a long script the Cursor avoids that.
RawInput InputScript::frame(std::int64_t frame) const {
  RawInput out;
  for (const Entry& e : entries_) {
    if (e.from > frame) break;  // sorted by `from`
    if (e.until >= frame) merge(out, e.input);
  }
  return out;
}

// Frames must be asked for in rising order, since ended entries are dropped and next_ never moves
// back; skipping ahead is fine. active_ holds indices into entries_, so add() must not be called
// on the script while a cursor is in use.
RawInput InputScript::Cursor::at(std::int64_t frame) {
  const auto& entries = script_->entries_;
  std::erase_if(active_, [&](std::size_t i) { return entries[i].until < frame; });
  // An entry that both starts and ends in skipped frames is passed over. New indices are larger
  // than those already active and erasing keeps the order, so the merge order matches frame().
  for (; next_ < entries.size() && entries[next_].from <= frame; ++next_)
    if (entries[next_].until >= frame) active_.push_back(next_);
  RawInput out;
  for (std::size_t i : active_) merge(out, entries[i].input);
  return out;
}

// Entries are sorted by start, not by end, so all are looked at: with 1 to 100 and 50 to 60 the
// answer is 100. A script without entries gives 0.
std::int64_t InputScript::lastFrame() const {
  std::int64_t last = 0;
  for (const Entry& e : entries_) last = std::max(last, e.until);
  return last;
}

// Takes the new entry's place from a binary search: a start of 5 added to starts 3, 5 and 9 goes
// between 5 and 9. Entries added in frame order simply land at the end.
void InputScript::add(Entry entry) {
  // After any entries with the same start, so merged frames keep the written order.
  auto at = std::upper_bound(entries_.begin(), entries_.end(), entry.from,
                             [](std::int64_t from, const Entry& e) { return from < e.from; });
  entries_.insert(at, std::move(entry));
}

std::string InputScript::toJson() const {
  json frames = json::array();
  // Walk the frames some entry covers (gaps are skipped), one run of identical
  // input per written entry.
  Cursor cursor(*this);
  std::int64_t runFrom = 0, runUntil = -1;
  RawInput run;
  // Stretches with no touch and no key are not written, because an uncovered frame reads back as
  // empty input anyway. The initial runUntil of -1 makes the first flush write nothing.
  const auto flush = [&] {
    if (runUntil >= runFrom && (!run.touches.empty() || !run.keysHeld.empty()))
      frames.push_back(entryJson(runFrom, runUntil, run));
    runUntil = -1;
  };
  std::int64_t n = 0, coveredUntil = 0;  // coveredUntil: the furthest `until` started so far
  std::size_t i = 0;
  for (;;) {
    if (++n > coveredUntil) {
      if (i == entries_.size()) break;
      n = entries_[i].from;  // the next entry starts after every frame walked so far
    }
    // Takes in every entry that has started by frame n, so coveredUntil grows as overlapping
    // entries appear. With A on 1 to 3 and B on 3 to 4, differing and not empty, the walk visits 1
    // to 4 and writes three entries: 1 to 2 with A, 3 with both, and 4 with B.
    for (; i < entries_.size() && entries_[i].from <= n; ++i) coveredUntil = std::max(coveredUntil, entries_[i].until);
    RawInput in = cursor.at(n);
    // The run grows only if the previous frame belonged to it, so a gap always splits it.
    // Adjoining entries with equal input become one: 1 to 5 and 6 to 10 are written as 1 to 10.
    if (runUntil == n - 1 && sameInput(in, run)) {
      runUntil = n;
      continue;
    }
    flush();
    runFrom = runUntil = n;
    run = std::move(in);
  }
  // The last run has no differing frame after it to end it, so it is written here.
  flush();

  // One entry per line keeps long recordings readable and easy to diff.
  std::string out = "{\n";
  // Each name written here must also be in parse()'s list of known fields, or the output could not
  // be read back.
  if (seed_) out += "  \"seed\": " + std::to_string(*seed_) + ",\n";
  // Text goes through dump() so that quotes, backslashes and control characters are escaped.
  if (run_.scene) out += "  \"scene\": " + json(*run_.scene).dump() + ",\n";
  if (run_.screen)
    out += "  \"screen\": [" + std::to_string(run_.screen->first) + ", " + std::to_string(run_.screen->second) + "],\n";
  if (run_.prefs) {
    json prefs = json::object();
    for (const auto& [key, value] : *run_.prefs) prefs[key] = value;
    out += "  \"prefs\": " + prefs.dump() + ",\n";
  }
  if (run_.endFrame) out += "  \"endFrame\": " + std::to_string(*run_.endFrame) + ",\n";
  if (run_.digest) out += "  \"digest\": " + json(*run_.digest).dump() + ",\n";
  if (run_.lastLine) out += "  \"lastLine\": " + json(*run_.lastLine).dump() + ",\n";
  out += "  \"frames\": [";
  // The comma goes before every entry but the first, as JSON allows none after the last.
  for (std::size_t i = 0; i < frames.size(); ++i) out += (i ? ",\n    " : "\n    ") + frames[i].dump();
  out += frames.empty() ? "]\n}\n" : "\n  ]\n}\n";
  return out;
}

}  // namespace hm
