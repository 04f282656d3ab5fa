// What the scene checker looks for in the health components, before a run could
// meet it (most of it only matters at the player's death, long after the checker's
// few seconds):
// - the hunter levels' health has a pause rate above 0 and blows that hurt, and its
//   holders carry what the blows, drains and death use;
// - a heartbeat that follows a player finds a health on him, and one that can be heard;
// - the lose screen's step times are not negative;
// - a no-thanks button can be touched and its player has the hunter levels' health.
#include <string>

#include "audio/play_music.h"
#include "health/heart_beat.h"
#include "health/last_chance.h"
#include "health/player_health.h"
#include "health/player_health_own.h"
#include "health/scene_lose_effect.h"
#include "platform/anim/animation_player.h"
#include "platform/audio/audio_source.h"
#include "platform/base/text.h"
#include "platform/core/engine.h"
#include "platform/scene/scene_check_registry.h"
#include "shell/scene_check_kit.h"
#include "platform/ui/graphic.h"
#include "player/footsteps.h"
#include "player/fps_controller.h"

namespace hm {

namespace {

using checks::carries;
using checks::forEach;
using checks::where;

std::string who(const Component& c) { return cat(c.typeName(), " on \"", c.object().path(), "\": "); }

void checkPlayerHealth(const PlayerHealth& h, const SceneReport& report) {
  if (!(h.fadeBlackSpeed > 0))
    report(cat(who(h), "fadeBlackSpeed is ", h.fadeBlackSpeed,
               "; the death sequence's pause needs a rate above 0 (it is left out)"));
  if (!(h.differentHealtNumbers > 0))
    report(cat(who(h), "differentHealtNumbers is ", h.differentHealtNumbers, "; a monster's blow would not hurt"));
  if (h.healthDecayRateBlood < 0)
    report(cat(who(h), "healthDecayRateBlood is ", h.healthDecayRateBlood, "; drains would heal and refills bleed"));
  carries<FPSControllerNEW>(h, h.stopWalk, "stopWalk", report);
  const FPSControllerNEW* mover = h.stopWalk ? h.stopWalk->getComponent<FPSControllerNEW>() : nullptr;
  if (!mover || !mover->footstepScriptHolder || h.stopWalk->getComponent<Footsteps>())
    carries<Footsteps>(h, h.stopWalk, "stopWalk", report);
  else
    carries<Footsteps>(h, mover->footstepScriptHolder, "stopWalk's footstepScriptHolder", report);
  carries<PlayMusic>(h, h.screenSoundHolder, "screenSoundHolder", report);
  checks::hasClip(h, h.animationHolder.get(), "animationHolder", "PlayerDie", report);
  checks::hasClip(h, h.hollowmayAnim.get(), "hollowmayAnim", "Attack", report);
}

void checkHeartBeat(const HeartBeat& b, const SceneReport& report) {
  if (!b.object().getComponent<AudioSource>()) report(cat(who(b), "no AudioSource beside it to quicken"));
  if (b.pitch < HeartBeat::kMinPitch || b.pitch > HeartBeat::kMaxPitch)
    report(cat(who(b), "pitch ", b.pitch, " is outside ", HeartBeat::kMinPitch, "..", HeartBeat::kMaxPitch,
               " (it is clamped)"));
  if (b.player && !b.player->getComponent<PlayerHealthOwn>() && !b.player->getComponent<PlayerHealth>())
    report(cat(where(b, "player"), "names \"", b.player->path(), "\", which has neither PlayerHealthOwn nor PlayerHealth"));
}

void checkLoseEffect(const SceneLoseEffect& l, const SceneReport& report) {
  const struct {
    const char* name;
    float value;
  } times[] = {{"enemyAppearTime", l.enemyAppearTime},
               {"staticGoRedTime", l.staticGoRedTime},
               {"staticFadeAwayTime", l.staticFadeAwayTime}};
  for (const auto& t : times)
    if (!(t.value >= 0)) report(cat(who(l), t.name, " is ", t.value, "; a step cannot last less than nothing"));
}

bool touchable(const SceneObject& o) {
  for (const Graphic* g : o.getComponentsInChildren<Graphic>(true))
    if (g->raycastTarget) return true;
  return false;
}

void checkNoThanks(const PressNoThanksButton& b, const SceneReport& report) {
  if (!touchable(b.object())) report(cat(who(b), "no graphic that takes touches, so it cannot be pressed"));
  carries<PlayerHealth>(b, b.player, "player", report);
}

void checkHealth(Engine& e, const SceneReport& report) {
  forEach<PlayerHealth>(e, [&](const PlayerHealth& h) { checkPlayerHealth(h, report); });
  forEach<HeartBeat>(e, [&](const HeartBeat& b) { checkHeartBeat(b, report); });
  forEach<SceneLoseEffect>(e, [&](const SceneLoseEffect& l) { checkLoseEffect(l, report); });
  forEach<PressNoThanksButton>(e, [&](const PressNoThanksButton& b) { checkNoThanks(b, report); });
}

}  // namespace

HM_SCENE_CHECK("health", checkHealth);

}  // namespace hm
