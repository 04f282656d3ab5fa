// The scream trigger: which entering tag plays which scream and removes which figure.
#include <gtest/gtest.h>

#include "audio/scream_sound.h"
#include "platform/physics/colliders.h"
#include "sound_kit.h"

namespace hm {
namespace {

using test::TestWorld;

TEST(ScreamSoundTest, ScreamTriggerPlaysAndRemovesTheFigureOfTheTagThatEntered) {
  TestWorld w;
  SceneObject& holder = test::holderObject(w, "ScreamVolume", nullptr, {1, 0, 1});
  auto& scream = w.add<ScreamSound>(holder);
  scream.femaleLjud = &test::makeClip(w, "Woman");
  scream.catLjud = &test::makeClip(w, "Cat");
  SceneObject& woman = w.object("Woman");
  SceneObject& cat = w.object("CatFigure");
  scream.female = &woman;
  scream.cat = &cat;

  auto enter = [&](const char* tag) {
    SceneObject& o = w.object(std::string("Visitor ") + tag);
    o.setTag(tag);
    scream.onTriggerEnter(w.add<BoxCollider>(o));
    w.step();
  };
  enter("Player");
  EXPECT_TRUE(test::started(w).empty());
  EXPECT_EQ(w.engine().findAny("Woman"), &woman);

  enter("femaletrigger");
  EXPECT_EQ(test::audio(w).startedCount("Woman"), 1);
  EXPECT_EQ(w.engine().findAny("Woman"), nullptr);
  EXPECT_NE(w.engine().findAny("CatFigure"), nullptr);

  enter("cattrigger");
  EXPECT_EQ(test::audio(w).startedCount("Cat"), 1);
  EXPECT_EQ(w.engine().findAny("CatFigure"), nullptr);

  // Entered again: the scream sounds again, and the figure being gone is no error.
  w.log().clearCaptured();
  enter("femaletrigger");
  EXPECT_EQ(test::audio(w).startedCount("Woman"), 2);
  EXPECT_EQ(test::lineWith(w, "error"), "");
}

}  // namespace
}  // namespace hm
