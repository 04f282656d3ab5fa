// Window events to the engine's raw input: the mouse as finger 0, real fingers in
// pixels with the origin at the bottom-left (high-DPI scaled), and keys held.
#include <gtest/gtest.h>
#include <SDL2/SDL.h>

#include <algorithm>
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

RawInput frame(const SdlInput& in) {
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

}  // namespace
}  // namespace hm::desktop
