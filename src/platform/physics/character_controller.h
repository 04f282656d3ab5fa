#pragma once
// The character mover: an upright capsule that is moved by code, not simulated. A
// move sweeps the capsule through the world, so it cannot pass through walls however
// fast it goes; it slides along what it hits, walks up steps no higher than
// stepOffset and slopes no steeper than slopeLimit, and keeps skinWidth between
// itself and everything else. Triggers it enters report to both sides as for any
// collider; each collider it touches while moving is reported to the components of
// its own object through onCharacterHit, once per move.
//
// Switched off (or on an inactive object), it does not move and is no collider.
#include <cstdint>
#include "platform/physics/collider.h"

namespace hm {

struct CollisionFlags {
  static constexpr std::uint8_t None = 0;
  static constexpr std::uint8_t Sides = 1;
  static constexpr std::uint8_t Above = 2;
  static constexpr std::uint8_t Below = 4;
};

class CharacterController : public Collider {
 public:
  float height = 2;          // end to end, at least twice the radius
  float radius = 0.5f;
  Vec3 center{0, 0, 0};      // of the capsule, in the object's space
  float stepOffset = 0.3f;
  float slopeLimit = 45;     // degrees
  float skinWidth = 0.08f;

  // Moves by `displacement` (metres, world space); returns what was hit
  // (CollisionFlags bits).
  std::uint8_t move(Vec3 displacement);
  // Moves at `velocity` (metres per second) over this frame's delta time, ignoring its
  // vertical part and falling under gravity instead. Returns isGrounded().
  bool simpleMove(Vec3 velocity);

  bool isGrounded() const { return (flags_ & CollisionFlags::Below) != 0; }
  std::uint8_t collisionFlags() const { return flags_; }
  // The speed of the last move (its displacement over the time it covered).
  Vec3 velocity() const { return velocity_; }

  ShapeDesc shapeDesc() const override;
  static void describe(Describe<CharacterController>& d);

 private:
  std::uint8_t flags_ = CollisionFlags::None;
  Vec3 velocity_{0, 0, 0};
  float fallSpeed_ = 0;
  bool warnedMotion_ = false;
};

}  // namespace hm
