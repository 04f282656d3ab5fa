// Pick-ups: fuses, keys and potions taken by tapping, the fuse box and the steel
// door, the teddy-and-photo chain up to the ending stairs, keys walked into, and
// cabinets.
#include <gtest/gtest.h>

#include "audio/effect_banks.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/graphic.h"
#include "world/counters.h"
#include "world/open_locker.h"
#include "world/pick_up_key.h"
#include "world/pick_up_object.h"
#include "world_kit.h"

namespace hm {
namespace {

using test::TestWorld;

// Builds a scene around one PickUpObject, with its counters, doll objects, notices, bolt, steel
// door, lamps and stairs wired into its fields, so that a test only adds a tappable object, taps
// it and reads the result. The reference members are made from w, and members are initialised in
// declaration order, so w has to stay first. Tests build a new rig for each case, because counts,
// tags and started sounds carry over from one tap to the next.
struct PickRig {
  TestWorld w;
  SceneObject& camera = test::mainCamera(w);
  SceneObject& picker = w.object("Picker");
  PickUpObject* pick = nullptr;
  CountKeys* keys = nullptr;
  CountProppar* fuses = nullptr;
  // Points into the health component on the player. It stays null when that type is not
  // registered, so a test must check it before use.
  float* health = nullptr;  // PlayerHealthOwn.health
  SceneObject& player = w.object("Player");
  SceneObject& fuseUi = w.object("FuseCounterUi");
  SceneObject& bolt = w.object("Bolt");
  SceneObject& steelDoor = w.object("SteelDoor");
  SceneObject& lamps = w.object("Lamps");
  SceneObject& stairs = w.object("StairTrigger");
  // Keyed by field name, which is also the name of the object put in that field.
  std::map<std::string, SceneObject*> shown;  // the objects the picker shows and hides

  PickRig() {
    picker.setPosition({0, 1, 0});
    pick = &picker.addComponent<PickUpObject>();
    // Fields are found by name in the component's type data and written through a cast, so each
    // name must be a registered field of exactly this Ref type. The clip takes the field's name,
    // which is why the expected sound lists below read as field names.
    for (const char* f : {"pickupMedi", "pickupPropp", "pickupKey", "allProppar", "pickUpTeddy", "pickSchoolPhoto",
                          "placeTeddy"})
      *static_cast<Ref<AudioClip>*>(pick->type().findField(f)->address(*pick)) = &test::soundClip(w, f);
    for (const char* f : {"HealthFullSkylt", "missingFusesSkylt", "teddyPlaceSkylt", "timeToLeaveSkylt",
                          "aLockWasUnlockedSkylt", "hittadeProppar", "teddyInHand", "teddyInBench", "teddyAura",
                          "teddySparkle", "schoolPhoto", "schoolPhotoInHand"}) {
      SceneObject& o = w.object(f);
      // Off from the start, so a notice or doll found on later was switched on during the test.
      o.setActive(false);
      shown[f] = &o;
      static_cast<Ref<SceneObject>*>(pick->type().findField(f)->address(*pick))->operator=(&o);
    }
    SceneObject& counters = w.object("Counters");
    keys = &counters.addComponent<CountKeys>();
    keys->keyText = &counters.addComponent<Text>();
    fuses = &w.object("FuseCounter").addComponent<CountProppar>();
    fuses->propparText = &fuseUi.addComponent<Text>();
    fuses->allaPropparSkylt = &w.object("AllFuses");
    pick->keyCounter = &counters;
    // The counter sits on its own object, apart from the UI object that gets shown and hidden.
    pick->proppCounter = &fuses->object();
    pick->proppCounterParent = &fuseUi;
    fuseUi.setActive(false);
    // Looked up by name in the registry, so this file needs no header for the type and still runs
    // without it.
    if (const ComponentType* t = ComponentRegistry::global().find("PlayerHealthOwn"))
      health = static_cast<float*>(t->findField("health")->address(player.addComponent(*t)));
    pick->fillHealthPlayer = &player;
    test::playerWith(w, bolt, {"LockerKolvOpen"});
    // Without this the bolt could sound by itself at the start and appear in sounds() before any
    // tap.
    bolt.addComponent<AudioSource>().playOnAwake = false;
    bolt.getComponent<AudioSource>()->clip = &test::soundClip(w, "bolt");
    bolt.addComponent<playLockerSound>();
    pick->lockerKolv = &bolt;
    steelDoor.setTag("steeldoorlocked");
    pick->metalDoor = &steelDoor;
    // Starts red, so the green expected after the fuse box opens is a real change.
    lamps.addComponent<MeshRenderer>().color = Color{1, 0, 0, 1};
    pick->lockerLamps = &lamps;
    stairs.setActive(false);
    pick->triggerStair = &stairs;
  }
  // Takes only names from the list in the constructor; at() throws for any other.
  bool isShown(const char* name) { return shown.at(name)->activeSelf(); }
  // Clip names in starting order since the rig was built, so a test can compare the whole history
  // and also catch an extra sound.
  std::vector<std::string> sounds() {
    std::vector<std::string> out;
    for (const StartedSound& s : test::started(w)) out.push_back(s.clip);
    return out;
  }
  // findAny also returns inactive objects, so true means the object was removed, not just switched
  // off.
  bool gone(const std::string& name) { return w.engine().findAny(name) == nullptr; }
};

TEST(PickUpTest, FusesAndKeysAreCountedAndTaken) {
  PickRig r;
  test::tappable(r.w, "Fuse", "propp");
  test::tapAhead(r.w);
  EXPECT_EQ(r.fuses->proppar, 1);
  EXPECT_TRUE(r.fuseUi.activeSelf());
  EXPECT_TRUE(r.gone("Fuse"));
  test::tappable(r.w, "Key", "doorkey");
  test::tapAhead(r.w);
  EXPECT_EQ(r.keys->keys, 1);
  EXPECT_TRUE(r.gone("Key"));
  EXPECT_EQ(r.sounds(), (std::vector<std::string>{"pickupPropp", "pickupKey"}));
  // The sound comes from where the rig put the picker.
  EXPECT_EQ(test::started(r.w).back().position, Vec3(0, 1, 0));
}

TEST(PickUpTest, TwoFingersOnOneFuseCountItOnce) {
  PickRig r;
  test::tappable(r.w, "Fuse", "propp");
  // The fuse was created after the rig, so its collider is brought into the physics world before
  // the fingers are handled.
  PhysicsWorld::of(r.w.engine()).syncTransforms();
  r.w.press(0, test::kAhead);
  // Both presses fall in the same step, five units apart on each axis, so the second finger must
  // not count a fuse the first has already taken.
  r.w.press(1, test::kAhead + Vec2(5, 5));
  r.w.step();
  EXPECT_EQ(r.fuses->proppar, 1);
  EXPECT_EQ(r.sounds().size(), 1u);
}

TEST(PickUpTest, APotionHealsBelowAHundredAndIsRefusedAtAHundred) {
  // A potion adds 60 with no cap at 100: 50 becomes 110 and 99.5 becomes 159.5. Only the health
  // before the tap decides, and exactly 100 is already refused.
  struct Case {
    float health, after;
    bool taken;
  };
  for (const Case& c : {Case{50, 110, true}, Case{99.5f, 159.5f, true}, Case{100, 100, false}}) {
    SCOPED_TRACE(c.health);
    PickRig r;
    if (!r.health) GTEST_SKIP() << "PlayerHealthOwn is not built in";
    // Health is written after this step, so a value set by a component on its first frame cannot
    // replace the one from the case.
    r.w.step();
    test::tappable(r.w, "Potion", "medkit");
    *r.health = c.health;
    PhysicsWorld::of(r.w.engine()).syncTransforms();
    r.w.tap(0, test::kAhead);
    // Read before the next step, so later per-frame work on health does not enter the comparison.
    EXPECT_FLOAT_EQ(*r.health, c.after);
    r.w.step();
    EXPECT_EQ(r.gone("Potion"), c.taken);
    EXPECT_EQ(r.isShown("HealthFullSkylt"), !c.taken);
    EXPECT_EQ(r.sounds(), c.taken ? std::vector<std::string>{"pickupMedi"} : std::vector<std::string>{});
  }
}

TEST(PickUpTest, TheFuseBoxWantsExactlyEightAndThenUnlocksTheSteelDoorOnce) {
  // Nine is refused just like seven: the box compares for equality, not for a minimum.
  for (int count : {7, 9, 8}) {
    SCOPED_TRACE(count);
    PickRig r;
    r.fuses->proppar = count;
    // No fuse was tapped here, so the counter UI is switched on by hand; otherwise finding it
    // hidden later would prove nothing.
    r.fuseUi.setActive(true);
    SceneObject& box = test::tappable(r.w, "FuseBox", "fusebox");
    test::tapAhead(r.w);
    if (count != 8) {
      EXPECT_TRUE(r.isShown("missingFusesSkylt"));
      EXPECT_EQ(box.tag(), "fusebox");
      EXPECT_FALSE(r.gone("FuseBox"));
      EXPECT_EQ(r.steelDoor.tag(), "steeldoorlocked");
      EXPECT_TRUE(r.sounds().empty());
      continue;
    }
    EXPECT_FALSE(r.isShown("missingFusesSkylt"));
    EXPECT_TRUE(r.bolt.getComponent<Animation>()->isPlaying("LockerKolvOpen"));
    // The door's tag is its lock state, so unlocking means changing the tag.
    EXPECT_EQ(r.steelDoor.tag(), "steeldoor");
    EXPECT_EQ(r.lamps.getComponent<MeshRenderer>()->color, (Color{0, 1, 0, 1}));
    EXPECT_TRUE(r.isShown("hittadeProppar"));
    EXPECT_TRUE(r.isShown("aLockWasUnlockedSkylt"));
    EXPECT_FALSE(r.fuseUi.activeSelf());
    EXPECT_TRUE(r.gone("FuseBox"));
    EXPECT_EQ(r.sounds(), (std::vector<std::string>{"bolt", "allProppar"}));
    // The box is gone by now, so this tap must leave the two sounds as they are.
    test::tapAhead(r.w);
    EXPECT_EQ(r.sounds().size(), 2u);
  }
}

TEST(PickUpTest, TheTeddyChainEndsByArmingTheStairs) {
  PickRig r;
  SceneObject& place = test::tappable(r.w, "TeddyPlace", "teddyplace");
  test::tapAhead(r.w);  // no teddy in hand yet
  EXPECT_TRUE(r.isShown("teddyPlaceSkylt"));
  EXPECT_FALSE(r.pick->teddyInPlace);
  EXPECT_TRUE(r.sounds().empty());

  // Switched off so that the next tap reaches the teddy and not the place.
  place.setActive(false);
  // The rig starts these two off; they are turned on so that placing the teddy can be seen to hide
  // them.
  r.shown["teddySparkle"]->setActive(true);
  r.shown["teddyAura"]->setActive(true);
  test::tappable(r.w, "Teddy", "teddy");
  test::tapAhead(r.w);
  EXPECT_TRUE(r.pick->playerHaveTeddy);
  EXPECT_TRUE(r.isShown("teddyInHand"));
  EXPECT_TRUE(r.gone("Teddy"));

  place.setActive(true);
  test::tapAhead(r.w);
  EXPECT_TRUE(r.pick->teddyInPlace);
  EXPECT_FALSE(r.isShown("teddySparkle"));
  EXPECT_TRUE(r.isShown("teddyInBench"));
  EXPECT_FALSE(r.isShown("teddyInHand"));
  EXPECT_FALSE(r.isShown("teddyAura"));
  EXPECT_TRUE(r.isShown("schoolPhoto"));
  // Unlike the items taken, the place survives its use, so the next tap checks that it does not
  // react twice.
  EXPECT_FALSE(r.gone("TeddyPlace"));
  test::tapAhead(r.w);  // placed: nothing more
  EXPECT_EQ(r.sounds(), (std::vector<std::string>{"pickUpTeddy", "placeTeddy"}));

  place.setActive(false);
  // Placing the teddy is not enough; the stairs wait for the photo.
  EXPECT_FALSE(r.stairs.activeSelf());
  test::tappable(r.w, "Photo", "schoolphoto");
  test::tapAhead(r.w);
  EXPECT_TRUE(r.pick->playerHaveSchoolPhoto);
  EXPECT_TRUE(r.isShown("schoolPhotoInHand"));
  EXPECT_TRUE(r.isShown("timeToLeaveSkylt"));
  EXPECT_TRUE(r.stairs.activeSelf());
  EXPECT_TRUE(r.gone("Photo"));
  EXPECT_EQ(r.sounds().back(), "pickSchoolPhoto");
}

// The notices for what was taken: each pick-up shows its own, a refused potion shows
// none of them, and a scene that sets none still takes everything.
TEST(PickUpTest, EachPickUpShowsItsNoticeWhenTheSceneGivesOne) {
  struct Case {
    const char* tag;
    const char* notice;
  };
  const Case cases[] = {{"propp", "fuseTakenSkylt"}, {"doorkey", "keyTakenSkylt"}, {"medkit", "potionTakenSkylt"},
                        {"teddy", "teddyTakenSkylt"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    PickRig r;
    // Compared as a std::string, because == on two char pointers would compare addresses.
    if (c.tag == std::string("medkit")) {
      if (!r.health) GTEST_SKIP() << "PlayerHealthOwn is not built in";
      *r.health = 40;
    }
    std::map<std::string, SceneObject*> notices;
    // All four notices are wired in every round, so a pick-up that showed another one's notice
    // would fail too.
    for (const Case& n : cases) {
      SceneObject& o = r.w.object(n.notice);
      o.setActive(false);
      notices[n.notice] = &o;
      *static_cast<Ref<SceneObject>*>(r.pick->type().findField(n.notice)->address(*r.pick)) = &o;
    }
    test::tappable(r.w, "Item", c.tag);
    test::tapAhead(r.w);
    EXPECT_TRUE(r.gone("Item"));
    for (auto& [name, o] : notices) EXPECT_EQ(o->activeSelf(), name == c.notice) << name;
  }
}

TEST(PickUpTest, PuttingTheTeddyBackShowsItsNoticeAndARefusedPotionShowsNone) {
  PickRig r;
  SceneObject& placed = r.w.object("TeddyPlaced");
  SceneObject& potion = r.w.object("PotionTaken");
  placed.setActive(false);
  potion.setActive(false);
  r.pick->teddyPlacedSkylt = &placed;
  r.pick->potionTakenSkylt = &potion;
  SceneObject& place = test::tappable(r.w, "TeddyPlace", "teddyplace");
  test::tapAhead(r.w);  // no teddy yet: the other notice
  EXPECT_FALSE(placed.activeSelf());
  // Set directly, in place of tapping a teddy first.
  r.pick->playerHaveTeddy = true;
  test::tapAhead(r.w);
  EXPECT_TRUE(placed.activeSelf());
  place.setActive(false);

  // Checked only here, so the teddy half above runs even without the health component.
  if (!r.health) GTEST_SKIP() << "PlayerHealthOwn is not built in";
  *r.health = 100;
  test::tappable(r.w, "Potion", "medkit");
  test::tapAhead(r.w);
  EXPECT_FALSE(r.gone("Potion"));
  EXPECT_FALSE(potion.activeSelf());
  EXPECT_TRUE(r.isShown("HealthFullSkylt"));
}

TEST(PickUpTest, WithoutPickUpNoticesEverythingIsStillTaken) {
  PickRig r;
  for (const char* tag : {"propp", "doorkey", "teddy"}) {
    test::tappable(r.w, "Item", tag);
    test::tapAhead(r.w);
    EXPECT_TRUE(r.gone("Item")) << tag;
  }
  // An unset notice must also be silent: no problem line may mention a field with Skylt in its
  // name.
  for (const std::string& line : r.w.problemLines()) EXPECT_EQ(line.find("Skylt"), std::string::npos) << line;
}

TEST(PickUpTest, DoorTagsAreNotPickUps) {
  PickRig r;
  test::tappable(r.w, "Drawer", "lodaclosed");
  test::tapAhead(r.w);
  EXPECT_FALSE(r.gone("Drawer"));
  EXPECT_TRUE(r.sounds().empty());
}

TEST(PickUpKeyTest, WalkingIntoAKeyCountsItOnce) {
  TestWorld w;
  SceneObject& holder = w.object("Holder");
  auto& count = holder.addComponent<CountKey>();
  SceneObject& player = w.object("Player");
  player.setTag("Player");
  auto& body = player.addComponent<SphereCollider>();
  body.radius = 0.5f;
  body.isTrigger = true;
  auto& p = player.addComponent<PickUpKey>();
  p.scriptHolder = &holder;
  p.pickup = &test::soundClip(w, "keySound");
  SceneObject& key = w.object("Key");
  key.setTag("key");
  key.setPosition({5, 0, 0});
  key.addComponent<BoxCollider>().size = {0.2f, 0.2f, 0.2f};
  SceneObject& coin = w.object("Coin");
  coin.setTag("propp");
  coin.setPosition({-5, 0, 0});
  coin.addComponent<BoxCollider>().size = {0.2f, 0.2f, 0.2f};
  w.step();
  // The wrongly tagged object is visited first, while the count is still 0, so touching it must
  // neither count nor remove it.
  test::walkTo(w, player, {-5, 0, 0});
  EXPECT_EQ(count.keys, 0);
  EXPECT_NE(w.engine().findAny("Coin"), nullptr);
  test::walkTo(w, player, {5, 0, 0});
  EXPECT_EQ(count.keys, 1);
  EXPECT_EQ(w.engine().findAny("Key"), nullptr);
  ASSERT_EQ(test::soundCount(w, "keySound"), 1);
  EXPECT_EQ(test::started(w).back().position, Vec3(5, 0, 0));
}

TEST(OpenLockerTest, ACabinetOpensAgainAndAgainWithinThreeUnits) {
  TestWorld w;
  test::mainCamera(w);
  auto& locker = w.object("Locker").addComponent<OpenLocker>();
  locker.Cabinetljud = &test::soundClip(w, "cabinet");
  SceneObject& cabinet = test::tappable(w, "Cabinet", "cabinet", 2.5f);
  Animation& anim = test::playerWith(w, cabinet, {"OpenDoorV"}, 0.1f);
  for (int i = 1; i <= 2; ++i) {
    test::tapAhead(w);
    EXPECT_TRUE(anim.isPlaying("OpenDoorV"));
    EXPECT_EQ(test::soundCount(w, "cabinet"), i);
    EXPECT_EQ(cabinet.tag(), "cabinet");
    // Waits longer than the 0.1 given for the clip, so the second round sees the animation started
    // anew.
    w.stepSeconds(0.2);
  }
  // Beyond three units the tap does nothing, so the sound count stays at 2.
  cabinet.setPosition({0, 0, 3.3f});
  test::tapAhead(w);
  EXPECT_EQ(test::soundCount(w, "cabinet"), 2);
}

}  // namespace
}  // namespace hm
