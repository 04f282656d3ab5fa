/*
 * Turns blows, drains and refills into two values, health and Tempohealth, and runs the player's
 * death once health is gone. Trigger contacts and the registered operations change the values;
 * update then caps them, holds the blood level at 100 while healthFull is set, and watches for
 * zero. At zero it starts deathSequence, which raises deadPlayer, calls collapse to take the
 * controls away and goes on through timed steps to gameController. start has to run before that,
 * since collapse uses the look control it fetches.
 */
#include "health/player_health.h"

#include <algorithm>

#include "audio/play_music.h"
#include "health/face_turn.h"
#include "platform/anim/animation_player.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/physics/collider.h"
#include "platform/scene/scene_check_registry.h"
#include "platform/ui/graphic.h"
#include "player/camera_follow.h"
#include "player/footsteps.h"
#include "player/fps_controller.h"
#include "shell/lookup.h"
#include "shell/vocabulary.h"

namespace hm {

namespace {
// Caps health and Tempohealth alike, whatever maxHealth says: a maxHealth of 150 is cut to 100 by
// the next update.
constexpr float kFullHealth = 100;
constexpr float kBleedTime = 0.2f;
constexpr float kSlowTimeScale = 0.7f;
}  // namespace

void PlayerHealth::start() {
  playerStop = find(vocab::object::mainCamera);
  playerStopscript = playerStop ? playerStop->getComponent<CameraFollowExample>() : nullptr;
  health = maxHealth;
  startingHealth = health;
  // The test avoids a division by zero; at the default rate of 10 the result is 100 / 10 = 10.
  decayModifier = healthDecayRateBlood != 0 ? kFullHealth / healthDecayRateBlood : 0;
}

void PlayerHealth::update() {
  if (hollowmayInActive) HealthIncreaseBlood();
  target = find(vocab::object::lookAt);
  if (fadeMusic) componentOn<PlayMusic>(screenSoundHolder, *this, "screenSoundHolder").fadeDown();
  // Reaching the cap sets healthFull, which stays set until a blow or a drain clears it. Both must
  // clear it, or the second branch would put Tempohealth back to 100 on the next frame.
  if (health >= kFullHealth) {
    healthFull = true;
    health = kFullHealth;
    Tempohealth = kFullHealth;
  } else if (healthFull) {
    Tempohealth = kFullHealth;
  }
  if (deadPlayer) return;
  // A blow can carry health past zero, as in 10 - 25 = -15, so the test is not for equality.
  if (health <= 0) startSequence(deathSequence());
}

void PlayerHealth::onTriggerEnter(Collider& other) {
  if (other.object().tag() != vocab::tag::monsterHand) return;
  playClipAtPoint(engine(), playerGethit.operator->(), object().position());
  HealthDecrease();
}

// Lowers health but leaves the blood level alone; at the default 25, four blows take 100 to 0.
void PlayerHealth::HealthDecrease() {
  healthFull = false;
  playerBleed = playerRiven = true;
  health -= differentHealtNumbers;
  startSequence(HealthIncrease());
}

Sequence PlayerHealth::HealthIncrease() {
  co_await wait(kBleedTime);
  playerBleed = playerRiven = false;
}

// Takes one frame's share, so the caller repeats it for as long as the drain lasts: at rate 10 and
// a frame of 0.02 s, health and Tempohealth each lose 0.2.
void PlayerHealth::HealthDecreaseBlood() {
  healthFull = false;
  Animation& attack = componentOn<Animation>(hollowmayAnim, *this, "hollowmayAnim");
  attack.play("Attack");
  attack.setSpeed("Attack", 0.5f);
  componentOn<PlayMusic>(screenSoundHolder, *this, "screenSoundHolder").fadeUp();
  const float step = healthDecayRateBlood * time().deltaTime();
  health -= step;
  Tempohealth -= step;
}

// Gives back blood level but no health, one frame's share per call: at rate 10, going from 60 to
// 100 takes 4 s of calls. With healthFull set it returns early and does not step the sound down
// either.
void PlayerHealth::HealthIncreaseBlood() {
  if (healthFull) return;
  Tempohealth += healthDecayRateBlood * time().deltaTime();
  componentOn<PlayMusic>(screenSoundHolder, *this, "screenSoundHolder").fadeDown();
  Tempohealth = std::min(Tempohealth, kFullHealth);
}

// Called every frame, it turns the player for about half a second, until the flag raised by the
// first call's sequence stops further turns. It needs the target that update looks up.
void PlayerHealth::faceGhost() {
  if (seeHollowmayFreeze || deadPlayer) return;
  turnToFace(*this, object(), *playerHead, target->position(), speed);
  startSequence(raiseFreezeFlag(seeHollowmayFreeze));
}

void PlayerHealth::endScene() {
  time().setTimeScale(0.1f);
  FadeToBlack();
}

// One call lowers the engine-wide volume by one frame's time, so a fade needs a call every frame;
// it stops at 0.
void PlayerHealth::FadeToBlack() {
  float& volume = engine().audio().volume;
  volume = std::max(0.0f, volume - time().deltaTime());
}

Sequence PlayerHealth::Fade(float /*startLevel*/, float /*endLevel*/, float /*duration*/) {
  // A rate of 0 or below would never end; the checker reports it and it waits nothing.
  if (fadeBlackSpeed <= 0) co_return;
  // At a rate of 2 and frames of 0.02 s, t grows by 0.04 a frame and reaches 1 after about 25
  // frames, or 0.5 s.
  for (float t = 0; t < 1; t += time().deltaTime() * fadeBlackSpeed) co_await nextFrame();
}

namespace {
// The player's footsteps: on the player object itself, or where his mover keeps them
// (the shipped player has them on his head).
Footsteps& footstepsOf(SceneObject& player, const FPSControllerNEW& mover, const Component& asker) {
  if (Footsteps* own = player.getComponent<Footsteps>()) return *own;
  return componentOn<Footsteps>(mover.footstepScriptHolder, asker, "stopWalk");
}
}  // namespace

// The player drops: no walking, no looking, no controls, and he no longer counts as
// "Player" for trigger volumes.
void PlayerHealth::collapse() {
  Animation& die = componentOn<Animation>(animationHolder, *this, "animationHolder");
  die.setSpeed("PlayerDie", 0.8f);
  die.play("PlayerDie");
  // Drops any negative remainder of the last blow, so that readers see exactly 0.
  health = 0;
  FPSControllerNEW& mover = componentOn<FPSControllerNEW>(stopWalk, *this, "stopWalk");
  footstepsOf(*stopWalk, mover, *this).stopwalk();
  // The mover itself stays enabled; zero speeds are what end the walking.
  mover.forwardSpeed = mover.backwardSpeed = mover.sidestepSpeed = 0;
  playerStopscript->setEnabled(false);
  joystickMovement->setActive(false);
  joystickRing->setActive(false);
  swipeMovement->setActive(false);
  OptionButton->setActive(false);
  stopWalk->setTag(vocab::tag::untagged);
  HealthIncreaseBlood();
}

// With fadeBlackSpeed at 1 and time running normally at the start, the steps take 2 s, then (2.9 +
// 1) / 0.7 = about 5.6 s on the clock, then 3 s.
Sequence PlayerHealth::deathSequence() {
  deadPlayer = true;  // first, so a fault below cannot start the sequence again
  collapse();
  co_await wait(2);
  time().setTimeScale(kSlowTimeScale);
  hollowmay->setActive(false);
  HollowmayOnFace->setActive(true);
  playerIsDead = true;
  co_await wait(2.9);
  co_await Fade(0, 1, 2);
  // Restored before the last wait, so those 3 s are not stretched by the slow motion.
  time().setTimeScale(1);
  co_await wait(3);
  gameController->setActive(true);
}

// The HealthIncrease operation is bound to startHealthIncrease, because HealthIncrease itself only
// returns a sequence that somebody has to start.
void PlayerHealth::describe(Describe<PlayerHealth>& d) {
  using P = PlayerHealth;
  d.field("health", &P::health)
      .field("maxHealth", &P::maxHealth)
      .field("differentHealtNumbers", &P::differentHealtNumbers)
      .field("Tempohealth", &P::Tempohealth)
      .field("healthDecayRateBlood", &P::healthDecayRateBlood)
      .field("healthFull", &P::healthFull)
      .field("playerBleed", &P::playerBleed)
      .field("playerRiven", &P::playerRiven)
      .field("deadPlayer", &P::deadPlayer)
      .field("playerIsDead", &P::playerIsDead)
      .field("seeHollowmayFreeze", &P::seeHollowmayFreeze)
      .field("hollowmayInActive", &P::hollowmayInActive)
      .field("hollowmayNotActive", &P::hollowmayNotActive)
      .field("fadeMusic", &P::fadeMusic)
      .field("target", &P::target).optional()  // looked up by name every frame
      .field("speed", &P::speed)
      .field("playerHead", &P::playerHead)
      .field("playerGethit", &P::playerGethit)
      .field("hollowmayAnim", &P::hollowmayAnim)
      .field("screenSoundHolder", &P::screenSoundHolder)
      .field("stopWalk", &P::stopWalk)
      .field("animationHolder", &P::animationHolder)
      .field("playerStop", &P::playerStop).optional()              // taken on the first frame
      .field("playerStopscript", &P::playerStopscript).optional()  // likewise
      .field("joystickMovement", &P::joystickMovement)
      .field("joystickRing", &P::joystickRing)
      .field("swipeMovement", &P::swipeMovement)
      .field("OptionButton", &P::OptionButton)
      .field("hollowmay", &P::hollowmay)
      .field("HollowmayOnFace", &P::HollowmayOnFace)
      .field("fadeBlackSpeed", &P::fadeBlackSpeed)
      .field("gameController", &P::gameController)
      .field("initialGreenLength", &P::initialGreenLength)
      .field("differentHealtNumbersHollowmay", &P::differentHealtNumbersHollowmay)
      .field("BloodScreen", &P::BloodScreen).optional()  // declared, unused
      .field("seeHollowmayGhost", &P::seeHollowmayGhost)
      .field("limit", &P::limit)
      .field("healthDecayRateModifier", &P::healthDecayRateModifier)
      .field("decayModifier", &P::decayModifier)
      .field("startingHealth", &P::startingHealth)
      .field("height100", &P::height100)
      .field("blackScreen", &P::blackScreen).optional()  // declared, unused
      .field("fadeSpeed", &P::fadeSpeed)
      .field("tempBlock", &P::tempBlock)
      .field("hollowmayTrigger", &P::hollowmayTrigger).optional()    // declared, unused
      .field("wraithRenderer", &P::wraithRenderer).optional()        // declared, unused
      .field("playerHeadParent", &P::playerHeadParent).optional()    // declared, unused
      .op("HealthDecrease", &P::HealthDecrease)
      .op("HealthIncrease", &P::startHealthIncrease)
      .op("HealthDecreaseBlood", &P::HealthDecreaseBlood)
      .op("HealthIncreaseBlood", &P::HealthIncreaseBlood)
      .op("faceGhost", &P::faceGhost)
      .op("endScene", &P::endScene)
      .op("FadeToBlack", &P::FadeToBlack);
}

HM_COMPONENT(PlayerHealth);
// Both objects are found by name: the camera once in start, the look-at point again in every
// update.
HM_SCENE_NEEDS(PlayerHealth, needObject(vocab::object::mainCamera), needObject(vocab::object::lookAt));

}  // namespace hm
