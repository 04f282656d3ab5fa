/*
 * Drives a monster that patrols seven named waypoints, hunts the player while seePlayer is set and
 * strikes within attackRange. Each frame update() runs its steps in a fixed order over shared
 * flags, and navigationStep() hands the position of target to the agent that walks there.
 * sightRay() comes last, so what it sees serves the door and attack steps of the next frame.
 * Searches, strikes and the return to patrol are sequences that change the same flags across
 * several frames. WaypointHunter holds the common behaviour; AIfollow and AIfollow2 differ in
 * their rules, search, strike and sight.
 */
#include "enemies/ai_follow.h"

#include <algorithm>

#include "audio/fading_music.h"
#include "audio/roar_bank.h"
#include "enemies/monster_sounds.h"
#include "enemies/npc_movement.h"
#include "health/player_health.h"
#include "platform/anim/animation_player.h"
#include "platform/core/engine.h"
#include "platform/core/errors.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/physics/physics_world.h"
#include "shell/lookup.h"
#include "shell/vocabulary.h"
#include "world/tags.h"

namespace hm {

const HunterRules AIfollow::kRules{10, 0.8f, 3, 2, 3, false};
const HunterRules AIfollow2::kRules{20, 1.5f, 3.2f, 2.5f, 1, true};

namespace {
constexpr const char* kWalk = "walk";
constexpr const char* kIdle = "idle";
constexpr const char* kAttack = "attack";
constexpr const char* kHitDoor = "MonsterHitDoor";
constexpr const char* kHeadLook = "MonsterHeadLook";

bool tagged(const RaycastHit& hit, const char* tag) { return hit.object && hit.object->compareTag(tag); }
}  // namespace

// ---- parts and holders ------------------------------------------------------

NavMeshAgent& WaypointHunter::agent() const { return *navComponent; }
Animation& WaypointHunter::body() const { return componentOn<Animation>(animationHolder, *this, "animationHolder"); }
Animation& WaypointHunter::hand() const {
  return componentOn<Animation>(monsterAnimHandDoor, *this, "monsterAnimHandDoor");
}
FootstepSoundMonster& WaypointHunter::footsteps() const {
  return componentOn<FootstepSoundMonster>(FootstepSoundHolder, *this, "FootstepSoundHolder");
}
monsterBreathing& WaypointHunter::breathing() const {
  return componentOn<monsterBreathing>(BreathingSoundHolder, *this, "BreathingSoundHolder");
}
PLaySoundeffects& WaypointHunter::roar() const {
  return componentOn<PLaySoundeffects>(roarSoundHolder, *this, "roarSoundHolder");
}
PlayBackgroundSound& WaypointHunter::followSound() const {
  return componentOn<PlayBackgroundSound>(followSoundHolder, *this, "followSoundHolder");
}

namespace {
// The waypoints and the player are found by name; the level must have them.
SceneObject& named(const Component& asker, const char* name) {
  if (SceneObject* o = asker.find(name)) return *o;
  throw SceneError(asker.typeName(), asker.object().path(), name, std::string("no object named \"") + name + "\"");
}
}  // namespace

SceneObject& WaypointHunter::waypoint(int n) const {
  // These references are filled by start(), so this must not be called before that. start() makes
  // its own first pick through afterHuntWaypoint(), which looks the waypoint up by name. Numbers
  // outside 1 to 7 are clamped to the nearer end.
  const Ref<SceneObject>* navs[] = {&nav1, &nav2, &nav3, &nav4, &nav5, &nav6, &nav7};
  return **navs[std::clamp(n, 1, 7) - 1];
}

SceneObject& WaypointHunter::afterHuntWaypoint(int draw) const {
  // Two draws of ten for each; "Nav3" and "Nav6" are never where a hunt ends.
  static constexpr int kNav[] = {1, 2, 4, 5, 7};
  // Integer division pairs the draws: 7 and 8 both give index 3, hence waypoint 5, whose name is
  // at index 4 of the list.
  const int n = kNav[(std::clamp(draw, 1, 10) - 1) / 2];
  return named(*this, vocab::object::navWaypoints[n - 1]);
}

// ---- first frame and every frame ----------------------------------------------

void WaypointHunter::start() {
  stopFollow = true;
  number = static_cast<float>(random().range(1, 11));
  target = &afterHuntWaypoint(static_cast<int>(number));
  componentOn<Animation>(monsterHeadAnim, *this, "monsterHeadAnim").play(kHeadLook);
  body().setSpeed(kWalk, kWalkClipSpeed);
  body().crossFade(kWalk);
  timer = kWaitStart;
  navComponent = &componentOn<NavMeshAgent>(object(), *this, "navigation agent");
  player = &named(*this, vocab::object::player);
  Ref<SceneObject>* navs[] = {&nav1, &nav2, &nav3, &nav4, &nav5, &nav6, &nav7};
  for (int i = 0; i < 7; ++i) *navs[i] = &named(*this, vocab::object::navWaypoints[i]);
}

void WaypointHunter::update() {
  // The agent turns the object as it walks (its own setting).
  const Vec3 me = object().position();
  // Both distances are measured once, before the steps. When a step changes target,
  // distanceWaypoint still refers to the old one until the next frame.
  distance = hm::distance(me, player->position());
  distanceWaypoint = hm::distance(me, target->position());

  hidingStep();
  ghostSwitch();
  doorStep();
  waitTimerStep();
  navigationStep();
  huntStep();
  attackStep();
  sightRay();
}

void WaypointHunter::ghostSwitch() {
  // hollowmayActive is true while the hollowmay body is switched off. It makes each branch run
  // once per crossing of the distance instead of on every frame.
  if (distance < rules_.ghostSwitchDistance && !hollowmayActive) {
    log("2");
    hollowmayBody->setActive(false);
    componentOn<NPCMovement>(hollowmay, *this, "hollowmay").setEnabled(false);
    PlayerHealth& health = componentOn<PlayerHealth>(*player, *this, "player");
    health.seeHollowmayFreeze = false;
    health.HealthIncreaseBlood();
    roboteyeBack->setActive(true);
    hollowmayActive = true;
  } else if (distance >= rules_.ghostSwitchDistance && hollowmayActive) {
    log("3");
    hollowmayBody->setActive(true);
    componentOn<NPCMovement>(hollowmay, *this, "hollowmay").setEnabled(true);
    hollowmayActive = false;
  }
}

void WaypointHunter::doorStep() {
  // stopFollow tells patrol (true) from hunt (false). With breakDoor set the hunter strikes at
  // what the flags report; without it only the hand clip plays, and only for a closed door. The
  // flags outlast a frame, so the clips are asked for again on every frame they stay set.
  if (breakDoor && stopFollow) {
    if (DoorOpenVisible) {
      log("8");
      doorHit();
    }
    if (DoorClosedVisible) patrolClosedDoor();
  } else if (breakDoor) {
    if (DoorClosedVisible) {
      log("10");
      doorHit();
    } else if (DoorOpenVisible) {
      log("10.2");
      doorHit();
    }
    if (garderobVisible) {
      log("11");
      doorHit();
    }
  } else if (DoorClosedVisible) {
    log(stopFollow ? "4" : "5");
    hand().play(kHitDoor);
  }
}

void WaypointHunter::waitTimerStep() {
  if (!timerStop && timerOnOff) {
    log("12");
    timer += time().deltaTime();
  }
  // Runs on every frame near the waypoint; the first one starts the timer, and randomNav() returns
  // early until the wait is full.
  if (distanceWaypoint < kTimerNear && !attackingPlayer && !monsterSearch && stopFollow) {
    log("13");
    timerOnOff = true;
    randomNav();
  }
  // Must stay after the randomNav() call: that needs the full timer to pick a waypoint, and with
  // the reset first it would never see one.
  if (timer >= kWaitLength) {
    log("14");
    timerOnOff = false;
    timer = 0;
  }
}

void WaypointHunter::navigationStep() {
  if (!target) return;
  const Vec3 goal = target->position();
  NavMeshAgent& a = agent();
  // The same goal again would only restart the agent's approach.
  if (!a.hasPath() || hm::distance(goal, asked_) > 0.01f) {
    // The goal is compared with the last one asked for, not with the last frame, so small moves of
    // the player add up until they pass 0.01 and a new path is requested.
    a.setDestination(goal);
    asked_ = goal;
  }
  // During a hunt followPlayer() and strike() choose the clips, so the waypoint logic keeps out.
  if (seePlayer) return;
  const bool held = rules_.leaveWatchesHiding ? playerHiding : monsterSearch;
  // waypointStop is true while walking and false while standing, so each change of clip happens
  // once. Between arriveBelow and leaveAbove neither branch acts, which keeps the hunter from
  // flickering between walk and idle at a single limit.
  if (distanceWaypoint < rules_.arriveBelow) {
    if (timerOnOff && waypointStop) {
      log("15");
      footsteps().FootstepStop();
      body().crossFade(kIdle);
      waypointStop = false;
    }
  } else if (distanceWaypoint > rules_.leaveAbove && !timerOnOff && !held && !waypointStop) {
    log("16");
    footsteps().FootstepWalk();
    body().crossFade(kWalk);
    waypointStop = true;
  }
}

void WaypointHunter::huntStep() {
  if (!seePlayer) return;
  target = player;
  // stopFollow is the memory of a running hunt: stopfollowPlayer() is called only if the player
  // had been within seeRange, and once per hunt. At exactly seeRange nothing changes.
  if (distance < seeRange) {
    stopFollow = false;
    if (!attackingPlayer) {
      log("17");
      followPlayer();
    }
  } else if (distance > seeRange && !stopFollow) {
    log("18");
    stopfollowPlayer();
    stopFollow = true;
  }
}

void WaypointHunter::attackStep() {
  if (!seePlayer) return;
  // An attack sequence starts on every frame in range so that the hunter keeps turning to the
  // player. Once he is out of range, followPlayer() clears startHittingPlayer, and that is what
  // permits a new strike at the next approach.
  if (distance < attackRange) {
    log("19");
    attackingPlayer = true;
    target = player;
    startSequence(attackPlayer());  // one a frame; only the first starts the clip
  } else if (distance > attackRange && distance < seeRange) {
    log("20");
    attackingPlayer = false;
    followPlayer();
  }
}

// ---- operations ---------------------------------------------------------------

void WaypointHunter::followPlayer() {
  // With breakDoor set, a closed door in view or an attack under way leaves speed and clip alone,
  // so that the walk does not replace the attack clip started by doorHit() or strike().
  if (!breakDoor || (!DoorClosedVisible && !attackingPlayer)) {
    agent().speed = rules_.huntSpeed;
    if (!breakDoor) footsteps().FootstepHunt();
    body().crossFade(kWalk);
    body().setSpeed(kWalk, kHuntClipSpeed);
  }
  breathing().Hunting();
  followSound().monsterFollowSound();
  musicDown();
  roar().playRoar();
  startHittingPlayer = false;
}

void WaypointHunter::stopfollowPlayer() {
  // While the player hides, speed and clip are left for randomNavAfterAttack() to set after its
  // six seconds. AIfollow clears playerHiding before it ends a search, so it walks off at once;
  // AIfollow2 leaves the flag as it is.
  if (!playerHiding) {
    agent().speed = kPatrolSpeed;
    body().crossFade(kWalk);
    body().setSpeed(kWalk, kWalkClipSpeed);
  }
  breathing().Walking();
  followSound().monsterFollowSoundStop();
  musicUp();
  roar().soundPlaying = false;
  roboteyeBack->setActive(true);
  stopHand();
  timerStop = false;
  startSequence(randomNavAfterAttack());
}

void WaypointHunter::randomNav() {
  // Guards callers that ask on every frame: nothing happens until the wait is full. Then the stop
  // is momentary, since newNav() restores the patrol speed within the same call. The draw may name
  // the waypoint the hunter already stands at, which leads to another wait there.
  if (!timerOnOff || timer < kWaitLength) return;
  agent().speed = 0;
  body().crossFade(kIdle);
  number = static_cast<float>(random().range(1, 8));
  newNav();
}

void WaypointHunter::newNav() {
  stopHand();
  agent().speed = kPatrolSpeed;
  target = &waypoint(static_cast<int>(number));
}

Sequence WaypointHunter::randomNavAfterAttack() {
  // Cleared before the wait because huntStep() would otherwise set target back to the player on
  // the next frame, undoing the waypoint chosen here.
  seePlayer = false;
  number = static_cast<float>(random().range(1, 11));
  target = &afterHuntWaypoint(static_cast<int>(number));
  co_await wait(6);
  agent().speed = kPatrolSpeed;
  body().crossFade(kWalk);
  body().setSpeed(kWalk, kWalkClipSpeed);
  footsteps().FootstepWalk();
  seePlayer = false;
  attackingPlayer = false;
}

// ---- shared pieces ------------------------------------------------------------------

void WaypointHunter::startSearch() {
  // An earlier search may still be in one of its waits. The steps of AIfollow's search test only
  // monsterSearch, which is set again for the new one, so the old sequence would carry on and end
  // the new search too soon.
  if (search_) stopSequence(search_);
  search_ = startSequence(playerStillHiding());
}

void WaypointHunter::searchIdle() {
  stopHand();
  footsteps().FootstepStop();
  // Without seePlayer, huntStep() and attackStep() do nothing, so neither restores the speed set
  // to 0 below. target is left alone and may still be the player.
  seePlayer = false;
  attackingPlayer = false;
  stopFollow = true;
  waypointStop = false;
  agent().speed = 0;
  body().crossFade(kIdle);
}

void WaypointHunter::turnToTarget() {
  Vec3 to = target->position() - object().position();
  to.y = 0;  // it turns about its upright axis; it does not tilt towards the player
  // Directly above or below the target no direction is left once y is dropped, so the rotation
  // stays as it is.
  if (sqrLength(to) < 1e-8f) return;
  object().setRotation(rotateTowards(object().rotation(), lookRotation(to), RobotRotatespeed * time().deltaTime()));
}

// An attack sequence starts on every frame in range; each turns the hunter, and only
// one that finds the player in sight and no strike under way goes on to strike.
bool WaypointHunter::attackBegins() {
  roar().soundPlaying2 = false;
  turnToTarget();
  if (!PlayerVisible) return false;
  // The strike has begun in an earlier sequence; this one has turned the hunter and now only holds
  // the agent in place.
  if (startHittingPlayer) {
    agent().speed = 0;
    return false;
  }
  return true;
}

void WaypointHunter::strike(float attackSpeed) {
  footsteps().FootstepStop();
  Animation& b = body();
  // The walk is stopped outright so that it does not blend with the attack.
  b.stop(kWalk);
  b.setSpeed(kAttack, attackSpeed);
  b.crossFade(kAttack);
  b.queue(kAttack);
  // At once, not a frame later: the sequence the next frame starts runs before this
  // one resumes, and must find the strike under way.
  startHittingPlayer = true;
}

void WaypointHunter::doorHit() {
  body().setSpeed(kAttack, rules_.doorHitAttackSpeed);
  body().crossFade(kAttack);
  hand().play(kHitDoor);
}

void WaypointHunter::stopHand() {
  Animation& h = hand();
  h.stop(kHitDoor);
  h.rewind(kHitDoor);
}

// ---- AIfollow -------------------------------------------------------------------------

void AIfollow::hidingStep() {
  if (playerHiding) {
    // monsterSearch makes the search start once, not on every frame he stays hidden.
    if (seePlayer && !monsterSearch) {
      log("1");
      monsterSearch = true;
      startSearch();
    }
  } else if (seePlayer && monsterSearch) {  // he came out while seen
    monsterSearch = false;
    log("1.1");
    followPlayer();
  }
}

// Each step does nothing once the search was ended from outside (he came out while
// seen, or the eye saw him).
Sequence AIfollow::playerStillHiding() {
  if (monsterSearch) roboteyeBack->setActive(true);
  // The search does not clear seePlayer until this wait is over, so the hunt can go on meanwhile;
  // searchIdle() then ends it. A full search takes 5 + 2 + 8 = 15 seconds.
  co_await wait(5);
  if (monsterSearch) searchIdle();
  co_await wait(2);
  if (monsterSearch) {
    stopHand();
    footsteps().FootstepStop();
  }
  co_await wait(8);
  if (monsterSearch) {
    stopHand();
    // Cleared before stopfollowPlayer(), which would otherwise hold back the patrol speed and walk
    // clip.
    playerHiding = false;
    monsterSearch = false;
    waypointStop = true;
    stopfollowPlayer();
  }
}

Sequence AIfollow::attackPlayer() {
  if (!attackBegins()) co_return;
  // One chance in four: range() leaves out its upper end, so the draws are 1 to 4.
  if (random().range(1, 5) == 2) roar().playRoar2();
  strike(0.7f);
  co_await nextFrame();
  agent().speed = 0;
}

void AIfollow::patrolClosedDoor() {
  if (seePlayer) {
    log("8.1");
    stopHand();
  } else {
    log("8.2");
    hand().play(kHitDoor);
  }
}

void AIfollow::sightRay() {
  if (robotdead) return;
  auto hit = PhysicsWorld::of(engine()).raycast(yellowRay1->position(), yellowRay1->forward(), kSightLength);
  // Outside a hunt, or when the ray meets nothing, PlayerVisible keeps its last value. This ray
  // does not write the door and wardrobe flags that doorStep() reads.
  if (hit && seePlayer) PlayerVisible = tagged(*hit, vocab::tag::player);
}

void AIfollow::musicDown() { componentOn<MusicFade>(musicHolder, *this, "musicHolder").musicFadeDown(); }
void AIfollow::musicUp() { componentOn<MusicFade>(musicHolder, *this, "musicHolder").musicFadeUp(); }

// ---- AIfollow2 ------------------------------------------------------------------------

void AIfollow2::hidingStep() {
  if (playerHiding && seePlayer && !monsterSearch) {
    log("1");
    // monsterSearch is set by the search sequence itself, not here as in AIfollow.
    startSearch();
  }
}

// Gives up only when it does not see the player at the end; playerHiding stays.
Sequence AIfollow2::playerStillHiding() {
  log("HIDING!!");
  monsterSearch = true;
  roboteyeBack->setActive(true);
  co_await wait(4);
  searchIdle();
  co_await wait(3);
  footsteps().FootstepStop();
  co_await wait(3);
  if (!seePlayer) {
    stopfollowPlayer();
    monsterSearch = false;
    waypointStop = true;
  }
}

void AIfollow2::stopfollowPlayer() {
  log("Stop Follow Player");
  WaypointHunter::stopfollowPlayer();
}

void AIfollow2::randomNav() {
  if (!timerOnOff || timer < kWaitLength) return;
  log("New Nav");
  WaypointHunter::randomNav();
}

void AIfollow2::newNav() {
  log("New Nav");
  WaypointHunter::newNav();
  // Starts the walk at once, where the shared newNav() leaves it to navigationStep() on a later
  // frame, when the new waypoint is measured to be beyond leaveAbove.
  body().crossFade("walk");
  body().setSpeed("walk", kWalkClipSpeed);
}

Sequence AIfollow2::attackPlayer() {
  if (!attackBegins()) co_return;
  roar().playRoar2();
  strike(1.5f);
  co_await nextFrame();
  log("Attack Player");
  agent().speed = 0;
}

void AIfollow2::patrolClosedDoor() {
  log("8.1");
  // Unlike stopHand(), this does not rewind the clip.
  if (seePlayer) hand().stop(kHitDoor);
  else hand().play(kHitDoor);
}

// Its ray also tells doors and wardrobes; flags a row does not name keep their values.
void AIfollow2::sightRay() {
  if (robotdead) return;
  auto hit = PhysicsWorld::of(engine()).raycast(yellowRay1->position(), yellowRay1->forward(), kSightLength);
  // Meeting nothing differs from meeting a plain wall: here all four flags keep their values,
  // while a hit without a known tag clears them.
  if (!hit) return;
  auto allOff = [this] { PlayerVisible = DoorOpenVisible = DoorClosedVisible = garderobVisible = false; };
  if (tagged(*hit, vocab::tag::player)) {
    // Outside a hunt the player counts as any other obstacle, so attackBegins() cannot find a
    // leftover PlayerVisible from him.
    if (!seePlayer) return allOff();
    PlayerVisible = true;
    DoorOpenVisible = DoorClosedVisible = false;
  } else if (tagged(*hit, worldtag::hunterDoorClosed)) {
    if (seePlayer) log("See Door Closed");
    DoorClosedVisible = true;
    PlayerVisible = false;
  } else if (tagged(*hit, worldtag::hunterDoorOpen)) {
    if (seePlayer) log("See Door Open");
    DoorOpenVisible = true;
    PlayerVisible = false;
  } else if (tagged(*hit, worldtag::garderob)) {
    if (!seePlayer) return allOff();
    log("See Door Open");
    garderobVisible = true;
    PlayerVisible = DoorOpenVisible = DoorClosedVisible = false;
  } else {
    allOff();
  }
}

// ---- descriptions ---------------------------------------------------------------------

namespace {
// A template because each component has its own Describe type while the members belong to the
// shared base. The optional references are those start() fills in, so a level may leave them
// empty; the others are read as the level sets them.
template <class T>
void describeHunter(Describe<T>& d) {
  using H = WaypointHunter;
  d.field("hollowmay", &H::hollowmay)
      .field("hollowmayBody", &H::hollowmayBody)
      .field("target", &H::target).optional()  // a waypoint or the player, from the first frame
      .field("nav1", &H::nav1).optional()      // the waypoints are found by name
      .field("nav2", &H::nav2).optional()
      .field("nav3", &H::nav3).optional()
      .field("nav4", &H::nav4).optional()
      .field("nav5", &H::nav5).optional()
      .field("nav6", &H::nav6).optional()
      .field("nav7", &H::nav7).optional()
      .field("player", &H::player).optional()  // the object named "Player"
      .field("navComponent", &H::navComponent).optional()  // the agent on its own object
      .field("timerOnOff", &H::timerOnOff)
      .field("timerStop", &H::timerStop)
      .field("seePlayer", &H::seePlayer)
      .field("attackingPlayer", &H::attackingPlayer)
      .field("stopFollow", &H::stopFollow)
      .field("robotdead", &H::robotdead)
      .field("playerHiding", &H::playerHiding)
      .field("monsterSearch", &H::monsterSearch)
      .field("breakDoor", &H::breakDoor)
      .field("startHittingPlayer", &H::startHittingPlayer)
      .field("PlayerVisible", &H::PlayerVisible)
      .field("DoorOpenVisible", &H::DoorOpenVisible)
      .field("DoorClosedVisible", &H::DoorClosedVisible)
      .field("garderobVisible", &H::garderobVisible)
      .field("hollowmayActive", &H::hollowmayActive)
      .field("waypointStop", &H::waypointStop)
      .field("timer", &H::timer)
      .field("number", &H::number)
      .field("animationHolder", &H::animationHolder)
      .field("seeRange", &H::seeRange)
      .field("attackRange", &H::attackRange)
      .field("distance", &H::distance)
      .field("distanceWaypoint", &H::distanceWaypoint)
      .field("RobotRotatespeed", &H::RobotRotatespeed)
      .field("yellowRay1", &H::yellowRay1)
      .field("monsterAnimHandDoor", &H::monsterAnimHandDoor)
      .field("roboteyeBack", &H::roboteyeBack)
      .field("monsterHeadAnim", &H::monsterHeadAnim)
      .field("followSoundHolder", &H::followSoundHolder)
      .field("roarSoundHolder", &H::roarSoundHolder)
      .field("FootstepSoundHolder", &H::FootstepSoundHolder)
      .field("BreathingSoundHolder", &H::BreathingSoundHolder)
      .op("followPlayer", &H::followPlayer)
      .op("stopfollowPlayer", &H::stopfollowPlayer)
      .op("randomNav", &H::randomNav)
      .op("newNav", &H::newNav);
}
}  // namespace

void AIfollow::describe(Describe<AIfollow>& d) {
  describeHunter(d);
  // Kept out of the shared list because the member belongs to AIfollow, whose musicDown() and
  // musicUp() use it.
  d.field("musicHolder", &AIfollow::musicHolder);
}

void AIfollow2::describe(Describe<AIfollow2>& d) { describeHunter(d); }

HM_COMPONENT(AIfollow);
HM_COMPONENT(AIfollow2);

}  // namespace hm
