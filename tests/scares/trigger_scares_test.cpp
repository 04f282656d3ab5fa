// The trigger-volume scares: every row of the scare table fires on the player's
// entry and on nobody else's, runs its effect and cleans up as its row says; the
// timed and chained scares keep their timings; an empty reference leaves a scare
// armed; and the checker reports holders without what a scare calls on them.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "audio/effect_banks.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/texture.h"
#include "platform/scene/scene_check.h"
#include "scares/trigger_scares.h"
#include "scares/sound_scares.h"
#include "scares/scare_rig.h"
#include "world/world_kit.h"

#if __has_include("menus/start_camera_animation.h")
#include "menus/start_camera_animation.h"
// Defined only when the header is there to include, so the test that needs StartCameraAnimation
// drops out of the build instead of breaking it. HM_HAVE_CRAWL_ATTACK below does the same for
// HollowmayCrawlAttackEnd.
#define HM_HAVE_INTRO_CAMERA 1
#endif
#if __has_include("enemies/crawl_attack.h")
#include "enemies/crawl_attack.h"
#define HM_HAVE_CRAWL_ATTACK 1
#endif

namespace hm {
namespace {

using test::findAny;
using test::kAway;
using test::kInside;
using test::playerWith;
using test::playing;
using test::Rig;
using test::snapshot;
using test::TestWorld;
using test::walkTo;

// findAny skips destroyed objects, so null means no live object has that name. A name that was
// never in the scene counts as gone too: a misspelt one passes unnoticed.
bool gone(SceneObject* o) { return o == nullptr; }

// One row of the table in a rig: builds the scare with its props, then tells
// whether the effect was seen.
struct Case {
  // Must match the component's type name letter for letter, including the lower-case ones such as
  // triggerBabyBedLeft: Rig::scare names the volume after the type, and the tests look it up by
  // this string.
  const char* name;
  // Runs once per rig. The probe it returns is called after build has ended, so it may capture by
  // reference only things that outlive build: the rig, or locals that are themselves references to
  // scene objects. A captured plain local or pointer variable would dangle.
  std::function<std::function<bool()>(Rig&)> build;
};

// The table holds only builders, no scene objects, so one static copy serves all callers and each
// case gets its own rig. TriggerCrawlHollowmay and TriggerBabyHeadEnd are not in it; they have
// tests of their own further down.
const std::vector<Case>& cases() {
  static const std::vector<Case> all = {
      {"TriggerActivateDust", [](Rig& r) -> std::function<bool()> {
         auto& dust = r.prop("Dust", false);
         r.scare<TriggerActivateDust>().dustParticles = &dust;
         return [&] { return dust.activeSelf(); };
       }},
      {"TriggerActivateDustAndText", [](Rig& r) -> std::function<bool()> {
         auto& dust = r.prop("Dust", false);
         auto& text = r.prop("Text", false);
         auto& s = r.scare<TriggerActivateDustAndText>();
         s.dustParticles = &dust;
         s.sheIsPissedText = &text;
         return [&] { return dust.activeSelf() && text.activeSelf(); };
       }},
      {"TriggerBabyFloor", [](Rig& r) -> std::function<bool()> {
         auto& s = r.scare<TriggerBabyFloor>();
         s.Heads2 = &r.prop("Heads2");
         s.Heads1 = &r.prop("Heads1", false);
         // Ten units off in z, out of reach of a player who walks to the origin. If it disappears,
         // the scare removed it and not its own entry.
         s.trigger2 = &r.volume("Trigger2", {0, 0, 10});
         // Captures only the rig and looks the objects up by name on each call, because the scare
         // destroys two of them and a kept reference would point at a dead object.
         return [&r] {
           return gone(findAny(r, "Heads2")) && gone(findAny(r, "Trigger2")) && findAny(r, "Heads1")->activeSelf();
         };
       }},
      {"TriggerBabyLook", [](Rig& r) -> std::function<bool()> {
         auto& parent = r.prop("Later", false);
         r.scare<TriggerBabyLook>().triggerParent = &parent;
         return [&] { return parent.activeSelf(); };
       }},
      {"TriggerBabyBedForward", [](Rig& r) -> std::function<bool()> {
         auto& baby = r.figure("Baby", {"Jumpforward"});
         auto& s = r.scare<TriggerBabyBedForward>();
         s.babyInBed = &baby;
         s.triggerLeft = &r.volume("Left", {0, 0, 10});
         s.triggerRight = &r.volume("Right", {0, 0, -10});
         return [&] { return playing(baby, "Jumpforward") && gone(findAny(r, "Left")) && gone(findAny(r, "Right")); };
       }},
      {"triggerBabyBedLeft", [](Rig& r) -> std::function<bool()> {
         auto& baby = r.figure("Baby", {"Jumpleft"});
         auto& s = r.scare<triggerBabyBedLeft>();
         s.babyInBed = &baby;
         s.triggerForward = &r.volume("Forward", {0, 0, 10});
         s.triggerRight = &r.volume("Right", {0, 0, -10});
         return [&] { return playing(baby, "Jumpleft") && gone(findAny(r, "Forward")) && gone(findAny(r, "Right")); };
       }},
      {"TriggerBabyBedRight", [](Rig& r) -> std::function<bool()> {
         auto& baby = r.figure("Baby", {"Jumpright"});
         auto& s = r.scare<TriggerBabyBedRight>();
         s.babyInBed = &baby;
         s.triggerLeft = &r.volume("Left", {0, 0, 10});
         s.triggerForward = &r.volume("Forward", {0, 0, -10});
         return [&] { return playing(baby, "Jumpright") && gone(findAny(r, "Left")) && gone(findAny(r, "Forward")); };
       }},
      {"TriggerBabyLaugh", [](Rig& r) -> std::function<bool()> {
         auto& baby = r.prop("LaughingBaby");
         auto& source = baby.addComponent<AudioSource>();
         // The probe wants exactly one start of the clip. A source that played by itself on waking
         // would add a start that the scare did not cause.
         source.playOnAwake = false;
         source.clip = &test::soundClip(r.w, "laugh");
         baby.addComponent<StartLaughingBaby>();
         r.scare<TriggerBabyLaugh>().soundHolder = &baby;
         return [&] { return test::soundCount(r.w, "laugh") == 1; };
       }},
      {"TriggerBokhylla", [](Rig& r) -> std::function<bool()> {
         auto& shelf = r.figure("Shelf", {"BokhyllaFalls"});
         r.scare<TriggerBokhylla>().bokhylla = &shelf;
         return [&] { return playing(shelf, "BokhyllaFalls"); };
       }},
      {"TriggerBokhyllaFallerEnd", [](Rig& r) -> std::function<bool()> {
         auto& shelf = r.figure("Shelf", {"BokhyllaFalls2"});
         r.scare<TriggerBokhyllaFallerEnd>().bokhyllaAnim = &shelf;
         return [&] { return playing(shelf, "BokhyllaFalls2"); };
       }},
      {"TriggerCrawlMan", [](Rig& r) -> std::function<bool()> {
         auto& man = r.prop("CrawlMan", false);
         // Starts active while the man starts inactive: the two must change in opposite
         // directions, so neither half of the probe holds before the entry.
         auto& stop = r.prop("StopHollowmay");
         auto& s = r.scare<TriggerCrawlMan>();
         s.crawlMan = &man;
         s.stopHollowmay = &stop;
         return [&] { return man.activeSelf() && !stop.activeSelf(); };
       }},
      {"TriggerDestroyer", [](Rig& r) -> std::function<bool()> {
         r.scare<TriggerDestroyer>().trigger = &r.volume("Other", {0, 0, 10});
         return [&r] { return gone(findAny(r, "Other")); };
       }},
      {"TriggerDoorSlam", [](Rig& r) -> std::function<bool()> {
         auto& door = r.figure("Door", {"DoorSlam"});
         auto& s = r.scare<TriggerDoorSlam>();
         s.animationHolder = &door;
         // The rig names each clip in the bank after its field, so counting starts of "doorSlam"
         // also proves that the scare picked the right field.
         s.soundHolder = &r.sounds().object();
         return [&] { return playing(door, "DoorSlam") && test::soundCount(r.w, "doorSlam") == 1; };
       }},
      {"TriggerGhostManSit", [](Rig& r) -> std::function<bool()> {
         auto& man = r.prop("GhostMan", false);
         r.scare<TriggerGhostManSit>().ghostMan = &man;
         return [&] { return man.activeSelf(); };
       }},
      {"TriggerGhostScript", [](Rig& r) -> std::function<bool()> {
         auto& s = r.scare<TriggerGhostScript>();
         s.ghostObject = &r.prop("Ghost");
         s.spawnPoint = &r.prop("Spawn");
         s.Ghostljud = &test::soundClip(r.w, "ghostSound");
         // The copy carries the suffix and findAny compares whole names, so the original, which is
         // still called Ghost, cannot satisfy this.
         return [&r] { return findAny(r, "Ghost(Clone)") && test::soundCount(r.w, "ghostSound") == 1; };
       }},
      {"TriggerHead", [](Rig& r) -> std::function<bool()> {
         auto& s = r.scare<TriggerHead>();
         auto& anim = r.figure("DoorAnim", {"DoorClosed"});
         // The tag is part of the effect: the door goes from "doorOpen" to "selfClosedDoor", which
         // the probe checks along with the clip, the sound, the bed and the face.
         auto& door = r.tagged("Door", "doorOpen");
         auto& bed = r.prop("MomBed", false);
         auto& face = r.prop("Face");
         auto& face_renderer = face.addComponent<MeshRenderer>();
         Texture& pic = r.picture("angry");
         s.animationHolder = &anim;
         s.doorClosedLjud = &test::soundClip(r.w, "doorClosed");
         s.door = &door;
         s.momBed = &bed;
         s.wenmoraFace = &face;
         s.texture = &pic;
         return [&] {
           // The picture is compared by address, so the face must show this very texture and not
           // merely some texture.
           return playing(anim, "DoorClosed") && test::soundCount(r.w, "doorClosed") == 1 &&
                  door.tag() == "selfClosedDoor" && bed.activeSelf() && face_renderer.mainTexture.get() == &pic;
         };
       }},
      {"triggerMomHead", [](Rig& r) -> std::function<bool()> {
         auto& anim = r.figure("MomHeadAnim", {"HeadAnim2"});
         auto& head = r.prop("MomHead", false);
         auto& s = r.scare<triggerMomHead>();
         s.animationHolder = &anim;
         s.activateHead = &head;
         return [&] { return head.activeSelf() && playing(anim, "HeadAnim2"); };
       }},
      {"TriggerHollowmayActive", [](Rig& r) -> std::function<bool()> {
         auto& ghost = r.prop("Hollowmay", false);
         r.scare<TriggerHollowmayActive>().hollowmay = &ghost;
         return [&] { return ghost.activeSelf(); };
       }},
      {"TriggerHollowmayInActive", [](Rig& r) -> std::function<bool()> {
         auto& ghost = r.prop("Hollowmay");
         r.scare<TriggerHollowmayInActive>().hollowmay = &ghost;
         return [&] { return !ghost.activeSelf(); };
       }},
      {"TriggerHollowmayHead", [](Rig& r) -> std::function<bool()> {
         auto& head = r.figure("CellarHead", {"HollowmayHeadCellar"});
         r.scare<TriggerHollowmayHead>().animationHolder = &head;
         return [&] { return playing(head, "HollowmayHeadCellar"); };
       }},
      {"TriggerSpiderMom", [](Rig& r) -> std::function<bool()> {
         auto& spider = r.prop("SpiderMom", false);
         r.scare<TriggerSpiderMom>().spiderMom = &spider;
         return [&] { return spider.activeSelf(); };
       }},
      {"TriggerStartMonsters", [](Rig& r) -> std::function<bool()> {
         auto& ghost = r.prop("Hollowmay", false);
         auto& baby = r.prop("Baby", false);
         auto& s = r.scare<TriggerStartMonsters>();
         s.hollowmay = &ghost;
         s.baby = &baby;
         return [&] { return ghost.activeSelf() && baby.activeSelf(); };
       }},
      {"TriggerTavlaFalls", [](Rig& r) -> std::function<bool()> {
         auto& painting = r.figure("Painting", {"TavlaFlyger"});
         r.scare<TriggerTavlaFalls>().bokhyllaAnim = &painting;
         return [&] { return playing(painting, "TavlaFlyger"); };
       }},
      {"TriggerTVscreen", [](Rig& r) -> std::function<bool()> {
         auto& screen = r.prop("Screen");
         auto& renderer = screen.addComponent<MeshRenderer>();
         auto& s = r.scare<TriggerTVscreen>();
         s.texture = &r.picture("face");
         s.texture2 = &r.picture("static");
         s.soundHolder = &r.sounds().object();
         s.screen = &screen;
         // Asks only for some picture, because by the time the table test looks, half a second
         // after the entry, the first has already given way to the second. The television test
         // below checks which one shows when.
         return [&] { return renderer.mainTexture && test::soundCount(r.w, "TVscreenscareFace") == 1; };
       }},
  };
  return all;
}

SceneObject* scareObject(Rig& r, const char* type) { return findAny(r, type); }

// Dereferences the lookup without a check, so call it while the scare still exists. The table test
// goes on reading the row after the scare may have been destroyed, so row() has to return
// something that outlives the component.
const ScareRow& rowOf(Rig& r, const char* type) {
  return findAny(r, type)->getComponent<TriggerScare>()->row();
}

TEST(TriggerScares, EveryRowFiresOnThePlayerOnlyAndCleansUpAsItsRowSays) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name);
    Rig r;
    auto fired = c.build(r);
    // One frame with nobody inside. The check after it catches a probe that is true from the
    // start, which would make the later success worthless.
    r.w.step();
    const ScareRow& row = rowOf(r, c.name);
    ASSERT_FALSE(fired()) << "fired before anyone came";

    // The snapshot holds paths, tags, active flags, clip states, whether a texture is set and the
    // number of sounds, but no positions. That matters because pass leaves the monster at kAway,
    // not at its starting place 5 units further along z.
    auto before = snapshot(r);
    r.pass(r.monster);
    EXPECT_EQ(before, snapshot(r)) << "a monster's entry changed something";
    // Without this, a volume wrongly used up by the monster would look like a proper cleanup after
    // the player's entry.
    ASSERT_TRUE(scareObject(r, c.name));

    r.enter(r.player);
    // Half a second also covers the television's swap at 0.2 s, and the figures' clips last 5 s,
    // so they are still playing when the probe asks.
    r.w.stepSeconds(0.5);  // the timed ones run past their first step
    EXPECT_TRUE(fired());
    // Compares two truth values: the volume must be gone exactly when its row has a cleanup other
    // than Stays. A scare that lingers and one that vanishes too early both fail.
    EXPECT_EQ(scareObject(r, c.name) == nullptr, row.cleanup != ScareCleanup::Stays);
    EXPECT_TRUE(r.w.problemLines().empty()) << test::joined(r.w.problemLines());
  }
}

TEST(TriggerScares, EveryComponentHasItsOwnRowInTheOrderOfTheKinds) {
  std::vector<std::string> names;
  for (const ScareRow& row : scareRows()) {
    // Compares addresses, so looking a row up by its kind must lead back to the same element. Two
    // rows that share a kind fail, since the lookup can return only one of them.
    EXPECT_EQ(&scareRow(row.kind), &row) << row.type().name;
    EXPECT_EQ(std::string(row.tag), "Player");
    // The two null tests must differ, so a row with both effects fails just as a row with neither
    // does.
    EXPECT_NE(row.effect == nullptr, row.timedEffect == nullptr) << row.type().name << ": one effect, entry or timed";
    names.push_back(row.type().name);
  }
  for (const std::string& n : names) EXPECT_EQ(std::count(names.begin(), names.end(), n), 1) << n;
}

// The scares that stay fire on each entry, except the dust-and-text one, whose flag
// makes it fire once; the one-shots are gone after the first.
TEST(TriggerScares, RepeatedEntries) {
  Rig r;
  auto& ghost = r.prop("Hollowmay", false);
  r.scare<TriggerHollowmayActive>({0, 0, 0}).hollowmay = &ghost;
  // Six units from the first volume, so walking from one to the other leaves the first and enters
  // the second. The same object is switched on by one and off by the other, which makes each entry
  // visible.
  r.scare<TriggerHollowmayInActive>({0, 0, 6}).hollowmay = &ghost;
  for (int round = 0; round < 3; ++round) {
    r.enter(r.player, {0, 0, 0});
    EXPECT_TRUE(ghost.activeSelf()) << round;
    r.enter(r.player, {0, 0, 6});
    EXPECT_FALSE(ghost.activeSelf()) << round;
    // Stepping out of both volumes makes the next round's walk to the origin a new entry.
    r.leave(r.player);
  }

  Rig t;
  auto& dust = t.prop("Dust", false);
  auto& text = t.prop("Text", false);
  auto& s = t.scare<TriggerActivateDustAndText>();
  s.dustParticles = &dust;
  s.sheIsPissedText = &text;
  t.pass(t.player);
  // Switched off by hand, so that a second firing would show by switching them on again.
  dust.setActive(false);
  text.setActive(false);
  t.pass(t.player);
  EXPECT_FALSE(dust.activeSelf());
  EXPECT_FALSE(text.activeSelf());

  // The destroyer stays; what it removed is gone, and a second entry says nothing.
  Rig d;
  d.scare<TriggerDestroyer>().trigger = &d.volume("Other", {0, 0, 10});
  d.pass(d.player);
  // On this pass the scare's reference points at an object already destroyed. That must count as
  // nothing to do, not as a problem to log.
  d.pass(d.player);
  EXPECT_FALSE(findAny(d, "Other"));
  EXPECT_TRUE(findAny(d, "TriggerDestroyer"));
  EXPECT_TRUE(d.w.problemLines().empty()) << test::joined(d.w.problemLines());
}

TEST(TriggerScares, TheFirstBabyBedTriggerWalkedIntoDisarmsTheOtherTwo) {
  Rig r;
  auto& baby = r.figure("Baby", {"Jumpforward", "Jumpleft", "Jumpright"});
  auto& forward = r.scare<TriggerBabyBedForward>({0, 0, 0});
  auto& left = r.scare<triggerBabyBedLeft>({-6, 0, 0});
  auto& right = r.scare<TriggerBabyBedRight>({6, 0, 0});
  // All three scares share one figure and each is given the volumes of the other two, so whichever
  // fires first can play its own clip and remove its rivals.
  forward.babyInBed = left.babyInBed = right.babyInBed = &baby;
  forward.triggerLeft = right.triggerLeft = &left.object();
  forward.triggerRight = left.triggerRight = &right.object();
  left.triggerForward = right.triggerForward = &forward.object();
  r.w.step();

  r.enter(r.player, {6, 0, 0});
  Animation& anim = *baby.getComponent<Animation>();
  EXPECT_TRUE(anim.isPlaying("Jumpright"));
  EXPECT_FLOAT_EQ(anim.state("Jumpright")->speed(), 0.4f);
  // Its own volume goes by its cleanup, the other two through the references set above.
  EXPECT_FALSE(findAny(r, "TriggerBabyBedRight"));
  EXPECT_FALSE(findAny(r, "triggerBabyBedLeft"));
  EXPECT_FALSE(findAny(r, "TriggerBabyBedForward"));

  // Silences the clip that is still running, so anything found playing after the next two walks
  // must have been started by a scare that should no longer exist.
  anim.stop();
  r.enter(r.player, {0, 0, 0});
  r.enter(r.player, {-6, 0, 0});
  EXPECT_FALSE(anim.isPlaying());
  EXPECT_TRUE(r.w.problemLines().empty()) << test::joined(r.w.problemLines());
}

TEST(TriggerScares, TheTelevisionShowsTheFaceForAFifthOfASecondThenTheSecondPictureStays) {
  Rig r;
  auto& screen = r.prop("Screen");
  auto& renderer = screen.addComponent<MeshRenderer>();
  auto& s = r.scare<TriggerTVscreen>();
  Texture& face = r.picture("face");
  Texture& after = r.picture("static");
  s.texture = &face;
  s.texture2 = &after;
  s.soundHolder = &r.sounds().object();
  s.screen = &screen;
  r.w.step();

  r.enter(r.player);  // four frames in
  EXPECT_EQ(renderer.mainTexture.get(), &face);
  EXPECT_EQ(test::soundCount(r.w, "TVscreenscareFace"), 1);
  // The volume has to outlast the entry, because the timed effect is still waiting to show the
  // second picture. It may go only after the swap.
  ASSERT_TRUE(findAny(r, "TriggerTVscreen"));
  // The few entry frames plus 0.1 s fall short of the 0.2 s swap; another 0.1 s takes the total
  // past it. A longer entry walk or longer frames could use up the margin of the first check.
  r.w.stepSeconds(0.1);
  EXPECT_EQ(renderer.mainTexture.get(), &face);
  r.w.stepSeconds(0.1);
  EXPECT_EQ(renderer.mainTexture.get(), &after);
  // One more frame, since the volume may be removed a frame after the picture changes.
  r.w.step();
  EXPECT_FALSE(findAny(r, "TriggerTVscreen"));
  // Waits well past the effect to show that nothing puts the face or the old picture back.
  r.w.stepSeconds(2);
  EXPECT_EQ(renderer.mainTexture.get(), &after);
}

// The head plays, goes 2 s later; the trigger stays, and once the head is gone a
// later entry does nothing and reports nothing.
TEST(TriggerScares, TheCellarHeadGoesAfterTwoSecondsAndALaterEntryFindsNothing) {
  Rig r;
  auto& head = r.figure("CellarHead", {"HollowmayHeadCellar"});
  r.scare<TriggerHollowmayHead>().animationHolder = &head;
  r.w.step();

  // Walks in and straight out again: leaving must not stop the clip or cancel the removal that is
  // due.
  r.pass(r.player);
  EXPECT_TRUE(playing(head, "HollowmayHeadCellar"));
  r.w.stepSeconds(1.5);
  EXPECT_TRUE(findAny(r, "CellarHead"));
  // 1.5 + 0.6 = 2.1 s, just past the 2 s delay, while the check before it was still short of it.
  // From here on the head is looked up by name only, as the reference is dead.
  r.w.stepSeconds(0.6);
  EXPECT_FALSE(findAny(r, "CellarHead"));
  ASSERT_TRUE(findAny(r, "TriggerHollowmayHead"));

  r.pass(r.player);
  // Longer than the 2 s delay, so a second removal wrongly scheduled by this entry would have come
  // due and shown up in the log.
  r.w.stepSeconds(3);
  EXPECT_TRUE(findAny(r, "TriggerHollowmayHead"));
  EXPECT_TRUE(r.w.problemLines().empty()) << test::joined(r.w.problemLines());
}

// The members are built in the order declared, after the Rig base, so the world exists when prop,
// figure and scare use it. The constructor body then only wires the references.
struct CrawlRig : Rig {
  SceneObject& stop = prop("StopHollowmay", false);
  SceneObject& crawler = figure("Crawler", {"Crawling"});
  SceneObject& end = prop("EndCrawl");
  TriggerCrawlHollowmay& crawl = scare<TriggerCrawlHollowmay>();
  CrawlRig() {
    crawl.stopHollowmay = &stop;
    crawl.crawlAnimation = &crawler;
    crawl.EndCrawl = &end;
  }
};

TEST(TriggerScares, TheCrawlTriggerNeverReachedShowsTheStopSevenSecondsAfterItsFirstFrame) {
  CrawlRig r;
  // The first frame starts the countdown and sets the crawl's speed, with no entry needed: the
  // player is still at kAway.
  r.w.step();
  EXPECT_FLOAT_EQ(r.crawler.getComponent<Animation>()->state("Crawling")->speed(), 1.3f);
  // The frame above plus 6.8 s stays under 7 s; a further 0.3 s makes 7.1 s and passes it.
  r.w.stepSeconds(6.8);
  EXPECT_FALSE(r.stop.activeSelf());
  EXPECT_TRUE(findAny(r, "TriggerCrawlHollowmay"));
  r.w.stepSeconds(0.3);
  EXPECT_TRUE(r.stop.activeSelf());
  EXPECT_FALSE(findAny(r, "TriggerCrawlHollowmay"));
}

#ifdef HM_HAVE_CRAWL_ATTACK
TEST(TriggerScares, TheCrawlTriggerWalkedIntoEndsTheAttackAndNoLongerShowsTheStop) {
  CrawlRig r;
  // Placed on the object that EndCrawl refers to, because that is where the scare looks for the
  // component it calls on entry.
  auto& attack = r.end.addComponent<HollowmayCrawlAttackEnd>();
  // Serves as the sign that the attack's end ran: it starts inactive and is expected to be active
  // after the entry.
  auto& shown = r.prop("CrawlAttack", false);
  attack.hollowmayCrawlAttack = &shown;
  // This and the references below are filled in so that the attack's end does not meet an empty
  // one before its work is done.
  attack.crawlSound = &test::soundClip(r.w, "crawl");
  attack.stopMovement = &r.player;
  attack.blackScreen = &r.prop("Black", false);
  attack.hollowmayCrawlFace = &r.prop("CrawlFace");
  attack.hollowmay = &r.prop("Hollowmay", false);
  attack.touchArea = &r.prop("TouchArea");
  r.w.step();
  r.w.stepSeconds(2);
  r.enter(r.player);
  EXPECT_TRUE(shown.activeSelf()) << "the crawl attack's end was not called";
  EXPECT_FALSE(findAny(r, "TriggerCrawlHollowmay"));
  // 2 + 7 = 9 s since the first frame, well past the 7 s at which the countdown would have shown
  // the stop had the entry not ended it.
  r.w.stepSeconds(7);
  EXPECT_FALSE(r.stop.activeSelf());
}
#endif

#ifdef HM_HAVE_INTRO_CAMERA
TEST(TriggerScares, TheBabyHeadSetsOffTheIntroCamerasViewPulse) {
  Rig r;
  // Starts inactive, so the scare must find the camera component and set its flag on an object
  // that is switched off.
  auto& controller = r.prop("GameController", false);
  auto& camera = controller.addComponent<StartCameraAnimation>();
  auto& head = r.prop("BabyHead", false);
  auto& s = r.scare<TriggerBabyHeadEnd>();
  s.babyHead = &head;
  s.gameController = &controller;
  r.w.step();
  r.enter(r.player);
  EXPECT_TRUE(head.activeSelf());
  EXPECT_TRUE(camera.changTheCameraView);
  EXPECT_FALSE(findAny(r, "TriggerBabyHeadEnd"));
}
#endif

// A holder without what is called on it, or a reference never set: the effect's
// later steps are abandoned, earlier ones stay, and the scare stays armed.
TEST(TriggerScares, AnEffectThatMeetsAMissingPieceStopsThereAndTheScareStaysArmed) {
  const test::Broken broken[] = {
      {"TriggerCrawlMan", [](Rig& r) -> std::function<bool()> {
         // The stop is switched off although crawlMan is empty, which pins the order of the
         // effect: the stop comes first, then the man.
         auto& stop = r.prop("StopHollowmay");
         r.scare<TriggerCrawlMan>().stopHollowmay = &stop;  // crawlMan never set
         return [&] { return !stop.activeSelf(); };
       }},
      {"TriggerDoorSlam", [](Rig& r) -> std::function<bool()> {
         auto& door = r.figure("Door", {"DoorSlam"});
         auto& s = r.scare<TriggerDoorSlam>();
         s.animationHolder = &door;
         // The door must not have started its clip, so the sound bank is fetched before the
         // animation plays. Swapping those steps would leave a door that slams in silence.
         s.soundHolder = &r.prop("NoBank");
         return [&] { return !playing(door, "DoorSlam"); };
       }},
      {"TriggerBabyLaugh", [](Rig& r) -> std::function<bool()> {
         r.scare<TriggerBabyLaugh>().soundHolder = &r.prop("NoLaugh");
         // This effect has no earlier step to keep, so the probe is always true and only the armed
         // scare and the log line are tested.
         return [] { return true; };
       }},
      {"TriggerBabyHeadEnd", [](Rig& r) -> std::function<bool()> {
         auto& head = r.prop("BabyHead", false);
         auto& s = r.scare<TriggerBabyHeadEnd>();
         s.babyHead = &head;
         // The head still appears, which shows that it is switched on before the camera component
         // is looked up.
         s.gameController = &r.prop("NoCamera");
         return [&] { return head.activeSelf(); };
       }},
  };
  for (const test::Broken& b : broken) test::expectStaysArmed(b);
}

TEST(TriggerScares, TheGhostCopyStandsAtTheSpawnPointTurnedLikeTheTrigger) {
  Rig r;
  auto& s = r.scare<TriggerGhostScript>({0, 0, 0});
  // The trigger is turned and the spawn point is not, while the spawn point is moved and the
  // trigger is not. So the copy's place and its angle can each have only one source.
  s.object().setEulerAngles({0, 90, 0});
  s.ghostObject = &r.prop("Ghost");
  auto& spawn = r.prop("Spawn");
  spawn.setPosition({4, 0, 7});
  s.spawnPoint = &spawn;
  s.Ghostljud = &test::soundClip(r.w, "ghostSound");
  r.w.step();
  r.enter(r.player);
  SceneObject* copy = findAny(r, "Ghost(Clone)");
  ASSERT_TRUE(copy);
  EXPECT_NEAR(glm::distance(copy->position(), Vec3{4, 0, 7}), 0, 1e-4);
  EXPECT_NEAR(copy->eulerAngles().y, 90, 1e-3);
  // back() on an empty list is undefined, hence the assert. The last sound started must be one
  // played at a point in the world, not through a source.
  ASSERT_FALSE(test::started(r.w).empty());
  EXPECT_EQ(test::started(r.w).back().kind, StartedSound::Kind::AtPoint);
}

// ---- the checker ----

std::vector<std::string> scareProblems(TestWorld& w) {
  // Keeps only the problems that mention a trigger, so remarks about other things in the rig do
  // not upset the count. Both spellings are needed because some component types begin with a small
  // letter.
  std::vector<std::string> out;
  runStaticSceneChecks(w.engine(), [&](const std::string& p) {
    if (p.find("Trigger") != std::string::npos || p.find("trigger") != std::string::npos) out.push_back(p);
  });
  return out;
}

TEST(TriggerScareChecks, HoldersWithoutWhatIsCalledOnThemAndVolumesNothingEnters) {
  struct Row {
    const char* name;
    std::function<void(Rig&)> build;
    // A fragment is enough, but the count is strict: a second problem about the same scare fails
    // the row even if this text is found.
    const char* expected;  // part of the one problem reported, or null for none
  };
  const Row rows[] = {
      {"a bookcase as placed", [](Rig& r) { r.scare<TriggerBokhylla>().bokhylla = &r.figure("Shelf", {"BokhyllaFalls"}); }, nullptr},
      {"a bookcase without its clip",
       [](Rig& r) { r.scare<TriggerBokhylla>().bokhylla = &r.figure("Shelf", {"Other"}); }, "no clip \"BokhyllaFalls\""},
      {"a bookcase without an animation", [](Rig& r) { r.scare<TriggerBokhylla>().bokhylla = &r.prop("Shelf"); }, "has no Animation"},
      {"a slam without a sound bank",
       [](Rig& r) {
         auto& s = r.scare<TriggerDoorSlam>();
         s.animationHolder = &r.figure("Door", {"DoorSlam"});
         s.soundHolder = &r.prop("NoBank");
       },
       "has no PlaySounds"},
      {"a laugh as placed",
       [](Rig& r) {
         auto& baby = r.prop("LaughingBaby");
         auto& source = baby.addComponent<AudioSource>();
         source.clip = &test::soundClip(r.w, "laugh");
         source.playOnAwake = false;
         baby.addComponent<StartLaughingBaby>();
         r.scare<TriggerBabyLaugh>().soundHolder = &baby;
       },
       nullptr},
      {"a laugh without the laughing baby",
       [](Rig& r) { r.scare<TriggerBabyLaugh>().soundHolder = &r.prop("NoLaugh"); }, "has no StartLaughingBaby"},
      {"a scare on a solid collider",
       [](Rig& r) {
         // Built by hand because Rig::scare puts its component on a trigger volume, and here the
         // collider must be a solid one.
         auto& o = r.prop("Solid");
         o.addComponent<BoxCollider>();
         o.addComponent<TriggerSpiderMom>().spiderMom = &r.prop("Spider", false);
       },
       "no trigger collider"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Rig r;
    row.build(r);
    // The checks run on the scene as built, with no frame stepped, so they judge the placed
    // objects and not what a scare does later.
    test::expectProblem(scareProblems(r.w), row.expected);
  }
}

}  // namespace
}  // namespace hm
