/*
 * Turns the JSON description of a clip into an AnimationClip whose curves are ready to sample.
 * loadClip picks the source: inline JSON, a clip inside a model, or a content file. JSON text goes
 * through AnimationClip::parse to parseInto, which expands the hinge and slide shorthands into
 * ordinary curves, reads curves and events, and settles the length. The helpers report bad input
 * by throwing LoadError through bad, and parse turns that into a null result with an error text.
 * The length must be read before shorthands are expanded, and key counts must be checked before
 * prepare converts the rotation keys.
 */
#include "platform/anim/animation_clip.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <filesystem>
#include <stdexcept>
#include <nlohmann/json.hpp>
#include "platform/base/text.h"
#include "platform/core/errors.h"
#include "platform/scene/json_read.h"
#include "platform/render/model.h"

namespace hm {

const char* wrapModeName(WrapMode mode) {
  switch (mode) {
    case WrapMode::Default: return "default";
    case WrapMode::Once: return "once";
    case WrapMode::Loop: return "loop";
    case WrapMode::PingPong: return "pingpong";
    case WrapMode::ClampForever: return "clampforever";
  }
  // Reached when the value is not one of the enumerators, for instance after a cast from an
  // integer.
  return "once";
}

// Rotation keys are converted first because that step can insert keys, and rates needs one entry
// per final segment. Run it once per curve: a converted Euler curve keeps its property but holds
// four quaternion numbers per key, so a second run would read those as degrees.
void AnimationCurve::prepare() {
  if (isRotation()) prepareRotation();
  rates.clear();
  for (std::size_t k = 0; k + 1 < times.size(); ++k) {
    const float span = times[k + 1] - times[k];
    // Two keys may share a time, which makes a sudden jump; the zero keeps that empty segment from
    // dividing by zero.
    rates.push_back(span > 0 ? 1 / span : 0.0f);
  }
}

// Builds the new keys in t2 and v2 and swaps them in at the end, because the loop still reads the
// old times and values while it inserts in-between keys. Afterwards width is 4, whichever rotation
// property the curve has.
void AnimationCurve::prepareRotation() {
  std::vector<float> t2, v2;
  auto quat = [&](const float* v) {
    // Euler keys hold three floats and quaternion keys four, stored x, y, z, w, whereas the Quat
    // constructor takes w first. Quaternion keys are normalized because the blend data below
    // treats a dot product as a cosine.
    Quat q = property == CurveProperty::EulerRotation ? fromEuler(Vec3(v[0], v[1], v[2]))
                                                      : glm::normalize(Quat(v[3], v[0], v[1], v[2]));
    return q;
  };
  auto push = [&](float time, Quat q) {
    if (!v2.empty()) {
      Quat prev(v2[v2.size() - 1], v2[v2.size() - 4], v2[v2.size() - 3], v2[v2.size() - 2]);
      // q and -q are the same rotation. Flipping the sign when the dot product is negative keeps
      // neighbouring keys on one hemisphere, so the blend takes the shorter arc and its angle
      // stays within pi/2, the range sinCosQuarter handles.
      if (glm::dot(prev, q) < 0) q = -q;
    }
    t2.push_back(time);
    v2.insert(v2.end(), {q.x, q.y, q.z, q.w});
  };
  const std::size_t w = static_cast<std::size_t>(width);
  for (std::size_t k = 0; k < times.size(); ++k) {
    const float* v = values.data() + k * w;
    // A stepped curve holds its keys and never blends, so it needs no in-between keys.
    if (k > 0 && property == CurveProperty::EulerRotation && !step) {
      const float* p = v - w;
      float most = 0;
      for (int i = 0; i < 3; ++i) most = std::max(most, std::abs(v[i] - p[i]));
      // The largest change among the three angles decides the split. Turning y from 0 to 270 gives
      // 270 / 90 = 3 parts, so keys are added at 90 and 180 degrees; without them the blend would
      // go 90 degrees the other way. Equal keys give 0 parts and add nothing.
      const int parts = static_cast<int>(std::ceil(most / 90.0f));
      for (int j = 1; j < parts; ++j) {
        const float f = static_cast<float>(j) / static_cast<float>(parts);
        Vec3 mid;
        for (int i = 0; i < 3; ++i) mid[i] = p[i] + (v[i] - p[i]) * f;
        // In-between keys are interpolated as Euler angles and converted afterwards, with their
        // times spread evenly, so the swing keeps its direction and its pace from key to key.
        push(times[k - 1] + (times[k] - times[k - 1]) * f, fromEuler(mid));
      }
    }
    push(times[k], quat(v));
  }
  times = std::move(t2);
  values = std::move(v2);
  width = 4;
  angles.clear();
  // sample returns the held key of a stepped curve before it looks at angles, so no blend data is
  // needed.
  if (step) return;
  for (std::size_t k = 0; k + 1 < times.size(); ++k) {
    const float* a = values.data() + k * 4;
    // For unit quaternions this dot product is the cosine of half the turn between them: a 90
    // degree turn about one axis gives about 0.707, hence theta of about 0.785.
    const float d = a[0] * a[4] + a[1] * a[5] + a[2] * a[6] + a[3] * a[7];
    const float cosine = std::clamp(d, 0.0f, 1.0f);  // keys share a hemisphere
    const float theta = std::acos(cosine);
    // Three floats per segment, which sample finds at 3 * lo. Below 1e-4 the sine is too close to
    // zero to divide by; sample uses the same threshold and falls back to plain linear weights
    // there, so the stored 1 goes unused.
    angles.insert(angles.end(), {theta, cosine, theta > 1e-4f ? 1 / std::sin(theta) : 1.0f});
  }
  // A single key has no segments and would otherwise leave angles empty.
  if (angles.empty()) angles.assign({0, 1, 1});  // marks the curve as a rotation
}

// Used in messages. The animated element is left out, so a curve on "Renderer.color.a" is reported
// as "Renderer.color".
std::string AnimationCurve::describe() const {
  std::string prop;
  switch (property) {
    case CurveProperty::Position: prop = "position"; break;
    case CurveProperty::EulerRotation: prop = "rotation"; break;
    case CurveProperty::QuatRotation: prop = "quaternion"; break;
    case CurveProperty::Scale: prop = "scale"; break;
    case CurveProperty::Active: prop = "active"; break;
    case CurveProperty::Field: prop = component + "." + field; break;
  }
  return path.empty() ? prop : path + ":" + prop;
}

namespace {

using json = jsonread::Json;

// Far above the shipped clips (a door turns 120 degrees in a few keys): a clip
// asking for more is refused instead of filling memory with in-between keys.
constexpr double kMaxCurveKeys = 100'000;   // keys of one curve, in-between keys included
constexpr float kMaxHingeDegrees = 36'000;  // one hinge's turn, a hundred full turns

// Marked noreturn so that functions with a result can end in a call to it without a return
// statement.
[[noreturn]] void bad(const std::string& what) { throw LoadError(what); }

float number(const json& v, const std::string& what) { return jsonread::number(v, what); }

void checkKeys(const json& o, std::initializer_list<std::string_view> allowed, const std::string& what) {
  jsonread::checkKeys(o, allowed, what);
}

// A key value as floats: a number, true/false, a list of numbers, or "#rrggbb(aa)".
std::vector<float> keyValue(const json& v, const std::string& what, bool& isBool) {
  isBool = false;
  // Booleans become 1 or 0, and isBool tells parseKeys to step the curve, since a value halfway
  // between true and false has no meaning.
  if (v.is_boolean()) {
    isBool = true;
    return {v.get<bool>() ? 1.0f : 0.0f};
  }
  if (v.is_number()) return {number(v, what)};
  if (v.is_array() && !v.empty() && v.size() <= 4) {
    std::vector<float> out;
    for (const json& x : v) out.push_back(number(x, what));
    return out;
  }
  if (v.is_string()) {
    // A colour yields four floats even when written without alpha, so it fits only a curve whose
    // width is 4 or still open.
    const Color c = jsonread::color(v, what);
    return {c.r, c.g, c.b, c.a};
  }
  bad(what + " must be a number, true/false, a list of 1 to 4 numbers or a colour \"#rrggbb\"");
}

// ".x" / ".y" / ".z" / ".w" or ".r" / ".g" / ".b" / ".a": the element index, or -1.
int elementIndex(const std::string& s) {
  static const char* names[] = {"x", "y", "z", "w", "r", "g", "b", "a"};
  // The two sets of letters share the table, so the index modulo 4 gives the element: "g" sits at
  // 5 and yields 1, as "y" does.
  for (int i = 0; i < 8; ++i)
    if (s == names[i]) return i % 4;
  return -1;
}

// Splits the property at its dots and fills in property, offset, width and, for active, step.
// "position.y" becomes offset 1 with width 1, while "Renderer.color.a" becomes component
// "Renderer", field "color" and offset 3.
void parseProperty(const std::string& p, AnimationCurve& c, const std::string& what) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    std::size_t dot = p.find('.', start);
    parts.push_back(p.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
    if (dot == std::string::npos) break;
    start = dot + 1;
  }
  for (auto& part : parts)
    if (part.empty()) bad(what + ": bad property \"" + p + "\"");
  const std::string& head = parts[0];
  auto transformProperty = [&](CurveProperty prop, int fullWidth) {
    c.property = prop;
    if (parts.size() == 1) {
      c.width = fullWidth;
      return;
    }
    int e = parts.size() == 2 ? elementIndex(parts[1]) : -1;
    // Rotations can't be animated by element, because their keys are converted to whole
    // quaternions. Position and scale have three elements, so index 3 is refused too.
    if (e < 0 || e >= 3 || prop == CurveProperty::EulerRotation || prop == CurveProperty::QuatRotation)
      bad(what + ": bad property \"" + p + "\"");
    c.offset = e;
    c.width = 1;
  };
  if (head == "position") return transformProperty(CurveProperty::Position, 3);
  if (head == "scale") return transformProperty(CurveProperty::Scale, 3);
  if (head == "rotation") return transformProperty(CurveProperty::EulerRotation, 3);
  if (head == "quaternion") return transformProperty(CurveProperty::QuatRotation, 4);
  if (head == "active") {
    if (parts.size() != 1) bad(what + ": bad property \"" + p + "\"");
    c.property = CurveProperty::Active;
    c.width = 1;
    c.step = true;
    return;
  }
  if (parts.size() < 2 || parts.size() > 3)
    bad(what + ": property \"" + p + "\" is not position, rotation, quaternion, scale, active or Component.field");
  c.property = CurveProperty::Field;
  c.component = parts[0];
  c.field = parts[1];
  // Zero means not known yet: parseKeys takes the width from the first key and holds the later
  // keys to it.
  c.width = 0;  // from the keys
  if (parts.size() == 3) {
    c.offset = elementIndex(parts[2]);
    if (c.offset < 0) bad(what + ": \"" + parts[2] + "\" is not x, y, z, w, r, g, b or a");
  }
}

// Appends the keys to c, so parseProperty must have set width and offset first. Times may repeat
// but not go back, which the segment search in sample relies on.
void parseKeys(const json& keys, AnimationCurve& c, const std::string& what) {
  if (!keys.is_array() || keys.empty()) bad(what + ": \"keys\" must be a list of [time, value]");
  bool anyBool = false;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const json& k = keys[i];
    const std::string kw = cat(what, ": key ", static_cast<int>(i + 1));
    const json* t = nullptr;
    const json* v = nullptr;
    if (k.is_array() && k.size() == 2) {
      t = &k[0];
      v = &k[1];
    } else if (k.is_object() && k.contains("time") && k.contains("value")) {
      checkKeys(k, {"time", "value"}, kw);
      t = &k["time"];
      v = &k["value"];
    } else {
      bad(kw + " must be [time, value] or {\"time\": t, \"value\": v}");
    }
    float time = number(*t, kw + " time");
    if (time < 0) bad(kw + ": time must not be negative");
    if (!c.times.empty() && time < c.times.back()) bad(kw + ": keys must be in time order");
    bool isBool = false;
    std::vector<float> value = keyValue(*v, kw + " value", isBool);
    anyBool = anyBool || isBool;
    // With the width open, a first key of [1, 0, 0] fixes it at 3, and a later key with two
    // numbers is then refused.
    if (c.width == 0) c.width = static_cast<int>(value.size());
    if (static_cast<int>(value.size()) != c.width)
      bad(cat(kw, ": expected ", c.width, c.width == 1 ? " number" : " numbers", " for ", c.describe()));
    c.times.push_back(time);
    c.values.insert(c.values.end(), value.begin(), value.end());
  }
  // A value has at most four elements, which also bounds what sample writes to its output. Offset
  // 3 with width 1 just fits; offset 3 with width 2 would reach element 5 and is refused.
  if (c.offset + c.width > 4) bad(what + ": the value has more elements than the property");
  // One boolean key makes the whole curve stepped, even if its interpolation was given as
  // "linear".
  if (anyBool) c.step = true;
}

// Eases in and out: the slope is zero at both ends, and f = 0.25 gives 0.0625 * 2.5 = 0.15625.
float smooth(float f) { return f * f * (3 - 2 * f); }

// Keys from `a` to `b` between `start` and `end`; a smooth ease adds in-between keys.
void rampKeys(AnimationCurve& c, float start, float end, const float* a, const float* b, bool eased) {
  // Curves are linear between keys, so the ease is approximated by 8 straight pieces, which takes
  // 9 keys. A plain ramp needs just its two end keys.
  const int steps = eased ? 8 : 1;
  for (int i = 0; i <= steps; ++i) {
    float f = static_cast<float>(i) / static_cast<float>(steps);
    float g = eased ? smooth(f) : f;
    // Times advance evenly with f while values follow g, so the ease changes the motion without
    // moving the start or the end.
    c.times.push_back(start + (end - start) * f);
    for (int j = 0; j < c.width; ++j) c.values.push_back(a[j] + (b[j] - a[j]) * g);
  }
}

struct RampTimes {
  float start, end;
  bool eased;
};

// Without "start" and "end" the ramp covers the whole clip. A start after the clip's length
// therefore needs its own "end": with length 0.6, a lone start of 0.8 leaves end at 0.6 and is
// refused.
RampTimes rampTimes(const json& o, float length, const std::string& what) {
  RampTimes r{0, length, false};
  if (o.contains("start")) r.start = number(o["start"], what + " \"start\"");
  if (o.contains("end")) r.end = number(o["end"], what + " \"end\"");
  if (r.start < 0 || r.end < r.start) bad(what + ": needs 0 <= start <= end");
  if (o.contains("ease")) {
    const json& e = o["ease"];
    if (e == "smooth") r.eased = true;
    else if (e != "linear") bad(what + ": \"ease\" is \"linear\" or \"smooth\"");
  }
  return r;
}

std::string pathOf(const json& o, const std::string& what) {
  if (!o.contains("path")) return "";
  if (!o["path"].is_string()) bad(what + ": \"path\" names a child such as \"Leaf\" or \"Frame/Leaf\"");
  return o["path"].get<std::string>();
}

Vec3 vec3(const json& v, const std::string& what) { return jsonread::vec3(v, what); }

// Builds an Euler curve that turns about one axis, y unless told otherwise, while the other two
// angles stay at base. It is left unprepared; parseInto converts it together with the other
// curves.
AnimationCurve hinge(const json& o, float length, const std::string& what) {
  if (!o.is_object()) bad(what + " must be an object");
  checkKeys(o, {"path", "axis", "from", "to", "base", "start", "end", "ease", "comment"}, what);
  AnimationCurve c;
  c.path = pathOf(o, what);
  c.property = CurveProperty::EulerRotation;
  c.width = 3;
  int axis = 1;
  if (o.contains("axis")) {
    const json& a = o["axis"];
    axis = a.is_string() ? elementIndex(a.get<std::string>()) : -1;
    if (axis < 0 || axis > 2) bad(what + ": \"axis\" is \"x\", \"y\" or \"z\"");
  }
  if (!o.contains("to")) bad(what + ": needs \"to\" (degrees)");
  float from = o.contains("from") ? number(o["from"], what + " \"from\"") : 0.0f;
  float to = number(o["to"], what + " \"to\"");
  Vec3 base = o.contains("base") ? vec3(o["base"], what + " \"base\"") : Vec3(0);
  // Written as a negated <= so that a NaN difference is refused as well, since comparisons with
  // NaN are false.
  if (!(std::abs(to - from) <= kMaxHingeDegrees))
    bad(cat(what, ": \"to\" turns ", std::abs(to - from), " degrees from \"from\"; at most ", kMaxHingeDegrees));
  Vec3 a = base, b = base;
  // The turn is added to base: base [0, 90, 0] with "from" 0 and "to" -90 on y swings from 90 to 0
  // degrees.
  a[axis] += from;
  b[axis] += to;
  RampTimes r = rampTimes(o, length, what);
  rampKeys(c, r.start, r.end, &a[0], &b[0], r.eased);
  return c;
}

AnimationCurve slide(const json& o, float length, const std::string& what) {
  if (!o.is_object()) bad(what + " must be an object");
  checkKeys(o, {"path", "from", "to", "start", "end", "ease", "comment"}, what);
  AnimationCurve c;
  c.path = pathOf(o, what);
  c.property = CurveProperty::Position;
  c.width = 3;
  if (!o.contains("from") || !o.contains("to")) bad(what + ": needs \"from\" and \"to\" positions");
  Vec3 a = vec3(o["from"], what + " \"from\"");
  Vec3 b = vec3(o["to"], what + " \"to\"");
  RampTimes r = rampTimes(o, length, what);
  rampKeys(c, r.start, r.end, &a[0], &b[0], r.eased);
  return c;
}

// The order of the tests matters: an integer is also a number to the JSON library, so it must be
// caught first for 1 to stay an int while 1.5 becomes a float.
OpArg eventArg(const json& v, const std::string& what) {
  if (v.is_boolean()) return v.get<bool>();
  if (v.is_number_integer()) return jsonread::integer(v, what, INT_MIN, INT_MAX);
  if (v.is_number()) return number(v, what);
  if (v.is_string()) return v.get<std::string>();
  if (v.is_null()) return std::monostate{};
  bad(what + " is a bool, a number or a string");
}

WrapMode wrapFrom(const json& v) {
  if (v.is_string()) {
    std::string s = v.get<std::string>();
    if (s == "once") return WrapMode::Once;
    if (s == "loop") return WrapMode::Loop;
    if (s == "pingpong" || s == "ping-pong") return WrapMode::PingPong;
    if (s == "clamp" || s == "clampforever" || s == "clamp-forever") return WrapMode::ClampForever;
  }
  bad("\"wrap\" is \"once\", \"loop\", \"pingpong\" or \"clampforever\"");
}

// The keys a curve has once prepared: a rotation gets one in-between key for every
// 90 degrees its Euler angles turn between two keys.
double preparedKeys(const AnimationCurve& c) {
  // Curves that prepareRotation won't split keep their key count. Width 3 marks Euler keys not yet
  // converted.
  if (c.property != CurveProperty::EulerRotation || c.step || c.width != 3) return static_cast<double>(c.times.size());
  // Counts in double so that a huge angle can't overflow the count before it is compared with the
  // limit.
  double keys = c.times.empty() ? 0 : 1;
  for (std::size_t k = 1; k < c.times.size(); ++k) {
    double most = 0;
    for (int i = 0; i < 3; ++i) most = std::max(most, std::abs(double(c.values[k * 3 + i]) - c.values[(k - 1) * 3 + i]));
    // A segment adds its end key plus the in-between keys: a turn of 270 degrees adds 3, one of 45
    // degrees adds 1, and a segment without change still adds 1. This must stay in step with the
    // split in prepareRotation.
    keys += std::max(1.0, std::ceil(most / 90.0));
  }
  return keys;
}

// The shorthand may be one object or a list of them.
template <class F>
void eachShorthand(const json& v, const char* key, F&& f) {
  if (v.is_array()) {
    for (std::size_t i = 0; i < v.size(); ++i) f(v[i], cat("\"", key, "\" ", static_cast<int>(i + 1)));
  } else {
    f(v, cat("\"", key, "\""));
  }
}

// Fills clip in place and throws at the first problem, so a clip it has thrown on is half built
// and must be dropped, as parse does.
void parseInto(const json& j, AnimationClip& clip) {
  if (!j.is_object()) bad("a clip is a JSON object");
  checkKeys(j, {"name", "length", "wrap", "curves", "events", "hinge", "slide", "comment"}, "clip");
  if (j.contains("name")) {
    if (!j["name"].is_string() || j["name"].get<std::string>().empty()) bad("\"name\" must be a non-empty string");
    clip.setName(j["name"].get<std::string>());
  }
  bool hasLength = j.contains("length");
  if (hasLength) {
    clip.length = number(j["length"], "\"length\"");
    if (clip.length < 0) bad("\"length\" must not be negative");
  }
  if (j.contains("wrap")) clip.wrapMode = wrapFrom(j["wrap"]);
  // Both shorthands use the length as their default end, so it can't be worked out from the curves
  // they produce.
  if ((j.contains("hinge") || j.contains("slide")) && !hasLength) bad("\"hinge\" and \"slide\" need the clip's \"length\"");
  if (j.contains("hinge"))
    eachShorthand(j["hinge"], "hinge", [&](const json& o, const std::string& w) { clip.curves.push_back(hinge(o, clip.length, w)); });
  if (j.contains("slide"))
    eachShorthand(j["slide"], "slide", [&](const json& o, const std::string& w) { clip.curves.push_back(slide(o, clip.length, w)); });
  if (j.contains("curves")) {
    const json& cs = j["curves"];
    if (!cs.is_array()) bad("\"curves\" must be a list");
    for (std::size_t i = 0; i < cs.size(); ++i) {
      const json& cj = cs[i];
      const std::string what = cat("curve ", static_cast<int>(i + 1));
      if (!cj.is_object()) bad(what + " must be an object");
      checkKeys(cj, {"path", "property", "keys", "interpolation", "comment"}, what);
      AnimationCurve c;
      c.path = pathOf(cj, what);
      if (!cj.contains("property") || !cj["property"].is_string()) bad(what + ": needs a \"property\"");
      parseProperty(cj["property"].get<std::string>(), c, what);
      if (cj.contains("interpolation")) {
        const json& m = cj["interpolation"];
        if (m == "step") c.step = true;
        else if (m != "linear") bad(what + ": \"interpolation\" is \"linear\" or \"step\"");
      }
      if (!cj.contains("keys")) bad(what + ": needs \"keys\"");
      parseKeys(cj["keys"], c, what);
      clip.curves.push_back(std::move(c));
    }
  }
  if (j.contains("events")) {
    const json& es = j["events"];
    if (!es.is_array()) bad("\"events\" must be a list");
    for (std::size_t i = 0; i < es.size(); ++i) {
      const json& ej = es[i];
      const std::string what = cat("event ", static_cast<int>(i + 1));
      if (!ej.is_object()) bad(what + " must be an object");
      checkKeys(ej, {"time", "call", "arg", "comment"}, what);
      AnimationEvent e;
      if (!ej.contains("time")) bad(what + ": needs a \"time\"");
      e.time = number(ej["time"], what + " \"time\"");
      if (e.time < 0) bad(what + ": time must not be negative");
      if (!ej.contains("call") || !ej["call"].is_string() || ej["call"].get<std::string>().empty())
        bad(what + ": \"call\" names an operation");
      e.operation = ej["call"].get<std::string>();
      if (ej.contains("arg")) e.arg = eventArg(ej["arg"], what + " \"arg\"");
      clip.events.push_back(std::move(e));
    }
    // The sort is stable, so events at the same time keep the order in which they were written.
    std::stable_sort(clip.events.begin(), clip.events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
  }
  // Without a "length" the clip lasts until its latest key or event: keys up to 0.6 and an event
  // at 0.8 give 0.8.
  if (!hasLength) {
    for (auto& c : clip.curves)
      if (!c.times.empty()) clip.length = std::max(clip.length, c.times.back());
    for (auto& e : clip.events) clip.length = std::max(clip.length, e.time);
    if (clip.curves.empty() && clip.events.empty()) bad("a clip needs a \"length\", curves or events");
  }
  for (std::size_t i = 0; i < clip.curves.size(); ++i) {
    AnimationCurve& c = clip.curves[i];
    // Must come before prepare, which would otherwise allocate the in-between keys and convert
    // their number to int, where a very large turn would not fit.
    if (const double keys = preparedKeys(c); keys > kMaxCurveKeys)
      bad(cat("curve ", static_cast<int>(i + 1), " (", c.describe(), ") would need ", keys, " keys; at most ",
              static_cast<int>(kMaxCurveKeys), " (turns of more than 90 degrees between keys get in-between keys)"));
    c.prepare();
  }
  for (auto& e : clip.events)
    if (e.time > clip.length) bad(cat("event \"", e.operation, "\" at ", e.time, " s is past the clip's length"));
}

std::string defaultName(const std::string& source) {
  // An inline description has no file to be named after. loadClip puts the start of the JSON into
  // the source name, so the brace is found here.
  if (source.find('{') != std::string::npos) return "clip";  // an inline description
  // For a file the name is its stem: "anims/door.json" gives "door". A "name" in the JSON replaces
  // it later.
  return std::filesystem::path(source).stem().string();
}

}  // namespace

std::unique_ptr<AnimationClip> AnimationClip::parse(const std::string& text, const std::string& sourceName,
                                                    std::string& error) {
  try {
    const json j = jsonread::parse(text, sourceName);
    auto clip = std::make_unique<AnimationClip>();
    clip->setName(defaultName(sourceName));
    // The inner try covers just parseInto, whose messages don't say where the text came from;
    // errors thrown by jsonread::parse pass on unchanged, as that call was given the source name
    // itself.
    try {
      parseInto(j, *clip);
    } catch (const LoadError& e) {
      throw LoadError(sourceName + ": " + e.what());
    }
    return clip;
  } catch (const LoadError& e) {
    error = e.what();
  } catch (const nlohmann::json::exception& e) {
    error = sourceName + ": " + jsonread::reason(e);
  }
  return nullptr;
}

namespace {
// The tests run in a fixed order: a leading brace means inline JSON, which may itself contain '#',
// as in a colour, so it must be recognised before the search for a model clip.
std::unique_ptr<Asset> loadClip(AssetStore& store, const std::string& source, std::string& error) {
  if (!source.empty() && source.front() == '{') {
    // Long descriptions are cut to 37 characters plus three dots, which keeps messages to 40
    // characters of JSON.
    std::string where = source.size() > 40 ? "inline clip " + source.substr(0, 37) + "..." : "inline clip " + source;
    return AnimationClip::parse(source, where, error);
  }
  // "models/ghost.glb#walk": a clip of a model.
  if (const std::size_t hash = source.rfind('#'); hash != std::string::npos) {
    // Splits at the last '#', so an earlier one stays part of the file path.
    const std::string file = source.substr(0, hash), name = source.substr(hash + 1);
    const Model* model = store.load<Model>(file, error);
    if (!model) return nullptr;
    // Returns a copy, so the caller owns an asset of its own and the model keeps its clip.
    if (const AnimationClip* c = model->clip(name)) return std::make_unique<AnimationClip>(*c);
    std::string names;
    for (auto& c : model->clips) names += (names.empty() ? "" : ", ") + c->name();
    error = model->failed ? cat("model '", file, "' could not be read, so it has no clip \"", name, "\"")
                          : cat("model '", file, "' has no clip \"", name, "\" (it has: ",
                                names.empty() ? "none" : names, ")");
    return nullptr;
  }
  std::string text;
  if (!store.read(source, text, error)) return nullptr;
  return AnimationClip::parse(text, source, error);
}
}  // namespace

HM_ASSET_KIND({AnimationClip::kAssetKind, loadClip});

}  // namespace hm
