/*
 * Takes a fresh snapshot of the scene's enabled hunters in observe, from which the other methods
 * answer. Run observe first each frame: coming and near return pointers into the list that it
 * clears. Only calm carries something across frames, the time at which the present quiet spell
 * began.
 */
#include "autoplay/hunter_watch.h"

#include "enemies/ai_follow.h"
#include "platform/core/engine.h"

namespace hm::autoplay {

void HunterWatch::observe(const Engine& engine, const SceneObject& player) {
  hunters_.clear();
  hidden_ = false;
  const Vec3 me = player.position();
  for (const WaypointHunter* h : engine.findComponents<WaypointHunter>()) {
    if (!h->isActiveAndEnabled()) continue;
    HunterSight s;
    s.hunter = h;
    s.position = h->object().position();
    s.distance = distance(s.position, me);
    s.hunting = h->seePlayer;
    s.searching = h->monsterSearch;
    // One hunter that reads him as hiding is enough.
    hidden_ = hidden_ || h->playerHiding;
    hunters_.push_back(s);
  }
}

const HunterSight* HunterWatch::coming() const {
  const HunterSight* best = nullptr;
  for (const HunterSight& s : hunters_)
    if (s.hunting && s.distance < kComing && (!best || s.distance < best->distance)) best = &s;
  return best;
}

const HunterSight* HunterWatch::near(float metres) const {
  const HunterSight* best = nullptr;
  for (const HunterSight& s : hunters_)
    if (s.distance < metres && (!best || s.distance < best->distance)) best = &s;
  return best;
}

bool HunterWatch::hidden() const { return hidden_; }

bool HunterWatch::calm(double now) {
  bool quiet = true;
  for (const HunterSight& s : hunters_)
    if (s.hunting || s.searching || s.distance < kClear) quiet = false;
  if (!quiet) {
    calmSince_ = -1;
    return false;
  }
  // Quiet calls at 10.0 and 12.5 return false, then true; a hunter 8 m off in between restarts the
  // wait.
  if (calmSince_ < 0) calmSince_ = now;
  return now - calmSince_ >= kCalmSeconds;
}

}  // namespace hm::autoplay
