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
#include <memory>
#include <string>
#include <vector>
#include "platform/asset.h"
#include "platform/reflect.h"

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

  std::size_t keyCount() const { return times.size(); }
  // Writes `width` floats: linear between keys (stepped when `step`), held before the
  // first and after the last.
  void sample(float t, float* out) const;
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

}  // namespace hm
