// The automatic player reads door tags as the door table and the tap do: what a tap
// opens is what the tap has a clip for, and the hunter's route doors are no doors to
// open for it.
#include <gtest/gtest.h>

#include "autoplay/door_tags.h"
#include "platform/anim/animation_clip.h"
#include "platform/anim/animation_player.h"
#include "support/harness.h"
#include "world/door_family.h"
#include "world/open_door.h"

namespace hm {
namespace {

using namespace autoplay;

TEST(AutoplayDoorTags, EveryKindIsClosedOpenLockedOrMovingAsTheTableAndTheTapSay) {
  for (const DoorRow& row : doorRows()) {
    SCOPED_TRACE(row.type().name);
    const bool tapped = tapMoves(row.kind);
    EXPECT_EQ(opensOnTap(row.closedTag), tapped);
    EXPECT_EQ(isOpenTag(row.openTag), tapped);
    EXPECT_FALSE(opensOnTap(row.openTag));
    EXPECT_FALSE(isOpenTag(row.closedTag));
    EXPECT_FALSE(isLockedTag(row.closedTag) || isLockedTag(row.openTag) || needsKey(row.closedTag));
    EXPECT_FALSE(opensOnTap(row.busyTag) || isOpenTag(row.busyTag));
    if (row.lockedTag) {
      EXPECT_TRUE(opensOnTap(row.lockedTag));
      EXPECT_TRUE(isLockedTag(row.lockedTag));
      EXPECT_TRUE(needsKey(row.lockedTag));
      EXPECT_EQ(tapClip(row.lockedTag), row.openClip);
    }
    // What the player taps open or shut, the tap has a clip for.
    for (const char* tag : {row.closedTag, row.openTag}) {
      if (opensOnTap(tag) || isOpenTag(tag)) {
        EXPECT_NE(tapClip(tag), nullptr) << tag;
      }
    }

    // Moving: the busy tag while a clip runs, and only then.
    test::TestWorld w;
    SceneObject& door = w.object("Door");
    auto clip = std::make_unique<AnimationClip>();
    clip->setName(row.openClip);
    clip->length = 1;
    auto& anim = door.addComponent<Animation>();
    anim.playAutomatically = false;
    anim.addClip(*static_cast<AnimationClip*>(
        w.engine().assets().adopt(AnimationClip::kAssetKind, "test:door", std::move(clip))));
    door.setTag(row.busyTag);
    EXPECT_FALSE(isMoving(door));
    anim.play(row.openClip);
    EXPECT_TRUE(isMoving(door));
    door.setTag(row.closedTag);
    EXPECT_FALSE(isMoving(door));
  }
  // The locks outside the table.
  EXPECT_TRUE(opensOnTap("steeldoor"));
  EXPECT_TRUE(isLockedTag("steeldoorlocked"));
  EXPECT_FALSE(needsKey("steeldoorlocked"));
  EXPECT_FALSE(opensOnTap("steeldoorlocked") || opensOnTap("benchlock") || opensOnTap("garderob"));
}

}  // namespace
}  // namespace hm
