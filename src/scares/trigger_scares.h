#pragma once
// One-shot scares armed by the player's own movement: an invisible trigger volume
// across a corridor, a doorway or a stair, and the first time the player walks in
// something happens (a bookcase topples, a door slams, a ghost shows or goes, the
// baby in its bed jumps).
//
// Every scare runs the same pattern:
//
//   a collider enters -> its object's tag is the row's tag? -> the row's effect
//     -> the row's clean-up (most remove their own object, so they fire once)
//
// The 26 scares differ only in their row of the scare table (component, tag,
// effect, clean-up, and what the holders their fields name must carry) and in
// their fields. The table is the one place that says what each scare does: the
// components run on their row, and the scene checker reads from it which holder
// must carry which component or clip.
//
// An empty reference that an effect meets is a scene error: the rest of the effect
// is abandoned (steps taken stay) and a self-removing scare stays armed. A
// reference to something a scare has already removed, or another one removed
// first (the baby-bed triggers remove each other), is passed over in silence.
#include <array>
#include <span>
#include "platform/core/component.h"
#include "platform/core/scene_object.h"
#include "platform/core/sequence.h"

namespace hm {

class AudioClip;
class Collider;
class Texture;
class TriggerScare;

enum class ScareKind {
  ActivateDust, ActivateDustAndText, BabyFloor, BabyLook, BabyBedForward, BabyBedLeft, BabyBedRight,
  BabyHeadEnd, BabyLaugh, Bokhylla, BokhyllaFallerEnd, CrawlMan, CrawlHollowmay, Destroyer, DoorSlam,
  GhostManSit, GhostScript, Head, MomHead, HollowmayActive, HollowmayInActive, HollowmayHead, SpiderMom,
  StartMonsters, TavlaFalls, TVscreen
};

enum class ScareCleanup {
  RemoveSelf,  // the own object is destroyed once the effect has run: fires once
  Stays,       // fires again on every entry
  ByEffect,    // the timed effect removes the own object itself when it ends
};

// A holder that a field names must carry `component` (by its registered name); when
// `clip` is set, that holder's Animation must have the clip.
struct ScareNeed {
  const char* field = nullptr;
  const char* component = nullptr;
  const char* clip = nullptr;
};

struct ScareRow {
  ScareKind kind;
  const ComponentType& (*type)();
  const char* tag;                        // whose entry fires it
  void (*effect)(TriggerScare&);          // run on entry, or
  Sequence (*timedEffect)(TriggerScare&); // started on entry (each entry its own)
  Sequence (*onFirstFrame)(TriggerScare&);  // started on the first frame, or null
  ScareCleanup cleanup;
  std::array<ScareNeed, 3> needs;
};

const ScareRow& scareRow(ScareKind kind);
std::span<const ScareRow> scareRows();

class TriggerScare : public Component {
 public:
  void start() override;
  void onTriggerEnter(Collider& other) override;
  const ScareRow& row() const { return row_; }

 protected:
  explicit TriggerScare(ScareKind kind) : row_(scareRow(kind)) {}

 private:
  const ScareRow& row_;
};

struct TriggerActivateDust : TriggerScare {
  Ref<SceneObject> dustParticles;
  TriggerActivateDust() : TriggerScare(ScareKind::ActivateDust) {}
  static void describe(Describe<TriggerActivateDust>& d) { d.field("dustParticles", &TriggerActivateDust::dustParticles); }
};

// Fires once through its flag rather than by removing itself.
struct TriggerActivateDustAndText : TriggerScare {
  Ref<SceneObject> dustParticles, sheIsPissedText;
  bool textshown = false;
  TriggerActivateDustAndText() : TriggerScare(ScareKind::ActivateDustAndText) {}
  void textIsShowing() { sheIsPissedText->setActive(true); }
  static void describe(Describe<TriggerActivateDustAndText>& d);
};

struct TriggerBabyFloor : TriggerScare {
  Ref<SceneObject> Heads2, Heads1, trigger2;
  TriggerBabyFloor() : TriggerScare(ScareKind::BabyFloor) {}
  static void describe(Describe<TriggerBabyFloor>& d);
};

// Arms the triggers under `triggerParent`.
struct TriggerBabyLook : TriggerScare {
  Ref<SceneObject> triggerParent;
  TriggerBabyLook() : TriggerScare(ScareKind::BabyLook) {}
  static void describe(Describe<TriggerBabyLook>& d) { d.field("triggerParent", &TriggerBabyLook::triggerParent); }
};

// The three baby-bed triggers remove each other: only the first one walked into fires.
struct TriggerBabyBedForward : TriggerScare {
  static constexpr const char* kClip = "Jumpforward";
  Ref<SceneObject> babyInBed, triggerLeft, triggerRight;
  TriggerBabyBedForward() : TriggerScare(ScareKind::BabyBedForward) {}
  static void describe(Describe<TriggerBabyBedForward>& d);
};

struct triggerBabyBedLeft : TriggerScare {
  static constexpr const char* kClip = "Jumpleft";
  Ref<SceneObject> babyInBed, triggerForward, triggerRight;
  triggerBabyBedLeft() : TriggerScare(ScareKind::BabyBedLeft) {}
  static void describe(Describe<triggerBabyBedLeft>& d);
};

struct TriggerBabyBedRight : TriggerScare {
  static constexpr const char* kClip = "Jumpright";
  Ref<SceneObject> babyInBed, triggerLeft, triggerForward;
  TriggerBabyBedRight() : TriggerScare(ScareKind::BabyBedRight) {}
  static void describe(Describe<TriggerBabyBedRight>& d);
};

// Shows the baby's head and sets off the intro camera's view pulse.
struct TriggerBabyHeadEnd : TriggerScare {
  Ref<SceneObject> babyHead, gameController;  // gameController: StartCameraAnimation
  TriggerBabyHeadEnd() : TriggerScare(ScareKind::BabyHeadEnd) {}
  static void describe(Describe<TriggerBabyHeadEnd>& d);
};

struct TriggerBabyLaugh : TriggerScare {
  Ref<SceneObject> soundHolder;  // StartLaughingBaby
  TriggerBabyLaugh() : TriggerScare(ScareKind::BabyLaugh) {}
  static void describe(Describe<TriggerBabyLaugh>& d) { d.field("soundHolder", &TriggerBabyLaugh::soundHolder); }
};

struct TriggerBokhylla : TriggerScare {
  Ref<SceneObject> bokhylla;
  TriggerBokhylla() : TriggerScare(ScareKind::Bokhylla) {}
  static void describe(Describe<TriggerBokhylla>& d) { d.field("bokhylla", &TriggerBokhylla::bokhylla); }
};

struct TriggerBokhyllaFallerEnd : TriggerScare {
  Ref<SceneObject> bokhyllaAnim;
  TriggerBokhyllaFallerEnd() : TriggerScare(ScareKind::BokhyllaFallerEnd) {}
  static void describe(Describe<TriggerBokhyllaFallerEnd>& d) {
    d.field("bokhyllaAnim", &TriggerBokhyllaFallerEnd::bokhyllaAnim);
  }
};

struct TriggerCrawlMan : TriggerScare {
  Ref<SceneObject> crawlMan, stopHollowmay;
  TriggerCrawlMan() : TriggerScare(ScareKind::CrawlMan) {}
  static void describe(Describe<TriggerCrawlMan>& d);
};

// From its first frame the crawling ghost runs faster; 7 s later `stopHollowmay`
// shows and the trigger goes. Walked into before that, it ends the crawl attack
// instead (and, removed, no longer shows `stopHollowmay`).
struct TriggerCrawlHollowmay : TriggerScare {
  static constexpr const char* kClip = "Crawling";
  static constexpr float kCrawlSpeed = 1.3f;
  static constexpr float kArmedSeconds = 7;
  Ref<SceneObject> stopHollowmay, EndCrawl, crawlAnimation;  // EndCrawl: HollowmayCrawlAttackEnd
  TriggerCrawlHollowmay() : TriggerScare(ScareKind::CrawlHollowmay) {}
  static void describe(Describe<TriggerCrawlHollowmay>& d);
};

// Disarms another trigger; stays itself.
struct TriggerDestroyer : TriggerScare {
  Ref<SceneObject> trigger;
  TriggerDestroyer() : TriggerScare(ScareKind::Destroyer) {}
  static void describe(Describe<TriggerDestroyer>& d) { d.field("trigger", &TriggerDestroyer::trigger); }
};

struct TriggerDoorSlam : TriggerScare {
  Ref<SceneObject> animationHolder, soundHolder;  // soundHolder: PlaySounds
  TriggerDoorSlam() : TriggerScare(ScareKind::DoorSlam) {}
  static void describe(Describe<TriggerDoorSlam>& d);
};

struct TriggerGhostManSit : TriggerScare {
  Ref<SceneObject> ghostMan;
  TriggerGhostManSit() : TriggerScare(ScareKind::GhostManSit) {}
  static void describe(Describe<TriggerGhostManSit>& d) { d.field("ghostMan", &TriggerGhostManSit::ghostMan); }
};

// A new copy of `ghostObject` at `spawnPoint`, turned like the trigger.
struct TriggerGhostScript : TriggerScare {
  Ref<SceneObject> ghostObject, spawnPoint;
  Ref<AudioClip> Ghostljud;
  TriggerGhostScript() : TriggerScare(ScareKind::GhostScript) {}
  static void describe(Describe<TriggerGhostScript>& d);
};

// The door shuts by itself and is left with a tag nothing reads: it can no longer
// be used. The mother's bed shows and her face changes.
struct TriggerHead : TriggerScare {
  static constexpr const char* kDoorTag = "selfClosedDoor";
  Ref<SceneObject> animationHolder, door, momBed, wenmoraFace;  // wenmoraFace: MeshRenderer
  Ref<AudioClip> doorClosedLjud;
  Ref<hm::Texture> texture;  // "Texture" in the scene
  TriggerHead() : TriggerScare(ScareKind::Head) {}
  static void describe(Describe<TriggerHead>& d);
};

struct triggerMomHead : TriggerScare {
  Ref<SceneObject> animationHolder, activateHead;
  triggerMomHead() : TriggerScare(ScareKind::MomHead) {}
  static void describe(Describe<triggerMomHead>& d);
};

// Placed on both sides of a doorway, these two show and hide the ghost every time
// the player passes.
struct TriggerHollowmayActive : TriggerScare {
  Ref<SceneObject> hollowmay;
  TriggerHollowmayActive() : TriggerScare(ScareKind::HollowmayActive) {}
  static void describe(Describe<TriggerHollowmayActive>& d) { d.field("hollowmay", &TriggerHollowmayActive::hollowmay); }
};

struct TriggerHollowmayInActive : TriggerScare {
  Ref<SceneObject> hollowmay;
  TriggerHollowmayInActive() : TriggerScare(ScareKind::HollowmayInActive) {}
  static void describe(Describe<TriggerHollowmayInActive>& d) {
    d.field("hollowmay", &TriggerHollowmayInActive::hollowmay);
  }
};

// The head in the cellar: its clip, and 2 s later the head is gone. The trigger
// stays; once the head is gone a later entry does nothing.
struct TriggerHollowmayHead : TriggerScare {
  static constexpr const char* kClip = "HollowmayHeadCellar";
  static constexpr float kHeadSeconds = 2;
  Ref<SceneObject> animationHolder;
  TriggerHollowmayHead() : TriggerScare(ScareKind::HollowmayHead) {}
  static void describe(Describe<TriggerHollowmayHead>& d) {
    d.field("animationHolder", &TriggerHollowmayHead::animationHolder);
  }
};

struct TriggerSpiderMom : TriggerScare {
  Ref<SceneObject> spiderMom;
  TriggerSpiderMom() : TriggerScare(ScareKind::SpiderMom) {}
  static void describe(Describe<TriggerSpiderMom>& d) { d.field("spiderMom", &TriggerSpiderMom::spiderMom); }
};

struct TriggerStartMonsters : TriggerScare {
  Ref<SceneObject> hollowmay, baby;
  TriggerStartMonsters() : TriggerScare(ScareKind::StartMonsters) {}
  static void describe(Describe<TriggerStartMonsters>& d);
};

struct TriggerTavlaFalls : TriggerScare {
  Ref<SceneObject> bokhyllaAnim;
  TriggerTavlaFalls() : TriggerScare(ScareKind::TavlaFalls) {}
  static void describe(Describe<TriggerTavlaFalls>& d) { d.field("bokhyllaAnim", &TriggerTavlaFalls::bokhyllaAnim); }
};

// A face flashes on the television for 0.2 s, then the second picture stays.
struct TriggerTVscreen : TriggerScare {
  static constexpr float kFaceSeconds = 0.2f;
  Ref<hm::Texture> texture, texture2;  // "Texture", "Texture2" in the scene
  Ref<SceneObject> soundHolder, screen;  // PlaySounds; MeshRenderer
  TriggerTVscreen() : TriggerScare(ScareKind::TVscreen) {}
  static void describe(Describe<TriggerTVscreen>& d);
};

}  // namespace hm
