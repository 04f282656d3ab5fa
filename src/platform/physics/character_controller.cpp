// The character mover. A move runs in three passes, each a convex sweep of the
// capsule grown by skinWidth (so the capsule itself stays that far from
// everything): up by the step offset (when walking on the ground), across with
// sliding along what it hits, then down by the step offset plus any fall. Landing
// on a slope steeper than slopeLimit after a step undoes the step.
#include "platform/physics/character_controller.h"

#include <algorithm>
#include <cmath>
#include "platform/core/engine.h"
#include "platform/physics/physics_detail.h"
#include "platform/core/scene_object.h"
#include "platform/base/text.h"

namespace hm {

HM_COMPONENT(CharacterController);

using physics_detail::bt;
using physics_detail::ColliderNode;
using physics_detail::SweepHit;
using physics_detail::World;

void CharacterController::describe(Describe<CharacterController>& d) {
  d.field("height", &CharacterController::height)
      .field("radius", &CharacterController::radius)
      .field("center", &CharacterController::center)
      .field("stepOffset", &CharacterController::stepOffset)
      .field("slopeLimit", &CharacterController::slopeLimit)
      .field("skinWidth", &CharacterController::skinWidth);
}

ShapeDesc CharacterController::shapeDesc() const {
  ShapeDesc d;
  d.kind = ShapeDesc::Kind::Capsule;
  d.center = center;
  d.radius = radius;
  d.height = std::max(height, 2 * radius);
  d.axis = 1;
  return d;
}

namespace {

constexpr float kContactGap = 0.001f;  // sweeps stop this short of what they hit
constexpr int kSlideIterations = 4;

enum class Pass { Up, Side, Down };

struct Motor {
  World& world;
  const ColliderNode& self;
  btCapsuleShape shape;  // the capsule grown by the skin
  float slopeCos;
  float skin;
  std::uint8_t flags = CollisionFlags::None;
  std::vector<SweepHit> hits;
  SweepHit landing;  // what the down pass came to rest on

  Motor(World& w, const ColliderNode& n, float radius, float height, float skinWidth, float slopeLimit)
      : world(w),
        self(n),
        shape(radius + skinWidth, std::max(0.0f, height - 2 * radius)),
        slopeCos(std::cos(std::clamp(slopeLimit, 0.0f, 90.0f) * kDeg2Rad)),
        skin(skinWidth) {}

  bool walkable(Vec3 normal) const { return normal.y >= slopeCos - 1e-4f; }

  void note(const SweepHit& h, Pass pass) {
    if (pass == Pass::Down) flags |= CollisionFlags::Below;
    else if (pass == Pass::Up || h.normal.y < -0.5f) flags |= CollisionFlags::Above;
    else if (walkable(h.normal)) flags |= CollisionFlags::Below;
    else flags |= CollisionFlags::Sides;
    hits.push_back(h);
    if (pass == Pass::Down) landing = h;
  }

  // Sweeps along `delta`, stopping at the first hit. Returns the hit (node null if none).
  SweepHit advance(Vec3& c, Vec3 delta) {
    float len = length(delta);
    if (len < 1e-6f) return {};
    SweepHit h = world.sweep(self, shape, c, c + delta);
    if (!h.node) {
      c += delta;
      return h;
    }
    c += delta * (std::max(0.0f, h.fraction * len - kContactGap) / len);
    return h;
  }

  void straight(Vec3& c, Vec3 delta, Pass pass) {
    SweepHit h = advance(c, delta);
    if (h.node) note(h, pass);
  }

  // Collide and slide: what is left of the move after a hit runs along the surface.
  void slide(Vec3& c, Vec3 delta, Pass pass) {
    Vec3 wanted = delta;
    for (int i = 0; i < kSlideIterations && sqrLength(delta) > 1e-12f; ++i) {
      Vec3 before = c;
      SweepHit h = advance(c, delta);
      if (!h.node) return;
      note(h, pass);
      Vec3 n = h.normal;
      // Too steep to walk up: a wall, whatever its tilt.
      if (pass == Pass::Side && n.y > 0 && !walkable(n)) n = normalizedOrZero(Vec3(n.x, 0, n.z));
      delta -= c - before;
      delta -= n * dot(delta, n);
      if (dot(delta, wanted) <= 0) return;  // into a corner: stop rather than jitter
    }
  }

  // Whether the landing point is on a face too steep to stand on, rather than on
  // the edge of a step: a short ray just beside it, towards the capsule, tells.
  bool steepFaceAt(Vec3 point, Vec3 center) const {
    physics_detail::QueryFilter f;
    f.mask = LayerMask::everything();
    f.triggers = false;
    Vec3 in = normalizedOrZero(Vec3(center.x - point.x, 0, center.z - point.z));
    auto hit = world.raycast(point + in * 0.02f + Vec3(0, 0.05f, 0), Vec3(0, -1, 0), 0.15f, f);
    return hit && hit->collider != self.collider && !walkable(hit->normal);
  }
};

bool finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

std::uint8_t CharacterController::move(Vec3 motion) {
  ColliderNode* n = physicsNode();
  if (!isActiveAndEnabled() || !n) return CollisionFlags::None;
  if (!finite(motion)) {
    if (!warnedMotion_)
      engine().log().warning(cat("CharacterController on \"", object().path(), "\": a move that is not finite is ignored"));
    warnedMotion_ = true;
    return flags_;
  }
  World& w = physics_detail::worldOf(engine());
  w.refresh(*n);  // a teleport or a changed size since the last move
  if (!n->entry) return CollisionFlags::None;

  float r = 0, h = 0;
  World::moverSize(n->desc, n->scale, r, h);
  float skin = std::max(0.0f, skinWidth);
  float step = std::clamp(stepOffset, 0.0f, h);
  Vec3 start = physics_detail::hmv(w.worldTransformOf(*n).getOrigin());

  // Out of anything that moved into the capsule since the last move.
  Vec3 c = start;
  {
    btCollisionObject probe;
    probe.setCollisionShape(n->shape.get());
    for (int i = 0; i < 3; ++i) {
      probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), bt(c)));
      auto pens = w.penetrations(*n, probe, kContactGap);
      if (pens.empty()) break;
      for (auto& p : pens) c += p.push;
    }
  }
  Vec3 resolved = c;

  Vec3 side{motion.x, 0, motion.z};
  float dy = motion.y;
  bool canStep = isGrounded() && step > 0 && sqrLength(side) > 1e-12f && dy <= 0;

  auto run = [&](bool stepping, Motor& m) {
    Vec3 p = resolved;
    float raise = (stepping ? step : 0) + std::max(dy, 0.0f);
    float y0 = p.y;
    if (raise > 0) m.straight(p, Vec3(0, raise, 0), Pass::Up);
    if (stepping && dy <= 0) m.flags &= static_cast<std::uint8_t>(~CollisionFlags::Above);  // a low ceiling only cuts the step
    float raised = stepping ? p.y - y0 : 0;
    m.slide(p, side, Pass::Side);
    float drop = raised + std::max(-dy, 0.0f);
    if (drop > 0) m.straight(p, Vec3(0, -drop, 0), Pass::Down);
    return p;
  };

  // A step may only lead onto something no higher than the step offset, and not
  // onto a slope too steep to stand on; else the move goes again without it.
  float bottom = resolved.y - (h * 0.5f + skin);
  auto stepFailed = [&](const Motor& m, Vec3 end) {
    if (!m.landing.node) return false;
    if (m.landing.point.y > bottom + step + 0.01f) return true;
    return !m.walkable(m.landing.normal) && m.steepFaceAt(m.landing.point, end);
  };
  Motor motor(w, *n, r, h, skin, slopeLimit);
  Vec3 end = run(canStep, motor);
  if (canStep && stepFailed(motor, end)) {
    Motor flat(w, *n, r, h, skin, slopeLimit);
    end = run(false, flat);
    motor.flags = flat.flags;
    motor.hits = std::move(flat.hits);
  }

  object().setPosition(object().position() + (end - start));
  w.placeMover(*n, end);
  flags_ = motor.flags;
  float dt = time().deltaTime();
  velocity_ = dt > 0 ? (end - start) / dt : Vec3(0);

  // One call per collider touched, to the mover's own components.
  std::vector<const ColliderNode*> told;
  std::vector<CharacterHit> calls;
  std::vector<LifeRef> lives;
  for (const SweepHit& hit : motor.hits) {
    if (std::find(told.begin(), told.end(), hit.node) != told.end()) continue;
    told.push_back(hit.node);
    calls.push_back({hit.node->collider, &hit.node->collider->object(), hit.point, hit.normal,
                     normalizedOrZero(motion), length(motion)});
    lives.push_back(hit.node->life);
  }
  if (!calls.empty()) {
    std::vector<std::pair<Component*, LifeRef>> listeners;
    for (auto& comp : object().components()) listeners.emplace_back(comp.get(), comp->lifeRef());
    for (std::size_t i = 0; i < calls.size(); ++i)
      for (auto& [comp, life] : listeners)
        if (life.alive() && lives[i].alive())
          engine().guarded(*comp, "onCharacterHit", [&, i, comp = comp] { comp->onCharacterHit(calls[i]); });
  }
  return flags_;
}

bool CharacterController::simpleMove(Vec3 velocity) {
  float dt = time().deltaTime();
  if (dt <= 0 || !isActiveAndEnabled()) return isGrounded();
  if (isGrounded()) fallSpeed_ = 0;
  fallSpeed_ += PhysicsWorld::kGravity.y * dt;
  move(Vec3(velocity.x * dt, fallSpeed_ * dt, velocity.z * dt));
  if (isGrounded()) fallSpeed_ = 0;
  return isGrounded();
}

}  // namespace hm
