#pragma once
// Small components that take scare props away: a head 4 s after it showed, the
// monster heads' holder 2 s after it showed, and a gate when the scene's button or
// animation event calls `destroyGate`.
#include "platform/core/component.h"
#include "platform/core/scene_object.h"

namespace hm {

// From its first frame: `head` goes 4 s later.
struct DestroyHead : Component {
  static constexpr float kGoneAfter = 4;
  Ref<SceneObject> head;
  void start() override { startSequence(removeHead()); }
  static void describe(Describe<DestroyHead>& d) { d.field("head", &DestroyHead::head); }

 private:
  Sequence removeHead();
};

// From its first frame: its own object goes 2 s later.
struct DestroyMonsterHeads : Component {
  static constexpr float kGoneAfter = 2;
  void start() override { startSequence(removeSelf()); }

 private:
  Sequence removeSelf();
};

// `destroyGate` (bound in the scene) removes its own object.
struct DestroyGate : Component {
  void destroyGate();
  static void describe(Describe<DestroyGate>& d) { d.op("destroyGate", &DestroyGate::destroyGate); }
};

}  // namespace hm
