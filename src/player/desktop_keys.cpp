/*
 * Turns held keys into a walking direction and a turn value; both functions go through pair(),
 * where opposite keys cancel to 0.
 */
#include "player/desktop_keys.h"

#include "platform/base/input.h"

namespace hm {

namespace {
// A diagonal's sideways part against its forward part.
constexpr float kDiagonalSide = 0.8f;

float pair(const Input& in, Key plusA, Key plusB, Key minusA, Key minusB) {
  const float plus = in.key(plusA) || in.key(plusB) ? 1.0f : 0.0f;
  const float minus = in.key(minusA) || in.key(minusB) ? 1.0f : 0.0f;
  return plus - minus;
}
}  // namespace

Vec2 keyboardWalk(const Input& in) {
  const float forward = pair(in, Key::W, Key::Up, Key::S, Key::Down);
  float side = pair(in, Key::D, Key::D, Key::A, Key::A);
  // Forward plus right gives (0.8, 1), normalised to about (0.62, 0.78), so the forward part stays
  // the larger.
  if (forward != 0) side *= kDiagonalSide;
  return normalizedOrZero(Vec2(side, forward));
}

float keyboardTurn(const Input& in) { return pair(in, Key::Right, Key::E, Key::Left, Key::Q); }

}  // namespace hm
