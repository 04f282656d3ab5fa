/*
 * Relates screen points to world objects by casting rays from the main camera. tapReaches is the
 * basic test, giving the first object a pixel's ray meets; harmlessTap judges that object's tag,
 * and aimAt projects points of a target onto the screen and tests each until one reaches it. UI is
 * checked separately through uiTargetAt, since the physics ray knows nothing of controls lying
 * over the world.
 */
#include "autoplay/world_taps.h"

#include <vector>
#include "platform/core/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "autoplay/angles.h"
#include "autoplay/pilot.h"
#include "autoplay/ui_taps.h"
#include "autoplay/door_tags.h"
#include "shell/tap_ray.h"

namespace hm::autoplay {

namespace {
constexpr float kEdgeMargin = 12;  // pixels kept clear of the screen edge

// The middle of the box first, then points part way to its faces and corners.
std::vector<Vec3> samplePoints(const Bounds& b) {
  const Vec3 c = b.center(), e = b.extents() * 0.6f;
  std::vector<Vec3> out{c};
  const Vec3 faces[] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (Vec3 f : faces) out.push_back(c + f * e);
  for (int i = 0; i < 8; ++i)
    out.push_back(c + Vec3(i & 1 ? e.x : -e.x, i & 2 ? e.y : -e.y, i & 4 ? e.z : -e.z));
  return out;
}
}  // namespace

Vec3 middleOf(const SceneObject& o) {
  for (const Collider* c : o.getComponents<Collider>())
    if (c->inWorld()) return c->bounds().center();
  return o.position();
}

SceneObject* tapReaches(const Engine& engine, Vec2 pixel, float reach, LayerMask mask) {
  const Camera* cam = Camera::main(engine);
  const PhysicsWorld* physics = engine.module<PhysicsWorld>();
  if (!cam || !physics) return nullptr;
  const Ray ray = cam->screenPointToRay(pixel);
  auto hit = physics->raycast(ray.origin, ray.direction, reach, mask);
  // A destroyed object still ends the ray; what lies behind it is not looked for.
  if (!hit || !hit->object || hit->object->destroyed()) return nullptr;
  return hit->object;
}

Vec2 freeAimPoint(const Engine& engine) {
  const Input& in = engine.input();
  const float w = static_cast<float>(in.screenWidth()), h = static_cast<float>(in.screenHeight());
  constexpr int kCols = 32, kRows = 18;
  const Vec2 cell{w / kCols, h / kRows};
  auto free = [&](Vec2 p) { return p.x > kEdgeMargin && p.y > kEdgeMargin && p.x < w - kEdgeMargin &&
                                   p.y < h - kEdgeMargin && !uiTargetAt(engine, p); };
  const Vec2 middle{w * 0.5f, h * 0.5f};
  std::optional<Vec2> best;
  for (int j = 0; j < kRows; ++j)
    for (int i = 0; i < kCols; ++i) {
      const Vec2 p{(i + 0.5f) * cell.x, (j + 0.5f) * cell.y};
      // Skips cells no nearer than the best before the costlier UI lookups; on a tie the earlier
      // cell stays. At 1920 by 1080 cells are 60 pixels, so (930, 510) wins if it is free.
      if (best && length(p - middle) >= length(*best - middle)) continue;
      const Vec2 around = cell * 2.0f;
      if (free(p) && free(p + Vec2(around.x, 0)) && free(p - Vec2(around.x, 0)) && free(p + Vec2(0, around.y)) &&
          free(p - Vec2(0, around.y)))
        best = p;
    }
  // With no free cell the middle is returned even if a control covers it.
  return best.value_or(middle);
}

Vec2 viewOffsetOf(const Engine& engine, Vec2 pixel) {
  const Camera* cam = Camera::main(engine);
  if (!cam) return {0, 0};
  const Vec3 ahead = cam->object().forward();
  const Vec3 there = cam->screenPointToRay(pixel).direction;
  return {deltaAngle(headingOf(ahead), headingOf(there)), pitchOf(there) - pitchOf(ahead)};
}

bool harmlessTap(const Engine& engine, Vec2 pixel) {
  const SceneObject* hit = tapReaches(engine, pixel, kTapLength, LayerMask::everything());
  // Meeting nothing counts as harmless, and so does having no main camera.
  return !hit || !isOpenTag(hit->tag());
}

TapAim aimAt(const Engine& engine, const SceneObject& target, float reach, LayerMask mask) {
  TapAim aim;
  const Camera* cam = Camera::main(engine);
  if (!cam || !target.activeInHierarchy()) return aim;
  const Input& in = engine.input();
  const float w = static_cast<float>(in.screenWidth()), h = static_cast<float>(in.screenHeight());
  const Vec3 eye = cam->object().position();
  for (const Collider* c : target.getComponents<Collider>()) {
    if (!c->inWorld()) continue;
    for (Vec3 p : samplePoints(c->bounds())) {
      const Vec3 s = cam->worldToScreenPoint(p);
      // Points behind the near plane must go first, as their projected x and y mean nothing.
      if (s.z <= cam->nearClipPlane || distance(eye, p) > reach) continue;
      if (s.x < kEdgeMargin || s.y < kEdgeMargin || s.x > w - kEdgeMargin || s.y > h - kEdgeMargin) continue;
      const Vec2 pixel{s.x, s.y};
      if (uiTargetAt(engine, pixel)) continue;
      // Set only after the edge and UI tests, so a target wholly under controls is not in view.
      aim.inView = true;
      SceneObject* first = tapReaches(engine, pixel, reach, mask);
      if (first == &target) {
        aim.pixel = pixel;
        aim.blocker = nullptr;
        return aim;
      }
      // Keeps the first obstacle met; it stays null if the rays met nothing. A child's collider
      // also counts as an obstacle, because only the target object itself matches.
      if (first && !aim.blocker) aim.blocker = first;
    }
  }
  return aim;
}

}  // namespace hm::autoplay
