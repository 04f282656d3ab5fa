#include "platform/scene/state_digest.h"

#include <gtest/gtest.h>

#include <functional>
#include "support/harness.h"

namespace hm {
namespace {

// A parent with a child and a second top-level object, changed by `change` before
// the digest is taken.
std::uint64_t digestAfter(const std::function<void(test::TestWorld&)>& change) {
  test::TestWorld w;
  SceneObject& house = w.object("House");
  house.setPosition({1, 2, 3});
  SceneObject& door = w.object("Door", &house);
  door.setLocalPosition({0.5f, 0, -0.25f});
  door.setTag("Door");
  w.object("Ghost").setPosition({-4, 0, 7.125f});
  w.step();
  change(w);
  return stateDigest(w.engine());
}

SceneObject& named(test::TestWorld& w, const char* name) { return *w.engine().findAny(name); }

void nudge(SceneObject& o, Vec3 by) { o.setPosition(o.position() + by); }

TEST(StateDigestTest, SameWorldSameDigestAndEachRecordedPropertyChangesIt) {
  const std::uint64_t base = digestAfter([](test::TestWorld&) {});
  EXPECT_EQ(digestAfter([](test::TestWorld&) {}), base);
  EXPECT_EQ(digestHex(base).size(), 16u);

  // Below half a millimetre the rounded position, and so the digest, stays.
  EXPECT_EQ(digestAfter([](test::TestWorld& w) { nudge(named(w, "Ghost"), {0.0004f, -0.0004f, 0.0003f}); }), base);

  const struct {
    const char* what;
    std::function<void(test::TestWorld&)> change;
  } changes[] = {
      {"x by 1 mm", [](test::TestWorld& w) { nudge(named(w, "Ghost"), {0.001f, 0, 0}); }},
      {"y by 1 mm", [](test::TestWorld& w) { nudge(named(w, "Ghost"), {0, 0.001f, 0}); }},
      {"z by -1 mm", [](test::TestWorld& w) { nudge(named(w, "Ghost"), {0, 0, -0.001f}); }},
      {"a child moved by its parent", [](test::TestWorld& w) { nudge(named(w, "House"), {0, 0, 0.002f}); }},
      {"a child's own move", [](test::TestWorld& w) { nudge(named(w, "Door"), {0.001f, 0, 0}); }},
      {"active flag", [](test::TestWorld& w) { named(w, "Door").setActive(false); }},
      {"tag", [](test::TestWorld& w) { named(w, "Ghost").setTag("Enemy"); }},
      {"name", [](test::TestWorld& w) { named(w, "Ghost").setName("Ghost2"); }},
      {"a new object", [](test::TestWorld& w) { w.object("Key"); }},
  };
  for (const auto& c : changes) EXPECT_NE(digestAfter(c.change), base) << c.what;
}

TEST(StateDigestTest, OrderIsTheWorldsNotTheAddressesAndKeptObjectsCount) {
  // Two worlds built in the same order digest alike, whatever their addresses; the
  // same objects made in another order do not.
  const auto build = [](bool swapped) {
    test::TestWorld w;
    const char* names[2] = {"A", "B"};
    if (swapped) std::swap(names[0], names[1]);
    for (const char* n : names) w.object(n).setPosition({n[0] == 'A' ? 1.0f : 2.0f, 0, 0});
    w.object("Carrier").keepAcrossLoads();
    w.step();
    return stateDigest(w.engine());
  };
  EXPECT_EQ(build(false), build(false));
  EXPECT_NE(build(false), build(true));

  // An object kept across a scene load still counts.
  const auto afterLoad = [](bool keep) {
    test::TestWorld w;
    SceneObject& carrier = w.object("Carrier");
    if (keep) carrier.keepAcrossLoads();
    EXPECT_TRUE(w.loadScene("Empty", R"({"objects": []})"));
    return stateDigest(w.engine());
  };
  EXPECT_NE(afterLoad(true), afterLoad(false));
}

}  // namespace
}  // namespace hm
