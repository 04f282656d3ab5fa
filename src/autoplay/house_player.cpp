/*
 * Plays a level frame by frame as a machine of phases: choose a goal, route to a stand, walk, aim
 * and tap, then confirm the effect, with a detour through Door when something shut is in the way.
 * In frame the more urgent layers overrule the plainer ones: hiding or running replaces act, and a
 * ghost then overrules the tap and the turn of whichever ran. Hiding shares goal_, the stands and
 * the phases with ordinary play, so it walks to its place by the same code. A goal that fails is
 * set aside for some seconds, which lets the planner offer something else.
 */
#include "autoplay/house_player.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include "platform/base/input.h"
#include "platform/core/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "autoplay/angles.h"
#include "autoplay/door_tags.h"
#include "autoplay/rig.h"
#include "autoplay/route_map.h"
#include "autoplay/world_taps.h"
#include "shell/vocabulary.h"
#include "enemies/npc_movement.h"
#include "player/fps_controller.h"
#include "world/counters.h"
#include "world/open_door.h"
#include "world/pick_up_object.h"
#include "world/hiding_volumes.h"
#include "world/hiding_wardrobe.h"
#include "world/tags.h"
#include "shell/tap_ray.h"

namespace hm::autoplay {

namespace t = worldtag;

namespace {

constexpr float kCornerReached = 0.3f;   // metres: on to the next corner
constexpr float kStandReached = 0.25f;   // metres: at the place to tap from
constexpr double kAimSeconds = 2.5;      // turning to the target from one place
constexpr double kConfirmSeconds = 0.5;  // a tap's effect shows by then
constexpr int kTapsPerStand = 3;
constexpr double kStuckSeconds = 1.0;
constexpr float kStuckDistance = 0.15f;
constexpr int kStuckLimit = 3;
constexpr double kDoorSeconds = 4.5;     // the slowest door takes 3 s to open
constexpr float kMaxPitch = 60;
constexpr float kTooCloseToTap = 0.8f;   // metres from a door's middle: step back to see it
constexpr float kTooNearHunter = 4.0f;   // metres: a hunter this near is run from, seen or not
constexpr float kRunOnFor = 2.5f;        // metres farther than that before the run ends

bool isPickUpTag(std::string_view tag) {
  return tag == t::propp || tag == t::doorKey || tag == t::medkit || tag == t::fuseBox || tag == t::teddy ||
         tag == t::teddyPlace || tag == t::schoolPhoto;
}

// The layers the tap component that handles `tag` casts against (after its first
// frame, when it has turned its scene mask into the layers it may hit).
LayerMask tapMask(const Rig& rig, std::string_view tag) {
  if (isPickUpTag(tag)) return rig.pickUp ? rig.pickUp->layerMask : LayerMask::defaultRaycast();
  return rig.openDoor ? rig.openDoor->layerMask : LayerMask::defaultRaycast();
}

}  // namespace

void HousePlayer::note(const Engine& engine, const std::string& line) const {
  if (!trace_) return;
  char when[32];
  std::snprintf(when, sizeof when, "%.2f ", engine.time().time());
  trace_(when + line);
}

// Restarts the phase clock even when the phase stays the same; the limits in aim, confirm and door
// count from it.
void HousePlayer::setPhase(Phase p, double now) {
  phase_ = p;
  phaseSince_ = now;
}

float HousePlayer::tapReachOf(const Goal& g) const { return (g.reach > 0 ? g.reach : kTapLength) - 0.05f; }

// Puts back the 5 cm that tapReachOf took off, so that just kReachMargin is missing: for a reach
// of 3 m, tapReachOf gives 2.95 and this gives 3 less the margin.
float HousePlayer::reachFor(const Goal& g) const { return tapReachOf(g) + 0.05f - kReachMargin; }

// Leaves the phase at Choose and the goal dropped, so callers return at once and do not carry on
// with goal_. A target that has died is dropped without being set aside.
void HousePlayer::giveUp(const Engine& engine, double seconds, const char* why) {
  if (hasGoal_ && goal_.alive()) {
    note(engine, "set aside " + goal_.what + " (" + goal_.target->name() + "): " + why);
    planner_->setAside(goal_.target, engine.time().time(), seconds);
  }
  hasGoal_ = false;
  setPhase(Phase::Choose, engine.time().time());
}

Controls HousePlayer::frame(const Engine& engine, const Rig& rig, const Pose& pose, bool canTap) {
  refreshMap(engine, rig);
  ghosts_.observe(engine, *rig.player);
  if (ghosts_.anySighting() != seen_) {
    seen_ = !seen_;
    note(engine, seen_ ? "seen by the ghost" : "out of her sight");
  }
  hunters_.observe(engine, *rig.player);
  const bool seen = hunters_.coming() != nullptr;
  // Counts the moment he is first seen, not the frames for which it lasts.
  if (seen && !wasSeen_) {
    ++seenCount_;
    note(engine, "the hunter has seen him");
  }
  wasSeen_ = seen;
  // Confirm is left out because confirm itself must see the goal vanish to count the item. Hiding
  // is left out because its goal has no source, and the planner would be asked about a place it
  // did not choose.
  if (hiding_ == Hiding::None && hasGoal_ && phase_ != Phase::Confirm && !wanted(engine, rig, goal_)) {
    hasGoal_ = false;
    setPhase(Phase::Choose, engine.time().time());
  }
  Controls c;
  if (std::optional<Controls> hidingControls = hideFromHunters(engine, rig, pose, canTap)) c = *hidingControls;
  else c = act(engine, rig, pose, canTap);
  // In her view, or about to be: turn away at full rate and step across the line
  // to her (a tap waits).
  const GhostSight* threat = ghosts_.threatAt(pose.heading);
  // A ghost that has seen him still counts when his heading is already outside her cone.
  if (!threat && ghosts_.anySighting())
    for (const GhostSight& g : ghosts_.ghosts())
      if (g.sighting) threat = &g;
  if (threat) {
    // The phase may already be Confirm for this tap. It then runs out with the goal still wanted,
    // and he aims again or moves to another stand.
    c.tap.reset();
    // Passing his own heading makes turnTowards lead out of the cone by the shortest way, or give
    // 0 when he already faces a safe way.
    face(c, pose, pose.heading, pose.pitch);
    if (threat->distance < threat->ghost->maximumRange) c.move = stickFor(ghosts_.escapeStep(*threat, pose.heading), pose, 1);
  }
  return c;
}

Controls HousePlayer::act(const Engine& engine, const Rig& rig, const Pose& pose, bool canTap) {
  switch (phase_) {
    case Phase::Choose:
    case Phase::Idle:
      return choose(engine, rig, pose);
    case Phase::Route:
      // Routing takes no frame of its own: when a way is found he starts walking on the same one.
      if (!routeToStand(pose)) {
        giveUp(engine, 20, "no route");
        return idle(engine, pose);
      }
      setPhase(Phase::Walk, engine.time().time());
      return walk(engine, rig, pose, canTap);
    case Phase::Walk:
      return walk(engine, rig, pose, canTap);
    case Phase::Aim:
      return aim(engine, rig, pose, canTap);
    case Phase::Confirm:
      return confirm(engine, rig, pose);
    case Phase::Door:
      return door(engine, rig, pose, canTap);
  }
  return idle(engine, pose);
}

Controls HousePlayer::choose(const Engine& engine, const Rig& rig, const Pose& pose) {
  const double now = engine.time().time();
  // With nothing to do, the planner is asked again after a second and not on each frame.
  if (phase_ == Phase::Idle && now - phaseSince_ < 1.0) return idle(engine, pose);
  Goal g;
  const bool fromSource = source_ && source_->choose(engine, rig, map_, *planner_, pose.feet, g);
  // The goal remembers who offered it, since wanted must put its question to the same one.
  if (fromSource) g.source = source_;
  if (!fromSource && !planner_->choose(engine, rig, map_, pose.feet, g)) {
    setPhase(Phase::Idle, now);
    return idle(engine, pose);
  }
  goal_ = g;
  // Set before planStands so that giveUp can set the target aside; without that the same goal
  // could be chosen again at once.
  hasGoal_ = true;
  note(engine, "goal " + goal_.what + " (" + goal_.target->name() + ")");
  if (!planStands(engine, pose)) {
    giveUp(engine, 30, "no place to reach it from");
    return idle(engine, pose);
  }
  stand_ = 0;
  stuck_ = 0;
  taps_ = 0;
  setPhase(Phase::Route, now);
  return idle(engine, pose);
}

// Limits both turns to what one frame allows. With a limit of 6, a heading 90 to the right gives a
// yaw of 6; a wanted pitch of 75 is cut to 60, so from 58 it gives 2. The yaw goes through
// turnTowards, which may send it the long way round to keep off a ghost.
void HousePlayer::face(Controls& c, const Pose& pose, float heading, float pitch) const {
  const float limit = pose.turnPerFrame;
  c.yaw = std::clamp(ghosts_.turnTowards(pose.heading, heading), -limit, limit);
  c.pitch = std::clamp(std::clamp(pitch, -kMaxPitch, kMaxPitch) - pose.pitch, -limit, limit);
}

void HousePlayer::faceForTap(const Engine& engine, Controls& c, const Pose& pose, Vec3 point) {
  const std::int64_t frame = engine.time().frameCount();
  // The pixel is kept for 60 frames so that the view settles on one point instead of following a
  // new one each frame.
  if (frame - aimPixelFrame_ >= 60) {
    aimPixel_ = freeAimPoint(engine);
    aimPixelFrame_ = frame;
  }
  const Vec2 off = viewOffsetOf(engine, aimPixel_);
  const Vec3 to = point - pose.eye;
  // Turns so that the point comes under the chosen pixel and not into mid-screen: with the point
  // at heading 40 and an offset of 10, he faces 30.
  face(c, pose, headingOf(to) - off.x, pitchOf(to) - off.y);
}

Vec2 HousePlayer::stickFor(Vec3 dir, const Pose& pose, float speed) const {
  // The facing after this frame's turn is not known yet; the one of now is close.
  const float rel = deltaAngle(pose.heading, headingOf(dir)) * kDeg2Rad;
  // Direction relative to the facing: straight ahead gives (0, 1), 90 degrees to the right (1, 0),
  // behind him (0, -1). He can therefore walk one way while looking another.
  Vec2 stick{std::sin(rel), std::cos(rel)};
  // An exact diagonal neither walks nor sidesteps at speed.
  if (std::fabs(std::fabs(stick.x) - std::fabs(stick.y)) < 1e-3f) stick.x *= 0.99f;
  return stick * std::clamp(speed, 0.0f, 1.0f);
}

// On false the goal has already been given up, so the caller must return without using it. On
// true, back is the phase taken up again once the door is open: walk asks for a new route, aim for
// another try from the same stand.
bool HousePlayer::startDoor(const Engine& engine, const Rig& rig, SceneObject* d, Phase back) {
  // A scene without a key counter counts as holding no keys.
  const int keys = rig.keys ? rig.keys->keys : 0;
  if (d->compareTag(t::steelDoorLocked) || (needsKey(d->tag()) && keys < 1)) {
    giveUp(engine, 45, ("locked: " + d->name()).c_str());
    return false;
  }
  door_ = d;
  doorLife_ = d->lifeRef();
  afterDoor_ = back;
  doorTapped_ = false;
  doorTaps_ = 0;
  note(engine, "open " + d->name() + " [" + d->tag() + "]");
  setPhase(Phase::Door, engine.time().time());
  return true;
}

Controls HousePlayer::walk(const Engine& engine, const Rig& rig, const Pose& pose, bool canTap) {
  const double now = engine.time().time();
  Controls c;
  // Tap the target on the way as soon as it can be reached.
  if (goal_.kind != GoalKind::Enter && canTap && engine.time().frameCount() - lastTryFrame_ >= 6 &&
      distance(pose.eye, middleOf(*goal_.target)) < reachFor(goal_)) {
    // Stamped whether or not the try succeeds, so while he walks the aim is worked out at most
    // once in six frames.
    lastTryFrame_ = engine.time().frameCount();
    TapAim a = aimAt(engine, *goal_.target, tapReachOf(goal_), goal_.mask.value_or(tapMask(rig, goal_.tag)));
    if (a.pixel) {
      c.tap = a.pixel;
      ++taps_;
      note(engine, "tap " + goal_.what + " on the way");
      setPhase(Phase::Confirm, now);
      return c;
    }
  }
  if (corners_.empty()) return idle(engine, pose);
  while (corner_ + 1 < corners_.size() && flatDistance(pose.position, corners_[corner_]) < kCornerReached) ++corner_;
  const Vec3 goalPoint = corners_[corner_];
  const bool last = corner_ + 1 >= corners_.size();
  float dist = flatDistance(pose.position, goalPoint);
  if (last && dist < kStandReached) {
    if (goal_.kind == GoalKind::Enter) {
      // Into the volume itself.
      const Vec3 into = flat(middleOf(*goal_.target) - pose.position);
      // For a volume the stand is not the end: he goes on to its middle. If he gets within 0.1 m
      // of that and the goal is still wanted, aim moves on to another stand.
      if (length(into) > 0.1f) {
        const Vec3 dir = normalizedOrZero(into);
        face(c, pose, headingOf(dir), 0);
        c.move = stickFor(dir, pose, 1);
        return c;
      }
    }
    setPhase(Phase::Aim, now);
    // Taps are counted per stand, so those made on the way do not use up the ones allowed here.
    taps_ = 0;
    return aim(engine, rig, pose, canTap);
  }
  const Vec3 dir = normalizedOrZero(flat(goalPoint - pose.position));
  if (now < backOffUntil_) {  // a step back and aside, then the route again
    // Just the stick is set, so he steps back without turning. This comes before the door and
    // stuck tests, which would otherwise cut the step short.
    c.move = stickFor(backOff_, pose, 1);
    return c;
  }
  if (SceneObject* d = doorAhead(engine, pose, dir)) {
    if (startDoor(engine, rig, d, Phase::Route)) return door(engine, rig, pose, canTap);
    return idle(engine, pose);
  }
  // Stuck: on the same spot for a while though walking (not while a scare holds him).
  if (progressSince_ < 0 || !rig.mover->isActiveAndEnabled()) {
    // The clock also restarts while the mover is disabled, so time spent held in place is not
    // taken for being stuck.
    progressSince_ = now;
    progressAt_ = pose.position;
  } else if (now - progressSince_ > kStuckSeconds) {
    // Less than 0.15 m gained in over a second counts as stuck. He backs off and asks for a new
    // route; when the count reaches three he also moves to the next stand, and with no stand left
    // the goal is set aside.
    if (flatDistance(pose.position, progressAt_) < kStuckDistance) {
      ++stuck_;
      if (trace_) {
        auto hit = firstAhead(engine, pose, dir, 0.7f);
        char where[200];
        std::snprintf(where, sizeof where, "stuck at (%.2f, %.2f, %.2f) going to (%.2f, %.2f, %.2f), corner %zu of %zu, ",
                      pose.position.x, pose.position.y, pose.position.z, goalPoint.x, goalPoint.y, goalPoint.z, corner_,
                      corners_.size());
        note(engine, where + (hit && hit->object ? "against " + hit->object->path() + " [" + hit->object->tag() + "]"
                                                 : std::string("nothing in the way")));
      }
      // Off whatever holds him: back and to one side, the other side next time.
      const float aside = stuck_ % 2 ? 60.0f : -60.0f;
      // Walking towards heading 0, the first time gives 240, back and to the left, and the second
      // 120, back and to the right.
      backOff_ = headingDirection(headingOf(dir) + 180 + aside);
      backOffUntil_ = now + 0.5;
      if (stuck_ >= kStuckLimit) {
        stuck_ = 0;
        ++stand_;
        if (stand_ >= stands_.size()) {
          giveUp(engine, 20, "stuck");
          return idle(engine, pose);
        }
      }
      setPhase(Phase::Route, now);
    }
    progressSince_ = now;
    progressAt_ = pose.position;
  }
  face(c, pose, headingOf(dir), 0);
  // Slows down on the last stretch so that he does not run past the stand: at 0.4 m the stick is
  // at 0.5, and below 0.36 m it stays at 0.45 so that he keeps moving.
  c.move = stickFor(dir, pose, last ? std::max(dist / 0.8f, 0.45f) : 1.0f);
  return c;
}

Controls HousePlayer::aim(const Engine& engine, const Rig& rig, const Pose& pose, bool canTap) {
  const double now = engine.time().time();
  Controls c;
  if (goal_.kind == GoalKind::Enter) {
    // At the volume and it did not fire: try another place.
    ++stand_;
    setPhase(stand_ < stands_.size() ? Phase::Route : Phase::Choose, now);
    if (phase_ == Phase::Choose) giveUp(engine, 5, "the volume did not fire");
    return idle(engine, pose);
  }
  faceForTap(engine, c, pose, middleOf(*goal_.target));
  if (canTap) {
    TapAim a = aimAt(engine, *goal_.target, tapReachOf(goal_), goal_.mask.value_or(tapMask(rig, goal_.tag)));
    if (a.pixel) {
      // The pixel was found for the view as it is now, so the turn is dropped; turning on the same
      // frame could move the target from under the tap.
      c = Controls{};
      c.tap = a.pixel;
      ++taps_;
      note(engine, "tap " + goal_.what);
      setPhase(Phase::Confirm, now);
      return c;
    }
    // A shut door between him and the target is opened first. The target itself is left out, since
    // it may be a door and is tapped as the goal.
    if (a.blocker && (opensOnTap(a.blocker->tag()) || isLockedTag(a.blocker->tag())) && a.blocker != goal_.target) {
      if (startDoor(engine, rig, a.blocker, Phase::Aim)) return door(engine, rig, pose, canTap);
      return idle(engine, pose);
    }
  }
  if (now - phaseSince_ > kAimSeconds) {
    note(engine, "cannot tap " + goal_.what + " from here");
    ++stand_;
    if (stand_ >= stands_.size()) {
      giveUp(engine, 25, "no place to tap it from");
      return idle(engine, pose);
    }
    setPhase(Phase::Route, now);
  }
  return c;
}

Controls HousePlayer::confirm(const Engine& engine, const Rig& rig, const Pose& pose) {
  const double now = engine.time().time();
  // Success is read from the scene: the tap worked if the goal is no longer wanted. This is tested
  // before the wait, so a quick effect costs no half second.
  if (!wanted(engine, rig, goal_)) {
    if (goal_.kind == GoalKind::Take) ++items_;
    note(engine, "done: " + goal_.what);
    hasGoal_ = false;
    setPhase(Phase::Choose, now);
    return idle(engine, pose);
  }
  if (now - phaseSince_ < kConfirmSeconds) return idle(engine, pose);
  // Three taps without effect mean this stand is no good, and the next gets a fresh count. With
  // fewer he aims again from here, with a new time limit.
  if (taps_ >= kTapsPerStand) {
    taps_ = 0;
    ++stand_;
    if (stand_ >= stands_.size()) {
      giveUp(engine, 25, "taps do nothing");
      return idle(engine, pose);
    }
    setPhase(Phase::Route, now);
    return idle(engine, pose);
  }
  setPhase(Phase::Aim, now);
  return idle(engine, pose);
}

Controls HousePlayer::door(const Engine& engine, const Rig& rig, const Pose& pose, bool canTap) {
  const double now = engine.time().time();
  Controls c;
  // A door that is gone or hidden no longer blocks anything, so the interrupted phase goes on.
  if (!door_ || !doorLife_.alive() || !door_->activeInHierarchy()) {
    setPhase(afterDoor_, now);
    return idle(engine, pose);
  }
  const std::string& tag = door_->tag();
  if (doorTapped_) {
    // A busy tag counts as opened too, which is why the next test also waits for the animation.
    // That wait ends after kDoorSeconds, so an animation that keeps running cannot hold him here.
    const bool opened = !opensOnTap(tag) && !isLockedTag(tag);
    // Wait for the final tag (or the steel door's for-good one) before walking on.
    if (opened && (!isMoving(*door_) || now - doorTappedAt_ > kDoorSeconds)) {
      note(engine, "opened " + door_->name() + " [" + tag + "]");
      door_ = nullptr;
      setPhase(afterDoor_, now);
      if (afterDoor_ == Phase::Aim) phaseSince_ = now;
      return idle(engine, pose);
    }
    // A tag that has not changed gets half a second before the door is tapped again.
    if (opened || now - doorTappedAt_ < 0.5) return idle(engine, pose);
    doorTapped_ = false;  // the tap did not take: again
  }
  // Something else may have set the door moving; its tag is judged once it rests.
  if (isMoving(*door_)) return idle(engine, pose);
  if (needsKey(tag) && (!rig.keys || rig.keys->keys < 1)) {
    door_ = nullptr;
    giveUp(engine, 45, "locked door, no key");
    return idle(engine, pose);
  }
  if (!opensOnTap(tag)) {  // neither closed nor moving: nothing to open
    door_ = nullptr;
    setPhase(afterDoor_, now);
    return idle(engine, pose);
  }
  faceForTap(engine, c, pose, middleOf(*door_));
  if (canTap) {
    // Uses the general tap length and the door's own mask, since the goal's reach and mask belong
    // to another object.
    TapAim a = aimAt(engine, *door_, kTapLength - 0.05f, tapMask(rig, tag));
    if (a.pixel) {
      c = Controls{};
      c.tap = a.pixel;
      doorTapped_ = true;
      doorTappedAt_ = now;
      ++doorTaps_;
      return c;
    }
  }
  // Standing in the doorway (a door closed on him, or the leaf fills the view): back
  // off a step so that the leaf comes into view.
  const Vec3 from = flat(pose.position - middleOf(*door_));
  if (length(from) < kTooCloseToTap) c.move = stickFor(normalizedOrZero(from), pose, 0.6f);
  // The five seconds run from startDoor and are not restarted by a tap. A fifth tap also ends it,
  // and the goal behind the door is set aside with it.
  if (now - phaseSince_ > kAimSeconds * 2 || doorTaps_ > 4) {
    door_ = nullptr;
    giveUp(engine, 20, "cannot open the way");
  }
  return c;
}

bool HousePlayer::wanted(const Engine& engine, const Rig& rig, const Goal& goal) const {
  if (!goal.source) return planner_->stillWanted(engine, rig, goal);
  // For a goal from a source, life and visibility are tested here first, so the source is asked
  // about a target that still exists.
  return goal.alive() && goal.target->activeInHierarchy() && goal.source->stillWanted(goal);
}

// Drops what pointed into the old scene and moves the time stamps into the past, so the waits that
// use them count as over from the first frame.
void HousePlayer::newLevel() {
  hasGoal_ = false;
  phase_ = Phase::Choose;
  hiding_ = Hiding::None;
  hideSpot_ = nullptr;
  door_ = nullptr;
  corners_.clear();
  stands_.clear();
  backOffUntil_ = -1;
  lastDoorTap_ = -10;
  lastTryFrame_ = -1000;
  aimPixelFrame_ = -1000;
  mapCheckedFrame_ = -1000;
}

void HousePlayer::settle(const Engine& engine, const Rig& rig) {
  // Counts an item whose tap worked while confirm had not yet run to notice it. Clearing hasGoal_
  // keeps a second call from counting it again.
  if (hasGoal_ && phase_ == Phase::Confirm && goal_.kind == GoalKind::Take && !wanted(engine, rig, goal_)) {
    ++items_;
    hasGoal_ = false;
  }
}

// Null for a hiding place that is not a wardrobe or has no close button; the caller then takes it
// that there are no doors to work.
const klickGardeCloseButton* HousePlayer::wardrobeDoors() const {
  if (!hideSpot_ || !hideLife_.alive()) return nullptr;
  const gardeTriggerScript* w = hideSpot_->getComponent<gardeTriggerScript>();
  if (!w || !w->closeGardeDoors) return nullptr;
  return w->closeGardeDoors->getComponent<klickGardeCloseButton>();
}

bool HousePlayer::startHiding(const Engine& engine, const Rig&, const Pose& pose, const HunterSight& hunter) {
  // The nearest hiding place by his route that he reaches well before the hunter.
  SceneObject* best = nullptr;
  float bestLength = 1e9f;
  auto consider = [&](SceneObject& spot) {
    if (!spot.activeInHierarchy()) return;
    const Vec3 at = middleOf(spot);
    const std::vector<Vec3> route = map_.route(pose.feet, at);
    // A route that ends more than 1 m from the place does not lead into it.
    if (route.empty() || flatDistance(route.back(), at) > 1.0f) return;
    const float mine = RouteMap::lengthOf(pose.feet, route);
    const float its = flatDistance(hunter.position, at);
    // His way is measured along the route, the hunter's in a straight line, which is no longer
    // than its real way, so the comparison errs on the careful side. With a 6 m route, a hunter 7
    // m from the place rules it out and one at 8 m does not.
    if (mine + 1.5f > its || mine >= bestLength) return;
    best = &spot;
    bestLength = mine;
  };
  for (HidingTrigger* h : engine.findComponents<HidingTrigger>()) consider(h->object());
  for (gardeTriggerScript* g : engine.findComponents<gardeTriggerScript>()) consider(g->object());
  if (!best) return false;
  hideSpot_ = best;
  hideLife_ = best->lifeRef();
  hiding_ = Hiding::Going;
  hideSince_ = engine.time().time();
  ++hideCount_;
  note(engine, "hide in " + best->name());
  Goal g;
  g.kind = GoalKind::Enter;
  g.target = best;
  g.life = best->lifeRef();
  g.tag = best->tag();
  g.what = "hiding place";
  // Replaces the goal he had; after hiding he chooses afresh instead of going back to it.
  goal_ = g;
  hasGoal_ = true;
  if (!planStands(engine, pose)) {
    hiding_ = Hiding::None;
    hasGoal_ = false;
    return false;
  }
  stand_ = 0;
  stuck_ = 0;
  setPhase(Phase::Route, engine.time().time());
  return true;
}

void HousePlayer::endHiding(const Engine& engine) {
  note(engine, "out of hiding");
  hiding_ = Hiding::None;
  hideSpot_ = nullptr;
  hasGoal_ = false;
  setPhase(Phase::Choose, engine.time().time());
}

// Controls returned here replace the ordinary act for the frame; an empty answer lets it run.
std::optional<Controls> HousePlayer::hideFromHunters(const Engine& engine, const Rig& rig, const Pose& pose,
                                                    bool canTap) {
  const double now = engine.time().time();
  if (hiding_ != Hiding::None && (!hideSpot_ || !hideLife_.alive() || !hideSpot_->activeInHierarchy())) {
    endHiding(engine);  // the place is gone (a wardrobe broken open): on with the run
    return std::nullopt;
  }
  switch (hiding_) {
    case Hiding::None: {
      // Running starts with a hunter within 4 m and goes on until it is beyond 6.5 m, so that he
      // does not waver at the edge. One that is coming is fled from whatever the distance.
      const HunterSight* h = hunters_.coming();
      // One close enough to strike is run from, seen or not.
      const HunterSight* close = h ? h : hunters_.near(kTooNearHunter + (runningAway_ ? kRunOnFor : 0.0f));
      if (!close) {
        if (runningAway_) {  // it has lost him: back to the goal by a new route
          runningAway_ = false;
          away_.reset();
          note(engine, "the hunter has lost him");
          setPhase(hasGoal_ ? Phase::Route : Phase::Choose, now);
        }
        return std::nullopt;
      }
      // Hiding is tried for a hunter that is coming; from one that is merely near he runs.
      if (h && startHiding(engine, rig, pose, *h)) return act(engine, rig, pose, canTap);
      // Nowhere to hide in time: run.
      if (!runningAway_) {
        runningAway_ = true;
        ++runCount_;
        note(engine, "run from the hunter");
      }
      // Without a step to take, the controls stay empty and he stands still for this frame.
      Controls c;
      if (std::optional<Vec3> away = away_.step(engine, map_, pose.feet, *close)) {
        face(c, pose, headingOf(*away), 0);
        c.move = stickFor(*away, pose, 1);
      }
      return c;
    }
    case Hiding::Going:
      if (hunters_.hidden()) {
        hiding_ = Hiding::Inside;
        hideSince_ = now;
        note(engine, "hidden in " + hideSpot_->name());
        return idle(engine, pose);
      }
      // Calls off the walk once things are calm, or after 20 seconds, so a place he cannot get
      // into does not hold him up.
      if (hunters_.calm(now) || now - hideSince_ > 20) {
        endHiding(engine);
        return std::nullopt;
      }
      return act(engine, rig, pose, canTap);
    case Hiding::Inside: {
      Controls c = idle(engine, pose);
      const klickGardeCloseButton* doors = wardrobeDoors();
      // The flag gardeOpen is read here as true for shut doors. Hidden with it false, he taps to
      // shut them; leaving with it true, he taps to open them, and he goes once it is false. The
      // 0.8 s between taps gives the flag time to change before it is judged again.
      const bool leave = hunters_.calm(now);
      // A touch that begins works the doors: shut while hidden, open to leave.
      if (doors && doors->isActiveAndEnabled() && doors->gardeOpen == leave && canTap && now - lastDoorTap_ > 0.8) {
        const Input& in = engine.input();
        c.tap = Vec2{in.screenWidth() * 0.5f, in.screenHeight() * 0.5f};
        lastDoorTap_ = now;
        note(engine, leave ? "open the wardrobe" : "shut the wardrobe");
        return c;
      }
      if (leave && (!doors || !doors->gardeOpen)) hiding_ = Hiding::Leaving;
      return c;
    }
    case Hiding::Leaving:
      endHiding(engine);
      return std::nullopt;
  }
  return std::nullopt;
}

Controls HousePlayer::idle(const Engine&, const Pose& pose) {
  Controls c;
  // Standing still, but never looking at her.
  if (!ghosts_.safe(pose.heading)) face(c, pose, pose.heading, 0);
  return c;
}

}  // namespace hm::autoplay
