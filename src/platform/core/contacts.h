#pragma once
// What physics hands to the contact hooks of components.
#include "platform/base/math.h"

namespace hm {

class Collider;
class SceneObject;

struct Collision {
  Collider* collider = nullptr;  // the other collider
  SceneObject* object = nullptr; // the other collider's object
  Vec3 point{0, 0, 0};
  Vec3 normal{0, 0, 0};
  Vec3 relativeVelocity{0, 0, 0};
};

// A character mover touched a collider while moving.
struct CharacterHit {
  Collider* collider = nullptr;
  SceneObject* object = nullptr;
  Vec3 point{0, 0, 0};
  Vec3 normal{0, 0, 0};
  Vec3 moveDirection{0, 0, 0};
  float moveLength = 0;
};

}  // namespace hm
