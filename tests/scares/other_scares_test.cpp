// The house's scare props: the entry members fire on their tag only and as often as
// they should; the timed ones keep their timings; the frame-driven ones (the spider's
// death, the baby's bed, the photo, the head on the floor) act once and at the right
// moment; something already gone is passed over in silence; a missing piece leaves a
// prop armed; and the checker reports what a level forgot.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "audio/fading_music.h"
#include "platform/scene/scene_check.h"
#include "scares/critter_scares.h"
#include "scares/figure_scares.h"
#include "scares/prop_removers.h"
#include "scares/scare_rig.h"
#include "scares/screen_scares.h"
#include "scares/sound_scares.h"
#include "scares/trigger_scares.h"

namespace hm {
namespace {

using test::findAny;
using test::kAway;
using test::playing;
using test::Rig;
using test::snapshot;
using test::soundCount;

// Sets up a fresh rig for each scare or variant, sends a player, a monster or a tagged object
// through the trigger volume, steps the world and reads the outcome from which objects still
// exist, which clips play, how often a sound was counted and what was logged. Objects are built
// first and then stepped once, so that first-frame work is done before an entry is made. Timed
// effects are checked from both sides: shortly before the moment nothing has happened, shortly
// after it has. Table-driven tests build a new rig for each row, so no state passes between rows.
// This constant is the length of one step, used where a test adds up time itself.
constexpr float kFrame = 1.0f / 60;

// Figures the tests look at twice: a clip's running time shows a restart.
float clipTime(SceneObject& o, const char* clip) { return o.getComponent<Animation>()->state(clip)->time(); }

MeshRenderer& screenOf(SceneObject& o) { return o.addComponent<MeshRenderer>(); }

// ---- every entry member ----

struct Built {
  std::function<bool()> fired;  // its lasting result, looked at 2.5 s after the entry
  SceneObject* who = nullptr;   // whose entry fires it; null: the player
};

// One entry member with the scene it needs. The name serves as the trace label and also as the
// name of the member's own object, which the test looks up to see whether it is gone.
struct EntryCase {
  const char* name;
  bool once;  // its own object is gone afterwards
  std::function<Built(Rig&)> build;
};

// The table is built on the first call and shared afterwards. Builders keep nothing between calls:
// whatever they create lives in the rig passed to them, and the result closures refer to objects
// of that rig, so a closure must not outlive it.
const std::vector<EntryCase>& entryCases() {
  static const std::vector<EntryCase> all = {
      {"DatorTriggerScript", true, [](Rig& r) -> Built {
         auto& s = r.scare<DatorTriggerScript>();
         screenOf(s.object());  // goes with the trigger: its pictures are looked at below
         s.soundHolder = &r.sounds().object();
         s.screen = &r.picture("face");
         s.black = &r.picture("black");
         // The member destroys its trigger, so naming its own object makes it go with it. That is
         // why this row is marked as firing once; with a trigger elsewhere the object stays.
         s.trigger = &s.object();
         return {[&] { return soundCount(r.w, "faceScreen") == 1; }};
       }},
      {"FaceScareTrigger", true, [](Rig& r) -> Built {
         auto& face = r.prop("Face", false);
         auto& s = r.scare<FaceScareTrigger>();
         s.hollowmayFace = &face;
         s.soundHolder = &r.sounds().object();
         // The face is inactive both before and after the scare, so the sound count is what keeps
         // this false until the entry.
         return {[&] { return !face.activeSelf() && soundCount(r.w, "scareFace") == 1; }};
       }},
      {"HeadTavlaTrigger", true, [](Rig& r) -> Built {
         auto& s = r.scare<HeadTavlaTrigger>();
         s.animationHolder = &r.figure("Painting", {"HeadTavla"});
         s.soundHolder = &r.sounds().object();
         return {[&] { return !findAny(r, "Painting") && soundCount(r.w, "tavlaHead") == 1; }};
       }},
      {"SoundTriggerScream", true, [](Rig& r) -> Built {
         r.scare<SoundTriggerScream>().soundHolder = &r.sounds().object();
         return {[&] { return soundCount(r.w, "screamSound") == 1; }};
       }},
      {"KnarrIHus", true, [](Rig& r) -> Built {
         r.scare<KnarrIHus>().knarrLjud = &test::soundClip(r.w, "creak");
         return {[&] { return soundCount(r.w, "creak") == 1; }};
       }},
      {"SpiderMomScript", true, [](Rig& r) -> Built {
         auto& spider = r.prop("SpiderMom", false);
         r.scare<SpiderMomScript>().spiderMom = &spider;
         return {[&] { return spider.activeSelf(); }};
       }},
      {"SpiderRunAway", true, [](Rig& r) -> Built {
         auto& spider = r.figure("Spider", {"SpiderWalk2"});
         auto& dies = spider.addComponent<DestroySpider>();
         auto& other = r.figure("Spider2", {"walk"});
         auto& s = r.scare<SpiderRunAway>();
         s.spiderAnim = &spider;
         s.spiderAnim2 = &other;
         // Looked at 2.5 s after the entry, while the spider still has part of its 3 s left. Later
         // the spider and its DestroySpider would be gone and these references with them.
         return {[&] { return dies.ready && playing(spider, "SpiderWalk2") && playing(other, "walk"); }};
       }},
      {"KackerlackaTrigger", true, [](Rig& r) -> Built {
         auto& s = r.scare<KackerlackaTrigger>();
         // The holder carries no KAckerlackorDestroy here, so it only shows that it was switched
         // on and the cockroaches remain to be looked at.
         auto& holder = r.prop("CockroachRemover", false);
         std::vector<SceneObject*> roaches;
         // cockroaches() yields pointers to the member's fields, so writing through an element
         // sets the field itself.
         for (std::size_t i = 0; i < 4; ++i) {
           roaches.push_back(&r.figure("Cockroach" + std::to_string(i + 1), {KackerlackaTrigger::kClips[i]}));
           *s.cockroaches()[i] = roaches.back();
         }
         s.destroyHolder = &holder;
         s.kackerlackaLjud = &test::soundClip(r.w, "scuttle");
         // One trigger is the member's own object and the other a separate volume, so the entry
         // has to remove both.
         s.trigger1 = &s.object();
         s.trigger2 = &r.volume("OtherSide", {0, 0, 10});
         // The vector is a local of the builder and is captured by copy; r and holder are
         // references to things that outlive the builder, so capturing them by reference is
         // enough.
         return {[&r, &holder, roaches] {
           bool ran = true;
           for (std::size_t i = 0; i < 4; ++i) ran = ran && playing(*roaches[i], KackerlackaTrigger::kClips[i]);
           return ran && holder.activeSelf() && !findAny(r, "OtherSide") && soundCount(r.w, "scuttle") == 1;
         }};
       }},
      {"DeactivateBabyTrigger", false, [](Rig& r) -> Built {
         auto& baby = r.prop("Baby");
         baby.setPosition({0, 0, 12});
         auto& chase = r.prop("ChaseSound").addComponent<PlayBackgroundSound>();
         chase.object().addComponent<AudioSource>();
         // Set by hand so that the entry has a running chase to end; the result wants this flag
         // false again.
         chase.soundPlaying = true;
         auto& music = r.prop("Music").addComponent<MusicFade>();
         music.object().addComponent<AudioSource>();
         music.backgroundMusic = &test::soundClip(r.w, "music");
         music.musicFadeDown();
         auto& s = r.scare<DeactivateBabyTrigger>();
         s.baby = &baby;
         s.followMusic = &chase.object();
         s.musicHolder = &music.object();
         return {[&] {
           return !baby.activeSelf() && glm::distance(baby.position(), DeactivateBabyTrigger::kBabyRest) < 1e-3f &&
                  !chase.soundPlaying && !music.soundPlaying && soundCount(r.w, "music") == 1;
         }};
       }},
      {"GirlSee", false, [](Rig& r) -> Built {
         // This member answers to the rope's tag, not to the player, so the rope is returned as
         // the one who enters. It is walked off before the first step so that building the scene
         // is not itself an entry.
         auto& rope = r.tagged("Rope", GirlSee::kTag);
         test::walkTo(r.w, rope, kAway + Vec3{0, 0, -5});
         auto& s = r.scare<GirlSee>();
         s.girlLjud = &test::soundClip(r.w, "girl");
         s.animationHolder = &r.figure("Girl", {"GirlSee"});
         return {[&] { return !findAny(r, "Girl") && soundCount(r.w, "girl") == 1; }, &rope};
       }},
  };
  return all;
}

TEST(OtherScares, EveryEntryMemberFiresOnItsOwnTagOnlyAndGoesIfItFiresOnce) {
  for (const EntryCase& c : entryCases()) {
    SCOPED_TRACE(c.name);
    Rig r;
    Built b = c.build(r);
    r.w.step();
    // Guards the final check: a result that already held before the entry would prove nothing.
    ASSERT_FALSE(b.fired()) << "fired before anyone came";

    // Taken after the first step, so changes made by first-frame work are not blamed on the
    // visitors that follow.
    auto before = snapshot(r);
    r.pass(r.monster);
    // Where another object fires the member, the player counts as a wrong tag too and must also
    // pass without effect.
    if (b.who) r.pass(r.player);
    EXPECT_EQ(before, snapshot(r)) << "an entry with another tag changed something";

    r.enter(b.who ? *b.who : r.player);
    // Long enough for the face's 0.08 s and the screen's flashes of about 1.1 s, yet short of the
    // 3 s after which the spider and the cockroaches are cleared away.
    r.w.stepSeconds(2.5);
    EXPECT_TRUE(b.fired());
    // Both ways are checked: a member that fires once must be gone, and one that may fire again
    // must still be there.
    EXPECT_EQ(findAny(r, c.name) == nullptr, c.once);
    EXPECT_TRUE(r.w.problemLines().empty()) << test::joined(r.w.problemLines());
  }
}

// ---- timings ----

// The picture on a renderer frame by frame, as runs of one picture and their length.
struct Run {
  const Texture* picture;
  double seconds;
};

// Samples the picture before each step, so the first sample is the one showing at the call. A
// change opens a new run, even when an earlier picture returns. Lengths are whole frames: 60
// samples make 1.0 s, 3 make 0.05 s. Pictures are compared by address, so the caller can compare
// runs with its own textures.
std::vector<Run> picturesFor(Rig& r, MeshRenderer& renderer, double seconds) {
  std::vector<Run> runs;
  for (double t = 0; t < seconds; t += kFrame) {
    const Texture* now = renderer.mainTexture.get();
    if (runs.empty() || runs.back().picture != now) runs.push_back({now, 0});
    runs.back().seconds += kFrame;
    r.w.step();
  }
  return runs;
}

TEST(OtherScares, TheComputerScreenShowsTheFaceForASecondBlinksOnceAndEndsBlack) {
  Rig r;
  auto& s = r.scare<DatorTriggerScript>();
  auto& renderer = screenOf(s.object());
  Texture& face = r.picture("face");
  Texture& black = r.picture("black");
  s.soundHolder = &r.sounds().object();
  s.screen = &face;
  s.black = &black;
  // A trigger on the screen's own object would take the renderer away with it while the pictures
  // are being read.
  s.trigger = &r.volume("Elsewhere", {0, 0, 10});  // the screen stays to be looked at
  r.w.step();

  r.player.setPosition(test::kInside);
  r.w.step();  // the entry's frame (physics takes up the move)
  while (renderer.mainTexture.get() != &face) r.w.step();
  EXPECT_EQ(soundCount(r.w, "faceScreen"), 1);
  // Measuring starts on the first frame that shows the face, so the frames the entry itself took
  // do not count. The sequence needs 1.0 + 0.05 + 0.05 = 1.1 s, which leaves about 0.4 s to see
  // that the last black stays.
  auto runs = picturesFor(r, renderer, 1.5);
  // Stops here on any other count, since the lines below index four runs. It also rules out extra
  // blinks.
  ASSERT_EQ(runs.size(), 4u);
  EXPECT_EQ(runs[0].picture, &face);
  // The tolerance of 0.03 s is just under two frames; the 0.02 s allowed for the short flashes is
  // just over one.
  EXPECT_NEAR(runs[0].seconds, 1.0, 0.03);
  EXPECT_EQ(runs[1].picture, &black);
  EXPECT_NEAR(runs[1].seconds, 0.05, 0.02);
  EXPECT_EQ(runs[2].picture, &face);
  EXPECT_NEAR(runs[2].seconds, 0.05, 0.02);
  EXPECT_EQ(runs[3].picture, &black);
  EXPECT_FALSE(findAny(r, "Elsewhere"));
}

// With its trigger elsewhere the screen flashes on every entry; the trigger it
// destroyed the first time is passed over after that, without a word.
TEST(OtherScares, AComputerScreenWhoseTriggerIsElsewhereFlashesAgainAndSaysNothingOfTheGoneTrigger) {
  Rig r;
  auto& s = r.scare<DatorTriggerScript>();
  screenOf(s.object());
  s.soundHolder = &r.sounds().object();
  s.screen = &r.picture("face");
  s.black = &r.picture("black");
  s.trigger = &r.volume("Elsewhere", {0, 0, 10});
  r.w.step();
  for (int entry = 0; entry < 2; ++entry) {
    r.pass(r.player);
    // Lets the 1.1 s of flashing end before the next entry, so that each entry meets a screen at
    // rest.
    r.w.stepSeconds(1.5);
  }
  EXPECT_EQ(soundCount(r.w, "faceScreen"), 2);
  EXPECT_FALSE(findAny(r, "Elsewhere"));
  // The trigger is a separate object, so its removal leaves the member in place to react again.
  EXPECT_TRUE(findAny(r, "DatorTriggerScript"));
  EXPECT_TRUE(r.w.problemLines().empty()) << test::joined(r.w.problemLines());
}

TEST(OtherScares, TheFaceShowsForEightHundredthsOfASecondAndItsSoundComesAsItGoes) {
  Rig r;
  auto& face = r.prop("Face", false);
  auto& s = r.scare<FaceScareTrigger>();
  s.hollowmayFace = &face;
  s.soundHolder = &r.sounds().object();
  r.w.step();
  r.player.setPosition(test::kInside);
  int frames = 0;
  while (!face.activeSelf() && frames++ < 10) r.w.step();
  // Without a visible face the loop below would end at once and report a time of 0, hiding the
  // real cause.
  ASSERT_TRUE(face.activeSelf());
  EXPECT_EQ(soundCount(r.w, "scareFace"), 0) << "the sound came with the face";
  double shown = 0;
  // The limit of one second lets a face that stays on fail the check below instead of looping for
  // ever.
  while (face.activeSelf() && shown < 1) {
    r.w.step();
    shown += kFrame;
  }
  // 0.08 s is 4.8 frames, so the face goes on the fifth step, at about 0.083 s. One frame of
  // tolerance covers that, and the tiny extra covers rounding.
  EXPECT_NEAR(shown, 0.08, kFrame + 1e-6);
  EXPECT_EQ(soundCount(r.w, "scareFace"), 1);
}

// The scream's flag keeps a second entry quiet; the painting has none, so a second
// entry before it goes plays its sound and starts its clip over.
TEST(OtherScares, EntriesDuringTheWaitScreamOnceButTurnThePaintingsHeadAgain) {
  Rig r;
  auto& scream = r.scare<SoundTriggerScream>();
  scream.soundHolder = &r.sounds().object();
  auto& painting = r.figure("Painting", {"HeadTavla"});
  // Placed 6 units away from the scream's volume, so that each can be entered without the other.
  auto& tavla = r.scare<HeadTavlaTrigger>({0, 0, 6});
  tavla.animationHolder = &painting;
  tavla.soundHolder = scream.soundHolder;
  r.w.step();

  r.pass(r.player);
  r.pass(r.player, {0, 0, 6});
  r.w.stepSeconds(0.5);
  // Read after half a second so that the clip has clearly advanced; if the next entry starts it
  // over, its time falls below this value.
  const float before = clipTime(painting, "HeadTavla");
  r.pass(r.player);
  r.pass(r.player, {0, 0, 6});
  EXPECT_LT(clipTime(painting, "HeadTavla"), before) << "the clip did not start over";
  EXPECT_EQ(soundCount(r.w, "screamSound"), 1);
  EXPECT_EQ(soundCount(r.w, "tavlaHead"), 2);
  // The second entry must not keep the painting or the two triggers from going: all three are
  // expected to be gone after this wait.
  r.w.stepSeconds(2);
  EXPECT_FALSE(findAny(r, "Painting"));
  EXPECT_FALSE(findAny(r, "HeadTavlaTrigger"));
  EXPECT_FALSE(findAny(r, "SoundTriggerScream"));
  EXPECT_TRUE(r.w.problemLines().empty()) << test::joined(r.w.problemLines());
}

// ---- spiders and cockroaches ----

TEST(OtherScares, TheSpiderDiesThreeSecondsAfterDestroyOnceWhateverComesInBetween) {
  struct Row {
    const char* name;
    std::function<double(Rig&, DestroySpider&)> afterDestroy;  // the scaled seconds it took
  };
  const Row rows[] = {
      {"nothing", [](Rig&, DestroySpider&) { return 0.0; }},
      {"destroy again 1 s later", [](Rig& r, DestroySpider& d) {
         r.w.stepSeconds(1);
         d.destroy();
         return 1.0;
       }},
      // Frames without time: a countdown started in each would end in one frame.
      {"frames while the time stands still", [](Rig& r, DestroySpider&) {
         // The scale has to be back at 1 before this returns, because the countdown checked
         // afterwards runs on scaled time. The 30 frames add nothing to it, hence the 0 returned.
         r.w.engine().time().setTimeScale(0);
         r.w.step(30);
         r.w.engine().time().setTimeScale(1);
         return 0.0;
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Rig r;
    auto& spider = r.prop("Spider").addComponent<DestroySpider>();
    r.w.step();
    spider.destroy();
    const double spent = row.afterDestroy(r, spider);
    // Brings each row to 2.9 scaled seconds after the first destroy(). In the row that calls it
    // again after 1 s, 1.9 s remain; a countdown that began anew would last until 4 s and fail the
    // check at 3.1 s.
    r.w.stepSeconds(2.9 - spent);
    EXPECT_TRUE(findAny(r, "Spider"));
    EXPECT_FALSE(r.w.logged("DieSpider"));
    r.w.stepSeconds(0.2);
    EXPECT_FALSE(findAny(r, "Spider"));
    // A second countdown running beside the first would show up here as a second line.
    EXPECT_EQ(r.w.loggedCount("DieSpider"), 1);
  }
}

TEST(OtherScares, TheCockroachesRunOnceAndAreClearedAwayThreeSecondsLater) {
  Rig r;
  auto& s = r.scare<KackerlackaTrigger>();
  // Inactive from the start, because the remover counts from the moment its object is switched on.
  // The scare is what switches it on.
  auto& holder = r.prop("CockroachRemover", false);
  auto& remover = holder.addComponent<KAckerlackorDestroy>();
  std::vector<SceneObject*> roaches;
  for (std::size_t i = 0; i < 4; ++i) {
    roaches.push_back(&r.figure("Cockroach" + std::to_string(i + 1), {KackerlackaTrigger::kClips[i]}));
    *s.cockroaches()[i] = roaches.back();
  }
  remover.Kackerlacka1 = roaches[0];
  remover.Kackerlacka2 = roaches[1];
  remover.Kackerlacka3 = roaches[2];
  remover.Kackerlacka4 = roaches[3];
  s.destroyHolder = &holder;
  s.kackerlackaLjud = &test::soundClip(r.w, "scuttle");
  // Neither trigger is its own object: it stays, and must still run once.
  s.trigger1 = &r.volume("Door1", {0, 0, 10});
  s.trigger2 = &r.volume("Door2", {0, 0, -10});
  r.w.step();
  // Longer than the remover's 3 s, so a countdown that ran while its object was inactive would
  // already have cleared the cockroaches.
  r.w.stepSeconds(5);
  EXPECT_TRUE(findAny(r, "Cockroach1")) << "cleared before the scare";

  r.pass(r.player);
  EXPECT_TRUE(playing(*roaches[3], "KackerlackaAnim4"));
  r.w.stepSeconds(1);
  // Kept to compare with the time after the second entry: a restart would drop the clip below the
  // second it has already run.
  const float ran = clipTime(*roaches[0], "KackerlackaAnim");
  r.pass(r.player);
  EXPECT_GE(clipTime(*roaches[0], "KackerlackaAnim"), ran) << "a second entry started the run over";
  EXPECT_EQ(soundCount(r.w, "scuttle"), 1);
  // 1 + 1.7 = 2.7 s, plus the few frames the second pass takes, is still short of 3 s; the 0.4 s
  // that follow go past it.
  r.w.stepSeconds(1.7);
  EXPECT_TRUE(findAny(r, "Cockroach4"));
  r.w.stepSeconds(0.4);
  for (const char* name : {"Cockroach1", "Cockroach2", "Cockroach3", "Cockroach4", "CockroachRemover"})
    EXPECT_FALSE(findAny(r, name)) << name;
  // The member's object is still there and its cockroaches are not. A third entry must neither
  // play the sound nor complain about the missing figures.
  r.pass(r.player);
  EXPECT_EQ(soundCount(r.w, "scuttle"), 1);
  EXPECT_TRUE(r.w.problemLines().empty()) << test::joined(r.w.problemLines());
}

// ---- the baby and the girl ----

TEST(OtherScares, TheBabysBedGoesHalfASecondAfterTheBabyJumps) {
  Rig r;
  auto& bed = r.prop("Bed");
  auto& baby = r.figure("Baby", {"Idle", "Jumpleft", "Jumpright", "Jumpforward"});
  // As a child of the bed the baby goes when the bed goes.
  baby.setParent(&bed);
  auto& watcher = bed.addComponent<DestroyBabyBed>();
  watcher.babyInBed = &baby;
  auto& right = r.scare<TriggerBabyBedRight>();
  right.babyInBed = &baby;
  right.triggerLeft = &r.volume("Left", {0, 0, 10});
  right.triggerForward = &r.volume("Forward", {0, 0, -10});
  r.w.step();
  EXPECT_TRUE(playing(baby, "Idle"));
  EXPECT_FLOAT_EQ(baby.getComponent<Animation>()->state("Idle")->speed(), 0.4f);
  // Six times the half second the bed has after a jump, which shows that only a jump starts its
  // countdown.
  r.w.stepSeconds(3);
  EXPECT_TRUE(findAny(r, "Bed")) << "the bed went without a jump";

  r.enter(r.player);
  // The flag is set by the entry, not by the bed's own timer. It must be read now, since the
  // watcher sits on the bed and goes with it.
  EXPECT_TRUE(watcher.babyIsDead);
  // 0.4 s and then 0.2 s more put the two looks at about 0.4 s and 0.6 s, either side of the half
  // second.
  r.w.stepSeconds(0.4);
  EXPECT_TRUE(findAny(r, "Bed"));
  r.w.stepSeconds(0.2);
  EXPECT_FALSE(findAny(r, "Bed"));
  EXPECT_TRUE(r.w.problemLines().empty()) << test::joined(r.w.problemLines());
}

// The girl swings from her first frame and turns when her rope's collider comes
// in; once she is gone a later entry only repeats her sound, silently otherwise.
TEST(OtherScares, TheGirlSwingsTurnsRoundAndIsGoneAndALaterEntryFindsNoGirl) {
  Rig r;
  auto& girl = r.figure("Girl", {"Gunga", "GirlSee"});
  girl.addComponent<PlayGirlHangRope>();
  girl.addComponent<HorrorGirl>();
  auto& s = r.scare<GirlSee>();
  s.girlLjud = &test::soundClip(r.w, "girl");
  s.animationHolder = &girl;
  // The player carries the collider tagged "girlhang" on a child of its own: a
  // trigger that rays pass by.
  auto& sense = r.w.object("GirlSense", &r.player);
  sense.setTag(GirlSee::kTag);
  sense.setLayer(kIgnoreRaycastLayer);
  auto& feeler = sense.addComponent<SphereCollider>();
  feeler.radius = 0.3f;
  feeler.isTrigger = true;
  r.w.step();
  EXPECT_TRUE(playing(girl, "Gunga"));

  r.pass(r.player);
  EXPECT_TRUE(playing(girl, "GirlSee"));
  EXPECT_EQ(soundCount(r.w, "girl"), 1);
  r.w.stepSeconds(2.1);
  EXPECT_FALSE(findAny(r, "Girl"));
  r.pass(r.player);
  r.w.stepSeconds(2.1);
  // The sound is expected on each entry, girl or no girl; with her gone only the turning is left
  // out, and no problem line may appear.
  EXPECT_EQ(soundCount(r.w, "girl"), 2);
  EXPECT_TRUE(findAny(r, "GirlSee"));
  EXPECT_TRUE(r.w.problemLines().empty()) << test::joined(r.w.problemLines());
}

// ---- the photo ----

struct Fade {
  // In this and the next field -1 means the moment has not come; times start at one frame, so it
  // cannot be mistaken for a real one.
  float first = -1;  // when the alpha first rose above 0
  float opaque = -1;  // when it reached 1
  // Started at the opposite ends so that the first sample with an alpha between 0 and 1 replaces
  // both.
  float lowest = 1, highest = 0;
  bool done = false;
};

// Runs one photo for 1.5 s and records its alpha after each step. The duration is not a length in
// seconds: with 5 the photo is opaque after 0.6 s. The results are copied out because the rig and
// its components end with this function.
Fade fadeIn(float duration) {
  Rig r;
  auto& photo = r.prop("Photo");
  auto& renderer = photo.addComponent<MeshRenderer>();
  renderer.color = {0.8f, 0.7f, 0.6f, 1};
  auto& fade = photo.addComponent<FadeSchoolPhoto>();
  fade.duration = duration;
  Fade f;
  // The time starts at one frame because the alpha is read after the step, so t is the time that
  // has passed when it is read.
  for (float t = kFrame; t < 1.5f; t += kFrame) {
    r.w.step();
    const float a = renderer.color.a;
    f.lowest = std::min(f.lowest, a);
    f.highest = std::max(f.highest, a);
    if (a > 0 && f.first < 0) f.first = t;
    if (a >= 1 && f.opaque < 0) f.opaque = t;
  }
  // Only the alpha may change; the colour the renderer had before the fade must survive it.
  EXPECT_FLOAT_EQ(renderer.color.r, 0.8f);
  f.done = fade.hasfaded;
  return f;
}

TEST(OtherScares, TheSchoolPhotoIsInvisibleForFourTenthsOfASecondAndOpaqueAtSixTenths) {
  Fade f = fadeIn(5);
  EXPECT_NEAR(f.first, 0.4, kFrame + 1e-4);
  EXPECT_NEAR(f.opaque, 0.6, kFrame + 1e-4);
  EXPECT_TRUE(f.done);
}

// A last step past -1 would leave the alpha above 1, and the first ones below 0.
TEST(OtherScares, ThePhotosAlphaStaysWithinNoneAndFull) {
  // Different durations make the frame steps fall differently around both ends of the fade, so a
  // step that overshoots is more likely to show.
  for (float duration : {5.0f, 7.0f, 13.0f}) {
    SCOPED_TRACE(duration);
    Fade f = fadeIn(duration);
    // Compared exactly, without a tolerance: the alpha has to reach both ends and go past neither.
    EXPECT_EQ(f.lowest, 0);
    EXPECT_EQ(f.highest, 1);
    EXPECT_TRUE(f.done);
  }
}

// Taken half-way through its fade (the tap destroys it), the photo says nothing of its
// renderer, which is already gone for the rest of that frame.
TEST(OtherScares, APhotoTakenWhileItFadesInGoesQuietly) {
  Rig r;
  auto& photo = r.prop("Photo");
  photo.addComponent<MeshRenderer>();
  auto& fade = photo.addComponent<FadeSchoolPhoto>();
  r.w.stepSeconds(0.3f);
  // The fade has to be still under way when the photo is destroyed, or the case in question would
  // not arise.
  ASSERT_FALSE(fade.hasfaded);
  r.w.engine().destroy(photo);  // as a tap does: gone at the end of the next frame
  r.w.step();
  EXPECT_EQ(r.w.engine().findAny("Photo"), nullptr);
  EXPECT_FALSE(anyLogContains(r.w, "has no MeshRenderer")) << test::joined(r.w.logLines());
}

// ---- the head on the floor ----

struct HeadRoom : Rig {
  // The Rig base is constructed before these members, so prop() can already be used in their
  // initialisers. Both props start inactive and the tap is to show them.
  SceneObject& face = prop("HeadFace", false);
  SceneObject& border = prop("ScreenBorder", false);
  TapHead& tapper = prop("Tapper").addComponent<TapHead>();
  // The tap is part of the construction, so a test sees the room as the tap left it. The step
  // before it lets the new objects come to life first. The tag and the distance are the two things
  // a tap is judged by.
  HeadRoom(float distance, const char* tag = TapHead::kTag) {
    test::mainCamera(w);
    tapper.headFloor = &test::tappable(w, "HeadFloor", tag, distance);
    tapper.headFace = &face;
    tapper.ScreenBorder = &border;
    w.step();
    test::tapAhead(w);
  }
};

TEST(OtherScares, ATapReachesTheHeadWithinFiveUnitsAndOnlyTheHead) {
  struct Row {
    float distance;
    const char* tag;
    bool fires;
  };
  // 4.6 and 5.4 lie either side of the limit of 5. The last row is well within reach but has
  // another tag, so only the tag can hold it back.
  for (const Row& row : {Row{2, "Head", true}, Row{4.6f, "Head", true}, Row{5.4f, "Head", false},
                         Row{2, "doorclosed", false}}) {
    SCOPED_TRACE(testing::Message() << row.distance << " " << row.tag);
    HeadRoom r(row.distance, row.tag);
    EXPECT_EQ(findAny(r, "HeadFloor") == nullptr, row.fires);
    EXPECT_EQ(r.face.activeSelf(), row.fires);
    EXPECT_EQ(r.border.activeSelf(), row.fires);
  }
}

TEST(OtherScares, TheHeadsFaceAndTheBorderGoAfterTwoSeconds) {
  // Takes the default tag at 2 units, a tap that is known to fire from the test above.
  HeadRoom r(2);
  ASSERT_TRUE(r.face.activeSelf());
  // 1.9 s and then 2.1 s lie either side of the two seconds.
  r.w.stepSeconds(1.9);
  EXPECT_TRUE(r.face.activeSelf());
  r.w.stepSeconds(0.2);
  EXPECT_FALSE(r.face.activeSelf());
  EXPECT_FALSE(r.border.activeSelf());
  EXPECT_TRUE(r.w.problemLines().empty()) << test::joined(r.w.problemLines());
}

// ---- the removers and the operations ----

// The first-frame removers start counting when their object first shows.
TEST(OtherScares, TheRemoversTakeTheirPropAwayTheirTimeAfterTheyShow) {
  struct Row {
    const char* name;
    double seconds;
    std::function<void(Rig&, SceneObject& holder)> build;  // the prop to go is named "Prop"
  };
  const Row rows[] = {
      {"DestroyHead", 4, [](Rig& r, SceneObject& h) { h.addComponent<DestroyHead>().head = &r.prop("Prop"); }},
      {"DestroyMonsterHeads", 2, [](Rig& r, SceneObject& h) {
         h.addComponent<DestroyMonsterHeads>();
         r.w.object("Prop", &h);
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Rig r;
    auto& holder = r.prop("Holder", false);
    row.build(r, holder);
    // Longer than either row's 4 or 2 seconds, so a count that began with the scene and not with
    // the holder's first show would have removed the prop.
    r.w.stepSeconds(5);
    ASSERT_TRUE(findAny(r, "Prop"));
    holder.setActive(true);
    // Looks 0.1 s before the time is up and, after 0.2 s more, 0.1 s after it.
    r.w.stepSeconds(row.seconds - 0.1);
    EXPECT_TRUE(findAny(r, "Prop"));
    r.w.stepSeconds(0.2);
    EXPECT_FALSE(findAny(r, "Prop"));
  }
}

TEST(OtherScares, TheGateGoesWhenItsOperationIsCalledAndTheBabyLaughsOnItsOwnSource) {
  Rig r;
  auto& gate = r.prop("Gate").addComponent<DestroyGate>();
  auto& baby = r.prop("Baby");
  auto& source = baby.addComponent<AudioSource>();
  // Keeps the source silent until the operation is called, so that playing afterwards can only
  // come from the laugh.
  source.playOnAwake = false;
  source.clip = &test::soundClip(r.w, "laugh");
  auto& laugh = baby.addComponent<StartLaughingBaby>();
  r.w.step();
  ASSERT_FALSE(source.isPlaying());
  // Operations are called by name, and the result tells whether the component knew that name.
  EXPECT_TRUE(gate.callOperation("destroyGate"));
  EXPECT_TRUE(laugh.callOperation("startLaugh"));
  // A destroyed object goes only when a step ends, so the gate is looked for after this one.
  r.w.step();
  EXPECT_FALSE(findAny(r, "Gate"));
  EXPECT_TRUE(source.isPlaying());
}

// ---- a missing piece ----

TEST(OtherScares, AReactionThatMeetsAMissingPieceStopsThereAndThePropStaysArmed) {
  // Each builder leaves out one piece and returns a check that nothing beyond that point happened.
  // Where there is nothing further to look at, the check simply holds.
  const test::Broken broken[] = {
      {"SpiderMomScript", [](Rig& r) -> std::function<bool()> {
         r.scare<SpiderMomScript>();
         return [] { return true; };
       }},
      {"KnarrIHus", [](Rig& r) -> std::function<bool()> {
         r.scare<KnarrIHus>();
         return [] { return true; };
       }},
      {"HeadTavlaTrigger", [](Rig& r) -> std::function<bool()> {
         auto& painting = r.figure("Painting", {"HeadTavla"});
         auto& s = r.scare<HeadTavlaTrigger>();
         s.animationHolder = &painting;
         // The object exists but has no sound bank. The clip must not run, so the sound has to
         // come before the animation in the reaction.
         s.soundHolder = &r.prop("NoBank");
         return [&] { return !playing(painting, "HeadTavla"); };
       }},
      {"SpiderRunAway", [](Rig& r) -> std::function<bool()> {
         auto& s = r.scare<SpiderRunAway>();
         // Both clips are present and only the DestroySpider is missing, so the second spider
         // standing still shows that the reaction stopped at the first.
         s.spiderAnim = &r.figure("Spider", {"SpiderWalk2"});  // no DestroySpider
         s.spiderAnim2 = &r.figure("Spider2", {"walk"});
         return [&] { return !playing(*s.spiderAnim2, "walk"); };
       }},
  };
  for (const test::Broken& b : broken) test::expectStaysArmed(b, 2.5);
}

// ---- a room placed as the placement table says ----

SceneObject* named(test::TestWorld& w, const std::string& name) {
  for (auto& o : w.engine().objects())
    if (!o->destroyed() && o->name() == name) return o.get();
  return nullptr;
}

// The scene file with every prop placed passes the checker, and a walk past every
// volume and a tap on the head play it through without a scene error.
TEST(OtherScares, ARoomWithEveryPropPlacedPassesTheCheckerAndPlaysThrough) {
  SceneCheckResult checked = checkScenes(HM_TEST_FIXTURES, {"CheckScareProps"});
  EXPECT_EQ(checked.scenesChecked, 1);
  EXPECT_TRUE(checked.problems.empty()) << test::joined(checked.problems);

  test::TestWorld w;
  ASSERT_TRUE(w.loadFixture("CheckScareProps")) << w.engine().scenes().lastError();
  w.step();
  SceneObject& player = *named(w, "Player");
  EXPECT_TRUE(named(w, "HangingGirl")->getComponent<Animation>()->isPlaying("Gunga"));
  // Eleven spots in rows 3 units apart, one for each volume to be entered.
  for (Vec3 at : {Vec3{-6, 1, 0}, {-3, 1, 0}, {0, 1, 0}, {3, 1, 0}, {6, 1, 0}, {-6, 1, 4}, {-3, 1, 4}, {0, 1, 4},
                  {3, 1, 4}, {6, 1, 4}, {-6, 1, 8}}) {
    test::walkTo(w, player, at);
    // Leaves upwards, so that the way to the next spot runs above the volumes and does not enter
    // one from the side.
    test::walkTo(w, player, at + Vec3{0, 5, 0});  // out over the volumes' tops
  }
  // Covers the 3 s that the spider and the cockroaches need even if theirs had been the last
  // volume entered.
  w.stepSeconds(3.5);
  for (const char* gone : {"Computer", "FaceTrigger", "Painting", "PaintingTrigger", "ScreamTrigger", "Creak",
                           "SpiderTrigger", "Spider", "Cockroach1", "Cockroach4", "CockroachRemover",
                           "CockroachTrigger", "CockroachTrigger2", "LaughTrigger", "HangingGirl"})
    EXPECT_FALSE(named(w, gone)) << gone;
  EXPECT_TRUE(named(w, "SpiderMom")->activeSelf());
  // The baby is only switched off, not destroyed, so it can still be found by name; the same goes
  // for the girl's trigger, which stays for later entries.
  EXPECT_FALSE(named(w, "Baby")->activeSelf());
  EXPECT_TRUE(named(w, "GirlTrigger"));
  EXPECT_EQ(w.loggedCount("DieSpider"), 1);

  // The walk ended above the last spot at (-6, 6, 8), so the player is brought back down near the
  // head before the tap, which reaches only five units.
  player.setPosition({0, 1, 8});
  // The tap goes where the camera looks, so the camera is turned to the head first.
  named(w, "Main Camera")->lookAt(named(w, "HeadOnTheFloor")->position());
  test::tapAhead(w);
  EXPECT_FALSE(named(w, "HeadOnTheFloor"));
  EXPECT_TRUE(named(w, "HeadFace")->activeSelf());
  EXPECT_TRUE(w.problemLines().empty()) << test::joined(w.problemLines());
}

// ---- the checker ----

std::vector<std::string> problemsOf(Rig& r, const char* component) {
  std::vector<std::string> out;
  runStaticSceneChecks(r.w.engine(), [&](const std::string& p) {
    if (p.find(component) != std::string::npos && p.find("is not set") == std::string::npos) out.push_back(p);
  });
  return out;
}

TEST(OtherScareChecks, WhatALevelForgotIsReported) {
  struct Row {
    const char* name;
    const char* component;
    std::function<void(Rig&)> build;
    // Compared as part of the text, so a row need not repeat the whole message.
    const char* expected;  // part of the one problem reported, or null for none
  };
  const Row rows[] = {
      {"a painting as placed", "HeadTavlaTrigger",
       [](Rig& r) {
         // The complete case comes first: it shows that the checker is quiet about a sound prop,
         // which gives the rows with something missing their meaning.
         auto& s = r.scare<HeadTavlaTrigger>();
         s.animationHolder = &r.figure("Painting", {"HeadTavla"});
         s.soundHolder = &r.sounds().object();
       },
       nullptr},
      {"a painting without its clip", "HeadTavlaTrigger",
       [](Rig& r) {
         auto& s = r.scare<HeadTavlaTrigger>();
         s.animationHolder = &r.figure("Painting", {"Other"});
         s.soundHolder = &r.sounds().object();
       },
       "no clip \"HeadTavla\""},
      {"a scream without a sound bank", "SoundTriggerScream",
       [](Rig& r) { r.scare<SoundTriggerScream>().soundHolder = &r.prop("NoBank"); }, "has no PlaySounds"},
      {"a prop on a solid collider", "SpiderMomScript",
       [](Rig& r) {
         // Built by hand on a plain prop, since scare() supplies a trigger volume and this row
         // needs a collider that is not one.
         auto& o = r.prop("Solid");
         o.addComponent<BoxCollider>();
         o.addComponent<SpiderMomScript>().spiderMom = &r.prop("Spider", false);
       },
       "no trigger collider"},
      {"a computer without a screen", "DatorTriggerScript",
       [](Rig& r) {
         auto& s = r.scare<DatorTriggerScript>();
         s.soundHolder = &r.sounds().object();
         s.trigger = &s.object();
       },
       "has no MeshRenderer"},
      {"a spider that cannot die", "SpiderRunAway",
       [](Rig& r) {
         auto& s = r.scare<SpiderRunAway>();
         s.spiderAnim = &r.figure("Spider", {"SpiderWalk2"});
         s.spiderAnim2 = &r.figure("Spider2", {"walk"});
       },
       "has no DestroySpider"},
      {"cockroaches cleared before they run", "KackerlackaTrigger",
       [](Rig& r) {
         auto& s = r.scare<KackerlackaTrigger>();
         for (std::size_t i = 0; i < 4; ++i)
           *s.cockroaches()[i] =
               &r.figure("Cockroach" + std::to_string(i + 1), {KackerlackaTrigger::kClips[i]});
         // An active holder would begin its 3 s with the scene and clear the cockroaches before
         // anyone enters.
         auto& holder = r.prop("Remover");  // active from the start
         holder.addComponent<KAckerlackorDestroy>();
         s.destroyHolder = &holder;
       },
       "active from the start"},
      {"a cockroach without its run", "KackerlackaTrigger",
       [](Rig& r) {
         auto& s = r.scare<KackerlackaTrigger>();
         // Index 2 is the third cockroach. It alone gets another clip, so the one problem expected
         // names KackerlackaAnim3.
         for (std::size_t i = 0; i < 4; ++i)
           *s.cockroaches()[i] =
               &r.figure("Cockroach" + std::to_string(i + 1), {i == 2 ? "Other" : KackerlackaTrigger::kClips[i]});
       },
       "no clip \"KackerlackaAnim3\""},
      {"the baby's music without its fade", "DeactivateBabyTrigger",
       [](Rig& r) {
         auto& s = r.scare<DeactivateBabyTrigger>();
         s.followMusic = &r.prop("Chase");
         s.followMusic->addComponent<PlayBackgroundSound>();
         s.musicHolder = &r.prop("Music");
       },
       "has no MusicFade"},
      {"a bed whose baby cannot jump left", "DestroyBabyBed",
       [](Rig& r) {
         // The figure has the other three clips, so only the missing jump to the left is left to
         // report.
         r.prop("Bed").addComponent<DestroyBabyBed>().babyInBed =
             &r.figure("Baby", {"Idle", "Jumpright", "Jumpforward"});
       },
       "no clip \"Jumpleft\""},
      {"a girl without her swing", "PlayGirlHangRope",
       [](Rig& r) { r.figure("Girl", {"GirlSee"}).addComponent<PlayGirlHangRope>(); }, "no clip \"Gunga\""},
      {"a laughing baby without laughter", "StartLaughingBaby",
       [](Rig& r) {
         auto& baby = r.prop("Baby");
         // A source without a clip: the component is complete but has nothing to play.
         baby.addComponent<AudioSource>();
         baby.addComponent<StartLaughingBaby>();
       },
       "no clip to laugh with"},
      {"a baby that laughs from the start", "StartLaughingBaby",
       [](Rig& r) {
         auto& baby = r.prop("Baby");
         // Here the clip is set and playOnAwake is left at its default, so the laugh would start
         // with the scene and not with the operation.
         baby.addComponent<AudioSource>().clip = &test::soundClip(r.w, "laugh");
         baby.addComponent<StartLaughingBaby>();
       },
       "plays on awake"},
      {"a photo without a renderer", "FadeSchoolPhoto",
       [](Rig& r) { r.prop("Photo").addComponent<FadeSchoolPhoto>(); }, "has no MeshRenderer"},
      {"a girl nothing tagged \"girlhang\" comes near", "GirlSee",
       [](Rig& r) { r.scare<GirlSee>().animationHolder = &r.figure("Girl", {"GirlSee"}); }, "girlhang"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Rig r;
    row.build(r);
    // With a null expectation no problem may be left after the filter; otherwise the row's text
    // has to appear in the one that is.
    test::expectProblem(problemsOf(r, row.component), row.expected);
  }
}

}  // namespace
}  // namespace hm
