#pragma once
// Animation clips: keyframed curves on an object and its children, plus events that
// call operations by name. Clips are content files (asset kind "AnimationClip"), JSON:
//
//   {"name": "LodaNyOpen", "length": 0.6, "wrap": "once",
//    "curves": [{"path": "Drawer", "property": "position",
//                "keys": [[0, [0, 0, 0]], [0.6, [0, 0, 0.4]]]},
//               {"property": "Renderer.color.a", "keys": [[0, 1], [0.6, 0]]}],
//    "events": [{"time": 0.3, "call": "step", "arg": 1}]}
//
// Properties: "position", "rotation" (Euler degrees), "quaternion" ([x, y, z, w]),
// "scale", each optionally with ".x" / ".y" / ".z"; "active" (stepped); or a
// component field "Type.field" / "Type.field.a" (float, int, bool, vectors, colours).
// Shorthands for doors and drawers, expanded into curves:
//   "hinge": {"path": "Leaf", "axis": "y", "from": 0, "to": -90}
//   "slide": {"path": "Drawer", "from": [0, 0, 0], "to": [0, 0, 0.4]}
// (each also takes "start", "end", "ease": "linear" | "smooth", and a hinge "base"
// rotation; either may be a list of several).
//
// A clip of a glTF model is named "<model path>#<animation name>", e.g.
// "models/ghost.glb#walk" (see model.h); it plays once unless its state is set to loop.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>
#include "platform/base/asset.h"
#include "platform/core/reflect.h"

namespace hm {

// Default: the clip's own mode (on a playing state).
enum class WrapMode { Default, Once, Loop, PingPong, ClampForever };

const char* wrapModeName(WrapMode mode);

enum class CurveProperty : std::uint8_t { Position, EulerRotation, QuatRotation, Scale, Active, Field };

struct AnimationCurve {
  std::string path;                 // "" the player's own object, else a child path
  CurveProperty property = CurveProperty::Position;
  std::string component;            // Field: component type name
  std::string field;                // Field: field name
  int offset = 0;                   // first element of the value that is animated
  int width = 1;                    // floats per key
  bool step = false;                // hold each key until the next (bools, active)
  std::vector<float> times;         // ascending
  std::vector<float> values;        // `width` per key
  // Rotation curves (both properties) hold unit quaternions [x, y, z, w] once parsed:
  // Euler keys are converted, after splitting any step of more than 90 degrees so a
  // long swing keeps its way round. `angles` holds, per segment, its angle, that
  // angle's cosine and the reciprocal of its sine, for the blend.
  std::vector<float> angles;
  std::vector<float> rates;  // 1 / length of each segment (0 for none), once prepared

  std::size_t keyCount() const { return times.size(); }
  bool isRotation() const {
    return property == CurveProperty::EulerRotation || property == CurveProperty::QuatRotation;
  }
  // Writes `width` floats: linear between keys (a spherical blend for rotations,
  // stepped when `step`), held before the first key and after the last. `hint` is the
  // caller's memory of the last segment (time mostly moves on a little at a time).
  void sample(float t, float* out, std::uint32_t& hint) const;
  void sample(float t, float* out) const {
    std::uint32_t hint = 0;
    sample(t, out, hint);
  }
  // Readies a curve for sampling (the parser does this): rotation keys become
  // quaternions with their blend data, and each segment gets its rate.
  void prepare();

 private:
  void prepareRotation();

 public:
  std::string describe() const;     // "Leaf:position", for messages
};

struct AnimationEvent {
  float time = 0;
  std::string operation;
  OpArg arg;
};

class AnimationClip : public Asset {
 public:
  static constexpr const char* kAssetKind = "AnimationClip";

  float length = 0;
  WrapMode wrapMode = WrapMode::Once;
  std::vector<AnimationCurve> curves;
  std::vector<AnimationEvent> events;  // sorted by time

  // Parses a clip description. `sourceName` names the file in messages; it also
  // names the clip when the description has no "name". Null (and `error`) on bad input.
  static std::unique_ptr<AnimationClip> parse(const std::string& json, const std::string& sourceName,
                                              std::string& error);
};

// Sampling runs for every curve of every playing clip each frame: inline.
namespace detail {
// sin and cos for 0 <= x <= pi/2 (every blend angle here), to within 4e-6.
inline void sinCosQuarter(float x, float& s, float& c) {
  const float x2 = x * x;
  // Taylor series, with the divisions folded into constants.
  s = x * (1 - x2 * (1.0f / 6) * (1 - x2 * (1.0f / 20) * (1 - x2 * (1.0f / 42) * (1 - x2 * (1.0f / 72)))));
  c = 1 - x2 * 0.5f * (1 - x2 * (1.0f / 12) * (1 - x2 * (1.0f / 30) * (1 - x2 * (1.0f / 56) * (1 - x2 * (1.0f / 90)))));
}
}  // namespace detail

inline void AnimationCurve::sample(float t, float* out, std::uint32_t& hint) const {
  const std::size_t n = times.size();
  const std::size_t w = static_cast<std::size_t>(width);
  const float* T = times.data();
  // The segment [lo, lo + 1] holding t: the remembered one, the next, or a search.
  std::size_t lo = hint;
  if (lo + 1 >= n || t < T[lo] || t >= T[lo + 1]) {
    if (n == 0) return;
    if (n == 1 || t <= T[0]) {
      std::copy_n(values.data(), w, out);
      return;
    }
    if (t >= T[n - 1]) {
      std::copy_n(values.data() + (n - 1) * w, w, out);
      return;
    }
    if (lo + 2 < n && T[lo + 1] <= t && t < T[lo + 2]) ++lo;
    else lo = static_cast<std::size_t>(std::upper_bound(T, T + n, t) - T) - 1;
    hint = static_cast<std::uint32_t>(lo);
  }
  const float* a = values.data() + lo * w;
  if (step) {
    std::copy_n(a, w, out);
    return;
  }
  const float* b = a + w;
  float f;
  if (!rates.empty()) {
    f = (t - T[lo]) * rates[lo];
  } else {
    const float span = T[lo + 1] - T[lo];
    f = span > 0 ? (t - T[lo]) / span : 1.0f;
  }
  if (!angles.empty()) {
    // Spherical blend. Keys are on one hemisphere (angles up to pi/2); each segment
    // keeps its angle, that angle's cosine and the reciprocal of its sine, so
    // sin((1 - f) a) = sin a cos(f a) - cos a sin(f a) needs one sine and cosine.
    const float* seg = angles.data() + 3 * lo;
    float wa = 1 - f, wb = f;
    if (seg[0] > 1e-4f) {
      float sf, cf;
      detail::sinCosQuarter(f * seg[0], sf, cf);
      wb = sf * seg[2];
      wa = cf - seg[1] * wb;
    }
    for (std::size_t i = 0; i < 4; ++i) out[i] = a[i] * wa + b[i] * wb;
    return;
  }
  switch (w) {  // the usual widths unrolled
    case 1: out[0] = a[0] + (b[0] - a[0]) * f; break;
    case 3:
      out[0] = a[0] + (b[0] - a[0]) * f;
      out[1] = a[1] + (b[1] - a[1]) * f;
      out[2] = a[2] + (b[2] - a[2]) * f;
      break;
    default:
      for (std::size_t i = 0; i < w; ++i) out[i] = a[i] + (b[i] - a[i]) * f;
  }
}

}  // namespace hm
