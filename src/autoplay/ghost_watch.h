#pragma once
// Keeping the view off the ghost. She sees the player (and hurts him) while she lies
// within the cone of his facing that her view test uses, is in her near or middle
// band, and no wall tagged "Terrain" stands between them. Each frame this reads
// every roaming ghost of the scene and says which headings of the player are safe,
// and how to turn towards a wanted heading without sweeping through her. Close by,
// she is watched even behind a wall, since a step or two clears the line.
#include <vector>
#include "platform/base/math.h"

namespace hm {
class Engine;
class SceneObject;
struct NPCMovement;
}  // namespace hm

namespace hm::autoplay {

struct GhostSight {
  const NPCMovement* ghost = nullptr;
  Vec3 position{0, 0, 0};
  float distance = 0;
  float heading = 0;      // from the player towards her
  float halfCone = 0;     // headings within this of `heading` see her (margin included); 0: none
  bool sighting = false;  // she has seen the player and not lost him since
};

class GhostWatch {
 public:
  static constexpr float kMarginDegrees = 12;  // kept beyond the edge of her view cone
  static constexpr float kCloseMargin = 20;    // more when she is close: she sweeps across the view fast
  static constexpr float kCloseRange = 4;      // metres within which the extra margin grows in
  static constexpr float kRangeMargin = 2;     // metres beyond her middle band still watched

  void observe(const Engine& engine, const SceneObject& player);
  const std::vector<GhostSight>& ghosts() const { return ghosts_; }

  bool safe(float heading) const;
  bool anySighting() const;
  // The ghost whose cone holds `heading` (the nearest of them), or null.
  const GhostSight* threatAt(float heading) const;
  // Where to step to get out of her sight fastest when facing `heading`: across the
  // line to her, to the side the view turns away to (her bearing then swings the
  // other way), and a little away from her.
  Vec3 escapeStep(const GhostSight& g, float heading) const;
  // How far to turn now (signed degrees, right positive) from `current` towards
  // `wanted`: the whole way when the way there is clear, else to the edge of the safe
  // arc nearest to it; out of her cone by the shortest way when `current` is unsafe.
  float turnTowards(float current, float wanted) const;
  // The safe heading nearest to `wanted`.
  float nearestSafe(float wanted) const;

 private:
  std::vector<GhostSight> ghosts_;
};

}  // namespace hm::autoplay
