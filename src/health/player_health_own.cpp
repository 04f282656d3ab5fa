/*
 * Drains the player's health while a ghost attacks, shows it on a slider and a blood overlay, and
 * plays out his death. DecreaseHealth lowers health and tempHealth together and raises
 * playerDamage; IncreaseHealth lowers that flag, after which update refills tempHealth, and so
 * clears the overlay, without giving health back. When health runs out, die takes the controls
 * away and two chained sequences lead through the black screen to the main menu.
 */
#include "health/player_health_own.h"

#include "ads/play_ads.h"
#include "audio/play_music.h"
#include "health/face_turn.h"
#include "platform/ads/advertising_agent.h"
#include "platform/anim/animation_player.h"
#include "platform/core/engine.h"
#include "platform/ui/graphic.h"
#include "platform/ui/slider.h"
#include "player/fps_controller.h"
#include "shell/lookup.h"

namespace hm {

void PlayerHealthOwn::start() {
  startingHealth = 100;
  decayModifier = healthDecayRate != 0 ? 100 / healthDecayRate : 0;
  healthSlider->setValue(100);
  bloodScreenHollowmay->color.a = 0;
}

// The overlay refills at the last drain rate while the ghost is not draining.
void PlayerHealthOwn::update() {
  if (playerDamage || tempHealth >= 100) return;
  tempHealth += healthDecayRate * time().deltaTime();
  showOverlay();
}

// A tempHealth of 75 gives an alpha of 1 - 75 / 100 = 0.25. startingHealth must not be 0, which
// start ensures by setting it to 100.
void PlayerHealthOwn::showOverlay() { bloodScreenHollowmay->color.a = 1 - tempHealth / startingHealth; }

// Each call drains one frame's share, so the caller repeats it: a rate of 10 and a frame of 0.02 s
// cost 0.2. Once dead is set, further calls cannot start a second death.
Sequence PlayerHealthOwn::DecreaseHealth() {
  playerDamage = true;
  Animation& attack = componentOn<Animation>(hollowmayAnim, *this, "hollowmayAnim");
  attack.play("Attack");
  attack.setSpeed("Attack", 0.5f);
  const float step = healthDecayRate * time().deltaTime();
  health -= step;
  tempHealth -= step;
  componentOn<PlayMusic>(screenSoundHolder, *this, "screenSoundHolder").fadeUp();
  healthSlider->setValue(health);
  showOverlay();
  if (health > 0 || dead) co_return;
  die();
  co_await wait(0.5);
  // Started on this component, so it goes on when the ghost that drained is hidden.
  startSequence(deathSequence());
}

void PlayerHealthOwn::die() {
  health = 0;
  dead = true;
  componentOn<FPSControllerNEW>(stopMovement, *this, "stopMovement").playerDead = true;
  touchArea->setActive(false);
  joystick->setActive(false);
  optionButton->setActive(false);
  Animation& anim = componentOn<Animation>(playerDieAnim, *this, "playerDieAnim");
  // Set before playing, so the fall runs through once and does not loop.
  anim.setWrapMode("PlayerDie", WrapMode::Once);
  anim.play("PlayerDie");
}

// Adds no health: it marks the end of a drain and caps health at startingHealth, which a potion
// may have passed.
void PlayerHealthOwn::IncreaseHealth() {
  playerDamage = false;
  componentOn<PlayMusic>(screenSoundHolder, *this, "screenSoundHolder").fadeDown();
  healthSlider->setValue(health);
  if (health >= startingHealth) health = startingHealth;
}

// The freeze flag is raised here but not tested, so a call turns the player even while it is up.
void PlayerHealthOwn::faceGhost() {
  turnToFace(*this, object(), *playerHead, target->position(), speed);
  startSequence(raiseFreezeFlag(seeHollowmayFreeze));
}

// From the drain that kills to the main menu the waits add up to 0.5 + 1.8 + 5.5 + 7 = 14.8 s.
Sequence PlayerHealthOwn::deathSequence() {
  co_await wait(1.8);
  stopGhost->setActive(false);
  hollowmayOverPlayer->setActive(true);
  componentOn<Animation>(hollowmayOverPlayerAnim, *this, "hollowmayOverPlayerAnim").setSpeed("Take 001", 0.6f);
  co_await wait(5.5);
  BlackScreen->setActive(true);
  componentOn<PlayMusic>(screenSoundHolder, *this, "screenSoundHolder").stopAudio();
  startSequence(blackScreenSequence());
}

Sequence PlayerHealthOwn::blackScreenSequence() {
  gameOver->setActive(true);
  advertising(engine()).loadInterstitial();
  co_await wait(7);
  advertising(engine()).loadInterstitial();
  componentOn<PlayAds>(gameController, *this, "gameController").toMainMenu();
}

// Moves the slider alone; health keeps its value, and the next DecreaseHealth or IncreaseHealth
// overwrites what is shown.
void PlayerHealthOwn::SetHealth(float value) { healthSlider->setValue(value); }

// False means health was already full and nothing was used. The slider follows at the next
// DecreaseHealth or IncreaseHealth.
bool PlayerHealthOwn::drinkPotion() {
  if (health >= 100) return false;
  health += kPotionHealth;
  return true;
}

// The DecreaseHealth operation goes through startDecreaseHealth, as the method itself returns a
// sequence.
void PlayerHealthOwn::describe(Describe<PlayerHealthOwn>& d) {
  using P = PlayerHealthOwn;
  d.field("health", &P::health)
      .field("startingHealth", &P::startingHealth)
      .field("healthDecayRate", &P::healthDecayRate)
      .field("tempHealth", &P::tempHealth)
      .field("healthSlider", &P::healthSlider)
      .field("bloodScreenHollowmay", &P::bloodScreenHollowmay)
      .field("playerDamage", &P::playerDamage)
      .field("dead", &P::dead)
      .field("seeHollowmayFreeze", &P::seeHollowmayFreeze)
      .field("target", &P::target)
      .field("playerHead", &P::playerHead)
      .field("speed", &P::speed)
      .field("hollowmayAnim", &P::hollowmayAnim)
      .field("screenSoundHolder", &P::screenSoundHolder)
      .field("stopMovement", &P::stopMovement)
      .field("touchArea", &P::touchArea)
      .field("joystick", &P::joystick)
      .field("optionButton", &P::optionButton)
      .field("playerDieAnim", &P::playerDieAnim)
      .field("stopGhost", &P::stopGhost)
      .field("hollowmayOverPlayer", &P::hollowmayOverPlayer)
      .field("hollowmayOverPlayerAnim", &P::hollowmayOverPlayerAnim)
      .field("BlackScreen", &P::BlackScreen)
      .field("gameOver", &P::gameOver)
      .field("gameController", &P::gameController)
      .field("audioStop", &P::audioStop).optional()  // declared, unused
      .field("soundEffects", &P::soundEffects).optional()  // declared, unused
      .field("healthDecayRateModifier", &P::healthDecayRateModifier)
      .field("decayModifier", &P::decayModifier)
      .op("DecreaseHealth", &P::startDecreaseHealth)
      .op("IncreaseHealth", &P::IncreaseHealth)
      .op("faceGhost", &P::faceGhost)
      .op("SetHealth", &P::SetHealth);
}

HM_COMPONENT(PlayerHealthOwn);

}  // namespace hm
