#pragma once
// The waypoint hunter: it walks the navigation mesh between the seven waypoints
// "Nav1" ... "Nav7", hunts the player once its eye (RobotEyes) has spotted him,
// strikes him with its hand at close range, strikes doors and wardrobes that stand in
// its way, searches a hiding place for a while and then gives up. While it is near
// the player it switches the roaming ghost off, so that the two never threaten him at
// once. It has no state variable of its own; its mode follows from its flags:
//
//   patrol  stopFollow, !seePlayer   walks at 2.2 to `target`; within 7 the wait timer
//                                    runs, within 2 it stands; at 10 s a new waypoint
//   hunt    seePlayer, !stopFollow   the goal is the player; follows within seeRange,
//                                    attacks within attackRange, gives up beyond it
//   search  monsterSearch            the player hid while seen; idles, then gives up
//
// The hiding volumes and door triggers write playerHiding and breakDoor, the eye
// writes seePlayer and monsterSearch. The damage itself is done by the hand's
// colliders ("monsterHand", "monsterHandDoor") that the clips started here move.
//
// AIfollow2 is a variant with its own sight ray that also sees doors; both share
// WaypointHunter, which holds the fields and the per-frame step. Every step is
// virtual, so a level's own hunter can replace any of them.
#include "platform/core/component.h"
#include "platform/core/scene_object.h"

namespace hm {

class Animation;
class NavMeshAgent;
struct FootstepSoundMonster;
struct monsterBreathing;
struct PLaySoundeffects;
struct PlayBackgroundSound;

// What sets the two hunters apart in the shared steps.
struct HunterRules {
  float ghostSwitchDistance;  // the roaming ghost is off while the player is nearer
  float doorHitAttackSpeed;   // "attack" clip speed when striking a door
  float huntSpeed;            // agent speed while following the player
  float arriveBelow;          // stands at a waypoint nearer than this
  float leaveAbove;           // walks on once farther than this from the new one
  bool leaveWatchesHiding;    // the walk-on waits for !playerHiding (else !monsterSearch)
};

class WaypointHunter : public Component {
 public:
  // Agent speeds and the wait timer.
  static constexpr float kPatrolSpeed = 2.2f;
  static constexpr float kWalkClipSpeed = 1.2f;
  static constexpr float kHuntClipSpeed = 1.5f;
  static constexpr float kWaitStart = 15;   // the timer's value on the first frame
  static constexpr float kWaitLength = 10;  // seconds at a waypoint before a new one
  static constexpr float kTimerNear = 7;    // the timer runs within this of the waypoint
  static constexpr float kSightLength = 20;

  Ref<SceneObject> hollowmay;      // carries NPCMovement
  Ref<SceneObject> hollowmayBody;  // her visible body
  Ref<SceneObject> target;         // the navigation goal: a waypoint or the player
  Ref<SceneObject> nav1, nav2, nav3, nav4, nav5, nav6, nav7;
  Ref<SceneObject> player;
  Ref<NavMeshAgent> navComponent;
  bool timerOnOff = true;
  bool timerStop = false;
  bool seePlayer = false;
  bool attackingPlayer = false;
  bool stopFollow = false;
  bool robotdead = false;
  bool playerHiding = false;
  bool monsterSearch = false;
  bool breakDoor = false;
  bool startHittingPlayer = false;
  bool PlayerVisible = false;
  bool DoorOpenVisible = false;
  bool DoorClosedVisible = false;
  bool garderobVisible = false;
  bool hollowmayActive = false;
  bool waypointStop = false;
  float timer = 0;
  float number = 0;
  Ref<SceneObject> animationHolder;  // the body: "walk", "idle", "attack"
  float seeRange = 10;
  float attackRange = 4;
  float distance = 0;
  float distanceWaypoint = 0;
  // Degrees per second of the attack turn. The scene may set a slow creep instead.
  float RobotRotatespeed = 120;
  Ref<SceneObject> yellowRay1;           // origin and direction of the sight ray
  Ref<SceneObject> monsterAnimHandDoor;  // the hand: "MonsterHitDoor"
  Ref<SceneObject> roboteyeBack;
  Ref<SceneObject> monsterHeadAnim;      // the head: "MonsterHeadLook"
  Ref<SceneObject> followSoundHolder;    // PlayBackgroundSound
  Ref<SceneObject> roarSoundHolder;      // PLaySoundeffects
  Ref<SceneObject> FootstepSoundHolder;  // FootstepSoundMonster
  Ref<SceneObject> BreathingSoundHolder; // monsterBreathing

  void start() override;
  void update() override;
  virtual Sequence playerStillHiding() = 0;
  virtual void followPlayer();
  virtual void stopfollowPlayer();
  virtual Sequence attackPlayer() = 0;
  virtual Sequence randomNavAfterAttack();
  virtual void randomNav();
  virtual void newNav();

  const HunterRules& rules() const { return rules_; }

 protected:
  explicit WaypointHunter(const HunterRules& rules) : rules_(rules) {}

  // Per-frame steps where the two hunters differ.
  virtual void hidingStep() = 0;
  virtual void patrolClosedDoor() = 0;  // a closed door in sight in a break zone, patrolling
  virtual void sightRay() = 0;
  virtual void musicDown() {}
  virtual void musicUp() {}

  // Starts the hiding search, ending one that still runs.
  void startSearch();
  // The search's stand-still step: the hunt is over, the hunter idles.
  void searchIdle();
  // Turns towards `target` about the vertical axis, by at most RobotRotatespeed x dt.
  void turnToTarget();
  // The first step of an attack: true when this one is to strike.
  bool attackBegins();
  // The strike: footsteps off, "attack" at `attackSpeed` twice over.
  void strike(float attackSpeed);
  // The hand strikes a door: "attack" at the door speed, and "MonsterHitDoor".
  void doorHit();
  void stopHand();  // stops and rewinds "MonsterHitDoor"
  // The waypoint a hunt ends at: 1-2 "Nav1", 3-4 "Nav2", 5-6 "Nav4", 7-8 "Nav5", 9-10 "Nav7".
  SceneObject& afterHuntWaypoint(int draw) const;
  SceneObject& waypoint(int n) const;  // nav1 ... nav7

  NavMeshAgent& agent() const;
  Animation& body() const;
  Animation& hand() const;
  FootstepSoundMonster& footsteps() const;
  monsterBreathing& breathing() const;
  PLaySoundeffects& roar() const;
  PlayBackgroundSound& followSound() const;

 private:
  void ghostSwitch();
  void doorStep();
  void waitTimerStep();
  void navigationStep();
  void huntStep();
  void attackStep();

  const HunterRules& rules_;
  SequenceId search_ = 0;
  Vec3 asked_{0, 0, 0};  // the goal last given to the agent
};

struct AIfollow : WaypointHunter {
  static const HunterRules kRules;
  Ref<SceneObject> musicHolder;  // MusicFade

  AIfollow() : WaypointHunter(kRules) {}
  Sequence playerStillHiding() override;
  Sequence attackPlayer() override;
  static void describe(Describe<AIfollow>& d);

 protected:
  void hidingStep() override;
  void patrolClosedDoor() override;
  void sightRay() override;
  void musicDown() override;
  void musicUp() override;
};

// The variant: no music, a roar at every attack, a search that ends only unseen, a
// sight ray that also sees doors and wardrobes. The eye and the hiding volumes do not
// address it; its input flags come from the scene, the door flags from its ray.
struct AIfollow2 : WaypointHunter {
  static const HunterRules kRules;

  AIfollow2() : WaypointHunter(kRules) {}
  Sequence playerStillHiding() override;
  void stopfollowPlayer() override;
  Sequence attackPlayer() override;
  void randomNav() override;
  void newNav() override;
  static void describe(Describe<AIfollow2>& d);

 protected:
  void hidingStep() override;
  void patrolClosedDoor() override;
  void sightRay() override;
};

}  // namespace hm
