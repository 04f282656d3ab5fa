// Touches for the two on-screen controls in the shipped ghost room: a wanted walk
// direction and turn become fingers on the movement joystick and the look control
// (never anything else), and with them the player walks to a point and turns to a
// heading and pitch. The ghost is taken out so that only the controls move him.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/joystick.h"
#include "player/camera_follow.h"
#include "player/new_joystick.h"
#include "autoplay/angles.h"
#include "autoplay/fingers.h"
#include "autoplay/pilot.h"
#include "autoplay/rig.h"
#include "autoplay/ui_taps.h"
#include "autoplay/autoplay_support.h"

namespace hm {
namespace {

using namespace autoplay;
using test::TestWorld;

struct GhostRoom {
  TestWorld w;
  Rig rig;
  Fingers fingers;

  explicit GhostRoom(int width = 1280, int height = 720) : w(test::shippedContent(width, height)) {
    EXPECT_EQ(w.loadListed("GhostRoom"), "");
    w.engine().findAny("Hollowmay")->setActive(false);
    w.step(2);
    rig = findRig(w.engine());
  }

  Pose pose() { return *poseOf(w.engine(), rig); }

  // One frame with the controls given; every finger that lands must land on one of
  // the two controls.
  void frame(const Controls& c) {
    fingers.beginFrame();
    steer(w.engine(), rig, c, fingers);
    RawInput raw = fingers.report();
    for (const RawTouch& t : raw.touches) {
      const auto& before = w.engine().input().touches();
      const bool landing = std::none_of(before.begin(), before.end(), [&](const Touch& b) {
        return b.fingerId == t.fingerId && b.phase != TouchPhase::Ended && b.phase != TouchPhase::Canceled;
      });
      if (!landing) continue;
      const SceneObject* on = pressHandlerOf(uiTargetAt(w.engine(), t.position));
      EXPECT_TRUE(on == &rig.moveStick->object() || on == &rig.lookStick->object()) << t.fingerId;
    }
    w.engine().setRawInput(raw);
    w.engine().frame(test::kFrame);
  }
};

TEST(AutoplayPilot, FindsTheRigOfTheGhostRoom) {
  GhostRoom room;
  ASSERT_TRUE(room.rig.valid());
  ASSERT_NE(room.rig.moveStick, nullptr);
  ASSERT_NE(room.rig.lookStick, nullptr);
  EXPECT_EQ(room.rig.moveStick->object().name(), "MoveStick");
  EXPECT_EQ(room.rig.lookStick->object().name(), "LookStick");
  // Sensitivity 150 at 60 frames a second: 12.5 degrees a frame at full deflection.
  EXPECT_NEAR(turnPerFrame(room.w.engine(), room.rig), 12.5f, 0.01f);
}

TEST(AutoplayPilot, HoldPointsGiveTheWantedReadings) {
  GhostRoom room;
  const Vec2 dirs[] = {{0, 1}, {0, -0.5f}, {0.6f, 0.2f}, {-0.3f, 0.9f}};
  for (Vec2 d : dirs) {
    room.fingers.liftAll();
    room.frame({});
    room.frame({});  // fingers land
    Controls c;
    c.move = d;
    room.frame(c);
    room.frame(c);
    const Vec2 got = room.rig.moveStick->inputDir;
    EXPECT_NEAR(got.x, d.x, 0.02f) << d.x << "," << d.y;
    EXPECT_NEAR(got.y, d.y, 0.02f) << d.x << "," << d.y;
  }
}

struct TurnCase {
  float heading, pitch;
};

void PrintTo(const TurnCase& c, std::ostream* os) { *os << "heading " << c.heading << " pitch " << c.pitch; }

// "heading90_pitchMinus30": whole degrees, the sign spelt out.
std::string turnName(const ::testing::TestParamInfo<TurnCase>& info) {
  auto degrees = [](float a) {
    const long whole = std::lround(a);
    return (whole < 0 ? "Minus" : "") + std::to_string(std::labs(whole));
  };
  return "heading" + degrees(info.param.heading) + "_pitch" + degrees(info.param.pitch);
}

class AutoplayTurn : public ::testing::TestWithParam<TurnCase> {};

TEST_P(AutoplayTurn, TurnsToAHeadingAndPitch) {
  GhostRoom room;
  const TurnCase tc = GetParam();
  for (int f = 0; f < 120; ++f) {
    Pose p = room.pose();
    Controls c;
    c.yaw = std::clamp(deltaAngle(p.heading, tc.heading), -p.turnPerFrame, p.turnPerFrame);
    c.pitch = std::clamp(tc.pitch - p.pitch, -p.turnPerFrame, p.turnPerFrame);
    room.frame(c);
  }
  const Pose p = room.pose();
  EXPECT_NEAR(deltaAngle(p.heading, tc.heading), 0, 0.5f);
  EXPECT_NEAR(p.pitch, tc.pitch, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Look, AutoplayTurn,
                         ::testing::Values(TurnCase{90, 0}, TurnCase{-135, 20}, TurnCase{179, -30}, TurnCase{10, -5}),
                         turnName);

TEST(AutoplayPilot, WalksToAPointFacingOrNot) {
  // Facing the way (forward speed), then facing off to the side of it.
  for (float facingOff : {0.0f, 70.0f}) {
    GhostRoom room;
    const Vec3 target{6, 0, 4};
    bool arrived = false;
    for (int f = 0; f < 60 * 15 && !arrived; ++f) {
      Pose p = room.pose();
      const Vec3 to = flat(target - p.position);
      Controls c;
      if (length(to) < 0.2f) {
        arrived = true;
        break;
      }
      const Vec3 dir = normalizedOrZero(to);
      c.yaw = std::clamp(deltaAngle(p.heading, headingOf(dir) + facingOff), -p.turnPerFrame, p.turnPerFrame);
      const float rel = deltaAngle(p.heading, headingOf(dir)) * kDeg2Rad;
      c.move = Vec2(std::sin(rel), std::cos(rel)) * std::min(1.0f, length(to));
      room.frame(c);
    }
    EXPECT_TRUE(arrived) << "facing off " << facingOff << " at " << room.pose().position.x << ","
                         << room.pose().position.z;
  }
}

TEST(AutoplayPilot, LetsGoOfAHiddenControl) {
  GhostRoom room;
  room.frame({});
  room.frame({});
  EXPECT_TRUE(room.fingers.isDown(kMoveFinger));
  EXPECT_TRUE(room.fingers.isDown(kLookFinger));
  room.w.engine().findAny("MoveStick")->setActive(false);
  room.frame({});
  EXPECT_FALSE(room.fingers.isDown(kMoveFinger));
  EXPECT_TRUE(room.fingers.isDown(kLookFinger));
}

}  // namespace
}  // namespace hm
