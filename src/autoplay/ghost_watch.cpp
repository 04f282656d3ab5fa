/*
 * Turns the ghosts' sight rules into cones of headings that the player must not face, and answers
 * questions about headings against them. The list is rebuilt by observe, which has to run before
 * the other calls on a frame, since they read nothing else. The searches step by whole degrees
 * through safe, so overlapping cones need no special case.
 */
#include "autoplay/ghost_watch.h"

#include <algorithm>
#include <cmath>
#include "enemies/npc_movement.h"
#include "platform/core/engine.h"
#include "platform/physics/physics_world.h"
#include "autoplay/angles.h"
#include "shell/vocabulary.h"

namespace hm::autoplay {

namespace {
// Whether a clear line joins her and the player, as her own view test draws it.
bool inTheOpen(const Engine& engine, Vec3 ghost, Vec3 player) {
  const PhysicsWorld* physics = engine.module<PhysicsWorld>();
  if (!physics) return true;
  auto hit = physics->linecast(ghost, player);
  // A line that meets nothing gives false as well: it takes a hit on something other than terrain.
  return hit && hit->object && !hit->object->compareTag(vocab::tag::terrain);
}
}  // namespace

void GhostWatch::observe(const Engine& engine, const SceneObject& player) {
  ghosts_.clear();
  const Vec3 me = player.position();
  for (const NPCMovement* npc : engine.findComponents<NPCMovement>()) {
    if (!npc->isActiveAndEnabled() || !npc->useSightRules) continue;
    GhostSight g;
    g.ghost = npc;
    g.position = npc->object().position();
    g.distance = distance(g.position, me);
    g.heading = headingOf(g.position - me);
    g.sighting = npc->hasPlayedSeenSound || npc->hasPlayedSeenSoundFar;
    const bool inBands = g.distance < npc->maximumRange + kRangeMargin;
    const bool near = g.distance < npc->middleRange + kRangeMargin;
    if (inBands && (near || inTheOpen(engine, g.position, me))) {
      // Seen when cos(elevation) * cos(heading difference) exceeds her threshold.
      const float c = std::cos(std::fabs(pitchOf(g.position - me)) * kDeg2Rad);
      const float need = c > 1e-4f ? npc->offScreenDot / c : 2.0f;
      const float close = std::clamp((kCloseRange - g.distance) / kCloseRange, 0.0f, 1.0f);
      // Level with her and offScreenDot 0.5, acos gives 60 and the margin makes 72 degrees; at 2 m
      // the close share is 0.5 and adds 10 more. A need of 1 or above cannot be exceeded by a
      // cosine, so the cone stays 0.
      if (need < 1) g.halfCone = std::acos(std::max(need, -1.0f)) * kRad2Deg + kMarginDegrees + kCloseMargin * close;
    }
    ghosts_.push_back(g);
  }
}

bool GhostWatch::safe(float heading) const {
  for (const GhostSight& g : ghosts_)
    if (g.halfCone > 0 && std::fabs(deltaAngle(g.heading, heading)) < g.halfCone) return false;
  return true;
}

const GhostSight* GhostWatch::threatAt(float heading) const {
  // Nearest by angle from the heading, not by metres. The result points into ghosts_ and lasts
  // until the next observe.
  const GhostSight* best = nullptr;
  for (const GhostSight& g : ghosts_) {
    const float off = std::fabs(deltaAngle(g.heading, heading));
    if (g.halfCone > 0 && off < g.halfCone && (!best || off < std::fabs(deltaAngle(best->heading, heading)))) best = &g;
  }
  return best;
}

Vec3 GhostWatch::escapeStep(const GhostSight& g, float heading) const {
  const float side = deltaAngle(g.heading, heading) >= 0 ? 1.0f : -1.0f;
  // Of a 1 m step, about 0.87 m goes across the line to her and 0.5 m away from her.
  return headingDirection(g.heading + side * 120.0f);
}

bool GhostWatch::anySighting() const {
  return std::any_of(ghosts_.begin(), ghosts_.end(), [](const GhostSight& g) { return g.sighting; });
}

float GhostWatch::nearestSafe(float wanted) const {
  if (safe(wanted)) return wanted;
  for (int d = 1; d <= 180; ++d) {
    if (safe(wanted + d)) return wrapAngle(wanted + d);
    if (safe(wanted - d)) return wrapAngle(wanted - d);
  }
  return wanted;  // hemmed in all round: nothing better
}

float GhostWatch::turnTowards(float current, float wanted) const {
  const float d = deltaAngle(current, wanted);
  if (!safe(current)) return deltaAngle(current, nearestSafe(current));
  // The safe arc around the current heading, in whole degrees each way.
  int right = 0, left = 0;
  while (right < 360 && safe(current + static_cast<float>(right + 1))) ++right;
  if (right >= 360) return d;  // nothing to keep clear of
  while (left < 360 && safe(current - static_cast<float>(left + 1))) ++left;
  // Facing 0 and wanting 150 with a cone from 60 to 120, right is 60 and left 240. The 150 degrees
  // by the right are blocked, the 210 by the left are not, so the answer is -210.
  const float viaRight = d >= 0 ? d : d + 360;  // turning right all the way there
  const float viaLeft = d <= 0 ? -d : 360 - d;
  const bool rightOk = viaRight <= static_cast<float>(right);
  const bool leftOk = viaLeft <= static_cast<float>(left);
  if (rightOk && (!leftOk || viaRight <= viaLeft)) return viaRight;
  if (leftOk) return -viaLeft;
  // Not reachable: go to the end of the arc that comes closest to it.
  const float rightEnd = std::fabs(deltaAngle(current + static_cast<float>(right), wanted));
  const float leftEnd = std::fabs(deltaAngle(current - static_cast<float>(left), wanted));
  return rightEnd <= leftEnd ? static_cast<float>(right) : -static_cast<float>(left);
}

}  // namespace hm::autoplay
