// Window events to the engine's raw input: the mouse as finger 0, real fingers in
// pixels with the origin at the bottom-left (high-DPI scaled), keys held, and presses
// shorter than a frame kept for the frame after them.
#include <gtest/gtest.h>
#include <SDL2/SDL.h>

#include <algorithm>
#include <string>
#include <vector>
#include "platform/desktop/sdl_input.h"

namespace hm::desktop {
namespace {

SDL_Event mouse(Uint32 type, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.which = which;
    e.motion.x = x, e.motion.y = y;
  } else {
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x, e.button.y = y;
  }
  return e;
}

SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x, e.tfinger.y = y;
  return e;
}

SDL_Event key(Uint32 type, SDL_Keycode k) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = k;
  return e;
}

RawInput frame(SdlInput& in) {
  RawInput raw;
  in.fill(raw);
  return raw;
}

TEST(SdlInputTest, MouseIsFingerZeroInDrawablePixelsFromTheBottom) {
  SdlInput in;
  in.setSizes(640, 360, 1280, 720);  // a 2x high-DPI screen
  in.handle(mouse(SDL_MOUSEMOTION, 10, 10));
  EXPECT_TRUE(frame(in).touches.empty()) << "hovering is not a touch";
  in.handle(mouse(SDL_MOUSEBUTTONDOWN, 100, 60));
  RawInput r = frame(in);
  ASSERT_EQ(r.touches.size(), 1u);
  EXPECT_EQ(r.touches[0].fingerId, 0);
  EXPECT_EQ(r.touches[0].position, Vec2(200, 600));
  in.handle(mouse(SDL_MOUSEMOTION, 110, 70));
  in.handle(mouse(SDL_MOUSEMOTION, 300, 300, SDL_TOUCH_MOUSEID));  // a touch's echo
  EXPECT_EQ(frame(in).touches.at(0).position, Vec2(220, 580));
  in.handle(mouse(SDL_MOUSEBUTTONUP, 110, 70));
  EXPECT_TRUE(frame(in).touches.empty());
}

TEST(SdlInputTest, SeveralFingersAtOnceWithSmallIdsReusedAfterLifting) {
  SdlInput in;
  in.setSizes(1280, 720, 1280, 720);
  in.handle(finger(SDL_FINGERDOWN, 77, 0.25f, 0.5f));
  in.handle(finger(SDL_FINGERDOWN, 99, 0.75f, 0.1f));
  RawInput r = frame(in);
  ASSERT_EQ(r.touches.size(), 2u);
  EXPECT_EQ(r.touches[0].fingerId, 0);
  EXPECT_EQ(r.touches[0].position, Vec2(320, 360));
  EXPECT_EQ(r.touches[1].fingerId, 1);
  EXPECT_EQ(r.touches[1].position, Vec2(960, 648));

  in.handle(finger(SDL_FINGERMOTION, 99, 0.5f, 0.5f));
  in.handle(finger(SDL_FINGERUP, 77, 0.25f, 0.5f));
  r = frame(in);
  ASSERT_EQ(r.touches.size(), 1u);
  EXPECT_EQ(r.touches[0].fingerId, 1);
  EXPECT_EQ(r.touches[0].position, Vec2(640, 360));

  in.handle(mouse(SDL_MOUSEBUTTONDOWN, 0, 0));  // the mouse takes the free finger 0
  in.handle(finger(SDL_FINGERDOWN, 5, 0, 0));   // and a new finger the next free one
  r = frame(in);
  ASSERT_EQ(r.touches.size(), 3u);
  EXPECT_EQ(r.touches[0].fingerId, 0);
  EXPECT_EQ(r.touches[2].fingerId, 2);
  in.releaseAll();
  EXPECT_TRUE(frame(in).touches.empty()) << "focus lost lets every finger go";
}

TEST(SdlInputTest, KeysMapToGameKeysAndAreHeldUntilReleased) {
  struct Case {
    SDL_Keycode sdl;
    Key key;
  };
  for (Case c : {Case{SDLK_ESCAPE, Key::Escape}, Case{SDLK_AC_BACK, Key::Escape}, Case{SDLK_w, Key::W},
                 Case{SDLK_z, Key::Z}, Case{SDLK_0, Key::Num0}, Case{SDLK_9, Key::Num9}, Case{SDLK_F3, Key::F3},
                 Case{SDLK_F12, Key::F12}, Case{SDLK_LSHIFT, Key::LeftShift}, Case{SDLK_UP, Key::Up},
                 Case{SDLK_RETURN, Key::Return}, Case{SDLK_SPACE, Key::Space}}) {
    Key k;
    ASSERT_TRUE(keyFromSdl(c.sdl, k)) << SDL_GetKeyName(c.sdl);
    EXPECT_EQ(k, c.key) << SDL_GetKeyName(c.sdl);
  }
  Key k;
  EXPECT_FALSE(keyFromSdl(SDLK_CAPSLOCK, k));

  SdlInput in;
  in.handle(key(SDL_KEYDOWN, SDLK_w));
  in.handle(key(SDL_KEYDOWN, SDLK_ESCAPE));
  in.handle(key(SDL_KEYDOWN, SDLK_w));  // auto-repeat
  RawInput r = frame(in);
  ASSERT_EQ(r.keysHeld.size(), 2u);
  EXPECT_NE(std::find(r.keysHeld.begin(), r.keysHeld.end(), Key::Escape), r.keysHeld.end());
  in.handle(key(SDL_KEYUP, SDLK_w));
  r = frame(in);
  ASSERT_EQ(r.keysHeld.size(), 1u);
  EXPECT_EQ(r.keysHeld[0], Key::Escape);
  in.releaseAll();
  EXPECT_TRUE(frame(in).keysHeld.empty());
}

// What the components see of a few frames: each touch as "<id>:<phase>", each key
// edge as "+key" or "-key", frames separated by " | ".
std::string phasesOf(SdlInput& in, Input& input, int frames) {
  static const char* kPhase[] = {"began", "moved", "stationary", "ended", "canceled"};
  std::string out;
  for (int f = 0; f < frames; ++f) {
    input.beginFrame(frame(in), 1.0f / 60);
    if (f) out += " | ";
    std::string line;
    for (const Touch& t : input.touches())
      line += (line.empty() ? "" : " ") + std::to_string(t.fingerId) + ":" + kPhase[static_cast<int>(t.phase)];
    for (Key k : {Key::Escape, Key::W}) {
      if (input.keyDown(k)) line += (line.empty() ? "+" : " +") + std::string(keyName(k));
      if (input.keyUp(k)) line += (line.empty() ? "-" : " -") + std::string(keyName(k));
    }
    out += line;
  }
  return out;
}

// A press and its release between two frames (a quick tap, a click, the back key)
// reach the game once: down in the next frame, up in the one after.
TEST(SdlInputTest, PressesShorterThanAFrameAreDownForOneFrameThenUp) {
  struct Case {
    const char* name;
    std::vector<SDL_Event> events;  // all between two frames
    const char* phases;             // over three frames
  };
  const std::vector<Case> cases = {
      {"a click", {mouse(SDL_MOUSEBUTTONDOWN, 100, 60), mouse(SDL_MOUSEBUTTONUP, 100, 60)}, "0:began | 0:ended | "},
      {"a touch tap", {finger(SDL_FINGERDOWN, 42, 0.5f, 0.5f), finger(SDL_FINGERUP, 42, 0.5f, 0.5f)},
       "0:began | 0:ended | "},
      {"two fingers tapping",
       {finger(SDL_FINGERDOWN, 1, 0.1f, 0.1f), finger(SDL_FINGERDOWN, 2, 0.9f, 0.9f), finger(SDL_FINGERUP, 1, 0.1f, 0.1f),
        finger(SDL_FINGERUP, 2, 0.9f, 0.9f)},
       "0:began 1:began | 0:ended 1:ended | "},
      {"a double click", 
       {mouse(SDL_MOUSEBUTTONDOWN, 5, 5), mouse(SDL_MOUSEBUTTONUP, 5, 5), mouse(SDL_MOUSEBUTTONDOWN, 5, 5),
        mouse(SDL_MOUSEBUTTONUP, 5, 5)},
       "0:began | 0:ended | 0:began"},
      {"the back key", {key(SDL_KEYDOWN, SDLK_ESCAPE), key(SDL_KEYUP, SDLK_ESCAPE)}, "+escape | -escape | "},
      {"the back key twice",
       {key(SDL_KEYDOWN, SDLK_AC_BACK), key(SDL_KEYUP, SDLK_AC_BACK), key(SDL_KEYDOWN, SDLK_AC_BACK),
        key(SDL_KEYUP, SDLK_AC_BACK)},
       "+escape | -escape | +escape"},
  };
  for (const Case& c : cases) {
    SdlInput in;
    in.setSizes(640, 360, 640, 360);
    Input input;
    for (const SDL_Event& e : c.events) in.handle(e);
    EXPECT_EQ(phasesOf(in, input, 3), c.phases) << c.name;
  }
}

// A held finger lifted and put down again between two frames is seen lifted, then
// down again; a finger held through the frames keeps its id meanwhile.
TEST(SdlInputTest, ALiftBetweenFramesIsSeenEvenWhenTheFingerComesRightBack) {
  SdlInput in;
  in.setSizes(640, 360, 640, 360);
  Input input;
  in.handle(finger(SDL_FINGERDOWN, 7, 0.2f, 0.2f));
  in.handle(finger(SDL_FINGERDOWN, 8, 0.8f, 0.8f));
  EXPECT_EQ(phasesOf(in, input, 1), "0:began 1:began");
  in.handle(finger(SDL_FINGERUP, 7, 0.2f, 0.2f));
  in.handle(finger(SDL_FINGERDOWN, 9, 0.3f, 0.3f));  // a new finger while 7's lift is reported
  in.handle(finger(SDL_FINGERMOTION, 8, 0.7f, 0.8f));
  EXPECT_EQ(phasesOf(in, input, 2), "1:moved 2:began 0:ended | 1:stationary 2:stationary");
  in.handle(key(SDL_KEYDOWN, SDLK_w));
  EXPECT_EQ(phasesOf(in, input, 1), "1:stationary 2:stationary +w");
  in.handle(key(SDL_KEYUP, SDLK_w));
  in.handle(key(SDL_KEYDOWN, SDLK_w));
  EXPECT_EQ(phasesOf(in, input, 2), "1:stationary 2:stationary -w | 1:stationary 2:stationary +w");
}

}  // namespace
}  // namespace hm::desktop
