#pragma once
// What a curve drives once a player has found its target: a transform channel of an
// object, its active flag, or the memory of a described component field. Bindings are
// resolved when a clip starts and checked for liveness on every write.
#include <string>
#include <vector>
#include "platform/anim/animation_clip.h"
#include "platform/core/life.h"
#include "platform/base/math.h"

namespace hm {

class SceneObject;
class Component;

struct AnimTarget {
  enum class Kind : std::uint8_t {
    Unbound, Missing, Position, Rotation, Scale, Active, Enabled, Floats, Bool, Int
  };
  Kind kind = Kind::Unbound;
  bool warned = false;           // the missing target has been reported once
  SceneObject* object = nullptr;
  Component* component = nullptr;
  void* address = nullptr;       // Floats / Bool / Int: the first animated element
  LifeRef life;                  // of the object, or of the component for fields
  int offset = 0, width = 1;
  std::uint32_t keyHint = 0;     // the curve segment sampled last

  bool live() const { return kind > Kind::Missing && life.alive(); }
};

// Finds the target of `curve` under `root`. False with `problem` set when the child,
// the component or the field is not there (or the field's kind cannot be animated).
bool bindCurve(SceneObject& root, const AnimationCurve& curve, AnimTarget& target, std::string& problem);

// Writes a sampled value (`width` floats) at full weight.
void writeTarget(const AnimTarget& target, const float* value);

// Weighted blends of several playing clips over the same targets. Where the weights
// add up to less than 1 the rest is the target's current value.
class PoseBlender {
 public:
  void begin() { slots_.clear(); }
  void add(const AnimTarget& target, const float* value, float weight);
  void apply();

 private:
  struct Slot {
    const AnimTarget* target;
    float weight;
    float sum[4];
    Quat rotation;       // rotation targets: weighted sum of unit quaternions
    float bestWeight;    // stepped targets (active, bool, int): the heaviest wins
    float best;
  };
  std::vector<Slot> slots_;
};

}  // namespace hm
