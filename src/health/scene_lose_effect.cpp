/*
 * Runs the lose screen as a state machine stepped once a frame. start() resolves the references,
 * hides the menu and enters the first state; update() then moves the static's texture, adds the
 * frame time to the timer and runs the current state's case. The timed states share that one
 * timer, so each change of state sets it back to zero. The order is fixed and ends in
 * WaitingForInput, where only the flicker and the timer go on.
 */
#include "health/scene_lose_effect.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/physics/collider.h"
#include "platform/render/mesh_renderer.h"

namespace hm {

namespace {

constexpr float kEnemyGoneZ = -10;
constexpr Vec3 kStaticBehindMenuScale{0.2f, 1, 0.15f};
constexpr float kStaticBehindMenuZ = 0.6f;

// How far a timed step has come, 0..1; a step of no length is over at once.
float progress(float timer, float length) { return length > 0 ? std::clamp(timer / length, 0.0f, 1.0f) : 1; }

// Fills an empty renderer reference from the object of that name.
void fill(const Component& self, Ref<MeshRenderer>& ref, const char* objectName, const char* warning) {
  // A reference set in the scene wins; the warning and the search by name run only for an empty
  // one.
  if (ref) return;
  self.log(warning);
  if (SceneObject* o = self.find(objectName)) ref = o->getComponent<MeshRenderer>();
}

// Colliders are switched together with the renderer, because disabling a renderer alone would
// leave an unseen button that can still be hit.
void showButton(MeshRenderer& button, bool on) {
  button.setEnabled(on);
  for (Collider* c : button.object().getComponents<Collider>()) c->setEnabled(on);
}

}  // namespace

void SceneLoseEffect::findMissing() {
  // Handled apart from fill() because this reference is to the object itself, not to a renderer on
  // it.
  if (!enemyObject) {
    log("No Enemy Object in the Inspector");
    enemyObject = find("golem");
  }
  fill(*this, staticObject, "StaticObject", "No Static Object in the Inspector");
  fill(*this, btnMainMenu, "BtnMainMenu", "No btnMainMenu in the Inspector");
  fill(*this, btnOptions, "BtnOptions", "No btnOptions in the Inspector");
  fill(*this, btnQuit, "BtnQuit", "No btnQuit in the Inspector");
  fill(*this, labelTitle, "Title", "No labelTitle in the Inspector");
}

void SceneLoseEffect::start() {
  // Has to come first: the lines below use staticObject and the button references without a check.
  findMissing();
  staticObject->color.a = 1;
  ShowMenuItems(false);
  // Overwrites whatever currState and timer the scene supplied, so the sequence begins at its
  // first step.
  currState = loseMenuState::EnemyAppear;
  timer = 0;
}

void SceneLoseEffect::next(loseMenuState state) {
  currState = state;
  timer = 0;
}

void SceneLoseEffect::update() {
  // Stands outside the switch so that the static flickers in every state.
  OffsetMainTexture();
  timer += time().deltaTime();
  switch (currState) {
    case loseMenuState::EnemyAppear: {
      Vec3 p = enemyObject->localPosition();
      // Scaling by the frame time keeps the slide independent of the frame rate; with the defaults
      // it covers about 1.5 * 1.5 = 2.25 units.
      p.z -= enemyAppearSpeed * time().deltaTime();
      enemyObject->setLocalPosition(p);
      if (timer > enemyAppearTime) next(loseMenuState::EnemyDisappear);
      break;
    }
    case loseMenuState::EnemyDisappear: {
      Vec3 p = enemyObject->localPosition();
      p.z = kEnemyGoneZ;
      enemyObject->setLocalPosition(p);
      next(loseMenuState::StaticGoRed);
      break;
    }
    case loseMenuState::StaticGoRed: {
      // Only green and blue fall while red is left alone, so the tint moves towards red: 1 s into
      // a 2 s turn both are 0.5.
      const float rest = 1 - progress(timer, staticGoRedTime);
      staticObject->color.g = rest;
      staticObject->color.b = rest;
      // Tested after the colour is written, so the last frame gets the full turn: at 2.01 s
      // progress() is clamped to 1 and rest is exactly 0.
      if (timer > staticGoRedTime) {
        timer = 0;
        SceneObject& overlay = staticObject->object();
        Vec3 p = overlay.localPosition();
        p.z = kStaticBehindMenuZ;
        overlay.setLocalPosition(p);
        overlay.setLocalScale(kStaticBehindMenuScale);
        ShowMenuItems(true);
        currState = loseMenuState::StaticFadeAway;
      }
      break;
    }
    // The menu is already visible during this fade; 0.5 s into 2 s the alpha is 0.75.
    case loseMenuState::StaticFadeAway:
      staticObject->color.a = 1 - progress(timer, staticFadeAwayTime);
      if (timer > staticFadeAwayTime) next(loseMenuState::WaitingForInput);
      break;
    // Neither state has a step of its own: start() replaces SceneLoaded, and update() has no way
    // out of WaitingForInput.
    case loseMenuState::WaitingForInput:
    case loseMenuState::SceneLoaded:
      break;
  }
}

void SceneLoseEffect::ShowMenuItems(bool theBool) {
  showButton(*btnMainMenu, theBool);
  showButton(*btnOptions, theBool);
  showButton(*btnQuit, theBool);
  labelTitle->setEnabled(theBool);
}

void SceneLoseEffect::OffsetMainTexture() {
  const float u = random().value();
  const float v = random().value();
  staticObject->textureOffset = {u, v};
}

// The table pairs each state with its text name, so a new state needs a row here as well as a case
// in update().
void SceneLoseEffect::describe(Describe<SceneLoseEffect>& d) {
  using S = SceneLoseEffect;
  d.field("enemyObject", &S::enemyObject).optional()  // each falls back on its object's name
      .field("staticObject", &S::staticObject).optional()
      .field("btnMainMenu", &S::btnMainMenu).optional()
      .field("btnOptions", &S::btnOptions).optional()
      .field("btnQuit", &S::btnQuit).optional()
      .field("labelTitle", &S::labelTitle).optional()
      .field("currState", &S::currState,
             {{"SceneLoaded", loseMenuState::SceneLoaded}, {"EnemyAppear", loseMenuState::EnemyAppear},
              {"EnemyDisappear", loseMenuState::EnemyDisappear}, {"StaticGoRed", loseMenuState::StaticGoRed},
              {"StaticFadeAway", loseMenuState::StaticFadeAway}, {"WaitingForInput", loseMenuState::WaitingForInput}})
      .field("timer", &S::timer)
      .field("enemyAppearTime", &S::enemyAppearTime)
      .field("enemyAppearSpeed", &S::enemyAppearSpeed)
      .field("staticGoRedTime", &S::staticGoRedTime)
      .field("staticFadeAwayTime", &S::staticFadeAwayTime)
      .op("ShowMenuItems", &S::ShowMenuItems)
      .op("OffsetMainTexture", &S::OffsetMainTexture);
}

HM_COMPONENT(SceneLoseEffect);

}  // namespace hm
