/*
 * Runs the table-driven trigger scares: each kind has a row giving the tag that fires it, its
 * effect, an optional first-frame sequence and its clean-up. An entry that passes the tag test
 * either starts the row's timed sequence or runs its immediate effect and then the clean-up.
 * Effects are free functions that cast the scare back to its concrete type to reach its
 * references. Two components are reached by registered name, with a SceneError when the name does
 * not fit. The scene checker reads the same rows, so an effect and its row's needs have to change
 * together.
 */
#include "scares/trigger_scares.h"

#include <string>
#include <string_view>

#include "audio/effect_banks.h"
#include "platform/anim/animation_player.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/errors.h"
#include "platform/physics/collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/texture.h"
#include "platform/scene/scene_check_registry.h"
#include "scares/sound_scares.h"
#include "shell/lookup.h"
#include "shell/vocabulary.h"

namespace hm {

namespace {

using K = ScareKind;
using C = ScareCleanup;
using vocab::tag::player;

// The two components that scares reach in other parts of the game, by their
// registered names: the scares only call them, so they need not be built with them.
constexpr const char* kIntroCamera = "StartCameraAnimation";
constexpr const char* kCrawlAttack = "HollowmayCrawlAttackEnd";

// The cast is unchecked, so a table row must pair an effect with the component type that effect
// casts to; a wrong pairing is undefined behaviour, not a reported error.
template <class T>
T& as(TriggerScare& s) {
  return static_cast<T&>(s);
}

// Goes straight through the reference: unlike `remove`, it has no branch that passes over an
// object already gone.
void show(const Ref<SceneObject>& o) { o->setActive(true); }
void hide(const Ref<SceneObject>& o) { o->setActive(false); }

// Something a scare (or another one) has removed already is passed over; a
// reference never set is a scene error.
void remove(TriggerScare& s, const Ref<SceneObject>& o) {
  // A reference that was set but has no live target, or whose target is already marked destroyed,
  // returns here. One never set has no raw value, skips the test and reaches `*o`, where the error
  // arises.
  if (o.raw() && (!o.live() || o->destroyed())) return;
  s.engine().destroy(*o);
}

void removeSelf(TriggerScare& s) { s.engine().destroy(s.object()); }

Animation& animationOn(TriggerScare& s, const Ref<SceneObject>& holder, const char* field) {
  return componentOn<Animation>(holder, s, field);
}

void play(TriggerScare& s, const Ref<SceneObject>& holder, const char* field, const char* clip) {
  animationOn(s, holder, field).play(clip);
}

// The baby's jumps run at 0.4 of their speed.
void jump(TriggerScare& s, const Ref<SceneObject>& baby, const char* clip) {
  // The field name can be fixed because all three callers pass their `babyInBed`.
  Animation& anim = animationOn(s, baby, "babyInBed");
  anim.setSpeed(clip, 0.4f);
  // DestroyBabyBed::update polls for these clips to start its countdown, so a jump clip renamed
  // here must be renamed in its kJumps too.
  anim.play(clip);
}

void setPicture(TriggerScare& s, const Ref<SceneObject>& holder, const char* field, const Ref<Texture>& picture) {
  componentOn<MeshRenderer>(holder, s, field).mainTexture = &*picture;
}

// Plays at the trigger's position rather than through an audio source on it; both callers have
// rows that remove the trigger in the same entry.
void oneShotHere(TriggerScare& s, const Ref<AudioClip>& clip) {
  playClipAtPoint(s.engine(), &*clip, s.object().position());
}

// Finds a component by its registered name, so its class need not be known here. Names are
// compared exactly, components already destroyed are skipped and the first match wins. With no
// match it throws instead of returning, so callers can use the reference without a test.
Component& namedOn(TriggerScare& s, const Ref<SceneObject>& holder, const char* field, std::string_view type) {
  for (const auto& c : holder->components())
    if (!c->destroyed() && c->typeName() == type) return *c;
  throw SceneError(s.typeName(), s.object().path(), field, "\"" + holder->path() + "\" has no " + std::string(type));
}

void callNamed(TriggerScare& s, const Ref<SceneObject>& holder, const char* field, std::string_view type,
               std::string_view op) {
  // A false result means that the component has no such operation. Throwing makes a misspelt name
  // show up instead of leaving the scare without effect.
  if (!namedOn(s, holder, field, type).callOperation(op))
    throw SceneError(s.typeName(), s.object().path(), field, std::string(type) + " has no operation " + std::string(op));
}

void raiseNamedFlag(TriggerScare& s, const Ref<SceneObject>& holder, const char* field, std::string_view type,
                    std::string_view flag) {
  Component& c = namedOn(s, holder, field, type);
  const FieldInfo* f = c.type().findField(flag);
  // The kind has to be checked before the cast below: the field's address is untyped, and writing
  // a bool over a field of another kind would corrupt it.
  if (!f || f->type->kind != FieldKind::Bool)
    throw SceneError(s.typeName(), s.object().path(), field, std::string(type) + " has no flag " + std::string(flag));
  *static_cast<bool*>(f->address(c)) = true;
}

// ---- the effects, in the order of ScareKind ----

void activateDust(TriggerScare& s) { show(as<TriggerActivateDust>(s).dustParticles); }

void activateDustAndText(TriggerScare& s) {
  auto& t = as<TriggerActivateDustAndText>(s);
  // This row's clean-up is Stays, so the flag is what keeps later entries from repeating the
  // scare.
  if (t.textshown) return;
  show(t.dustParticles);
  // Set after the dust is shown, so an entry that fails on the dust reference can still be
  // repeated.
  t.textshown = true;
  t.textIsShowing();
}

// Swaps one set of heads for the other. Heads2 or the second trigger may be gone already, which
// `remove` passes over; Heads1 has to exist.
void babyFloor(TriggerScare& s) {
  auto& t = as<TriggerBabyFloor>(s);
  remove(s, t.Heads2);
  remove(s, t.trigger2);
  show(t.Heads1);
}

void babyLook(TriggerScare& s) { show(as<TriggerBabyLook>(s).triggerParent); }

// The three bed triggers exclude one another: each starts its own jump and removes its two
// siblings, and its RemoveSelf row then takes the trigger itself away. After a forward jump, for
// example, neither the left nor the right trigger is left to start a second one.
void babyBedForward(TriggerScare& s) {
  auto& t = as<TriggerBabyBedForward>(s);
  jump(s, t.babyInBed, t.kClip);
  remove(s, t.triggerLeft);
  remove(s, t.triggerRight);
}

void babyBedLeft(TriggerScare& s) {
  auto& t = as<triggerBabyBedLeft>(s);
  jump(s, t.babyInBed, t.kClip);
  remove(s, t.triggerForward);
  remove(s, t.triggerRight);
}

void babyBedRight(TriggerScare& s) {
  auto& t = as<TriggerBabyBedRight>(s);
  jump(s, t.babyInBed, t.kClip);
  remove(s, t.triggerLeft);
  remove(s, t.triggerForward);
}

void babyHeadEnd(TriggerScare& s) {
  auto& t = as<TriggerBabyHeadEnd>(s);
  show(t.babyHead);
  // The component is reached by name, so the flag must be spelled exactly as that component
  // registers it; another spelling throws when the player walks in, not when the game is built.
  raiseNamedFlag(s, t.gameController, "gameController", kIntroCamera, "changTheCameraView");
}

void babyLaugh(TriggerScare& s) {
  // The laughter plays on the holder's audio source, so this trigger needs no source of its own.
  componentOn<StartLaughingBaby>(as<TriggerBabyLaugh>(s).soundHolder, s, "soundHolder").startLaugh();
}

void bokhylla(TriggerScare& s) { play(s, as<TriggerBokhylla>(s).bokhylla, "bokhylla", "BokhyllaFalls"); }

void bokhyllaFallerEnd(TriggerScare& s) {
  play(s, as<TriggerBokhyllaFallerEnd>(s).bokhyllaAnim, "bokhyllaAnim", "BokhyllaFalls2");
}

void crawlMan(TriggerScare& s) {
  auto& t = as<TriggerCrawlMan>(s);
  hide(t.stopHollowmay);
  show(t.crawlMan);
}

// The entry half of this scare: it calls `crawlEnd` by name, and the row's clean-up then removes
// the trigger. The other half, crawlHollowmayArmed, starts on the first frame without waiting for
// an entry.
void crawlHollowmay(TriggerScare& s) {
  callNamed(s, as<TriggerCrawlHollowmay>(s).EndCrawl, "EndCrawl", kCrawlAttack, "crawlEnd");
}

Sequence crawlHollowmayArmed(TriggerScare& s) {
  auto& t = as<TriggerCrawlHollowmay>(s);
  // This sets the clip's speed only; nothing in this sequence starts the clip.
  animationOn(s, t.crawlAnimation, "crawlAnimation").setSpeed(t.kClip, t.kCrawlSpeed);
  co_await wait(t.kArmedSeconds);
  show(t.stopHollowmay);
  // Reached when the armed time has run out: the trigger removes itself here because no entry, and
  // so no clean-up from the table, is involved.
  removeSelf(s);
}

// The row stays, so this can be entered again; `remove` then finds the target gone and does
// nothing.
void destroyer(TriggerScare& s) { remove(s, as<TriggerDestroyer>(s).trigger); }

void doorSlam(TriggerScare& s) {
  auto& t = as<TriggerDoorSlam>(s);
  componentOn<PlaySounds>(t.soundHolder, s, "soundHolder").slamDoor();
  play(s, t.animationHolder, "animationHolder", "DoorSlam");
}

void ghostManSit(TriggerScare& s) { show(as<TriggerGhostManSit>(s).ghostMan); }

void ghostScript(TriggerScare& s) {
  auto& t = as<TriggerGhostScript>(s);
  // The ghost takes its position from the spawn point but its rotation from the trigger, so
  // turning the trigger in the level turns the ghost.
  s.engine().instantiate(*t.ghostObject, t.spawnPoint->position(), s.object().rotation());
  oneShotHere(s, t.Ghostljud);
}

void head(TriggerScare& s) {
  auto& t = as<TriggerHead>(s);
  play(s, t.animationHolder, "animationHolder", "DoorClosed");
  oneShotHere(s, t.doorClosedLjud);
  // From here on, tag tests on the door answer to the new tag and no longer to its old one.
  t.door->setTag(TriggerHead::kDoorTag);
  show(t.momBed);
  setPicture(s, t.wenmoraFace, "wenmoraFace", t.texture);
}

void momHead(TriggerScare& s) {
  auto& t = as<triggerMomHead>(s);
  show(t.activateHead);
  play(s, t.animationHolder, "animationHolder", "HeadAnim2");
}

// This row and the next one stay in the scene, so every counting entry sets the figure's state
// again; repeating it changes nothing.
void hollowmayActive(TriggerScare& s) { show(as<TriggerHollowmayActive>(s).hollowmay); }
void hollowmayInActive(TriggerScare& s) { hide(as<TriggerHollowmayInActive>(s).hollowmay); }

// Once the head is gone (an earlier entry's sequence removed it) there is nothing
// left to play.
Sequence hollowmayHead(TriggerScare& s) {
  auto& t = as<TriggerHollowmayHead>(s);
  // The raw value tells a head that is gone from a reference never set: the first ends here, the
  // second goes on to `play`, which meets the scene error.
  if (t.animationHolder.raw() && !t.animationHolder.get()) co_return;
  play(s, t.animationHolder, "animationHolder", t.kClip);
  co_await wait(t.kHeadSeconds);
  // An entry during the wait starts a second sequence. Both arrive here, and the later one is
  // passed over by `remove`.
  remove(s, t.animationHolder);
}

void spiderMom(TriggerScare& s) { show(as<TriggerSpiderMom>(s).spiderMom); }

void startMonsters(TriggerScare& s) {
  auto& t = as<TriggerStartMonsters>(s);
  show(t.hollowmay);
  show(t.baby);
}

// The field has the same name as the one in TriggerBokhyllaFallerEnd, but the clip differs; the
// table row must repeat both strings as used here.
void tavlaFalls(TriggerScare& s) { play(s, as<TriggerTavlaFalls>(s).bokhyllaAnim, "bokhyllaAnim", "TavlaFlyger"); }

Sequence tvScreen(TriggerScare& s) {
  auto& t = as<TriggerTVscreen>(s);
  setPicture(s, t.screen, "screen", t.texture);
  componentOn<PlaySounds>(t.soundHolder, s, "soundHolder").tvScreen();
  co_await wait(t.kFaceSeconds);
  setPicture(s, t.screen, "screen", t.texture2);
  // Timed effects return from onTriggerEnter before the table's clean-up step, so the sequence has
  // to remove the trigger itself; the row says ByEffect for that reason.
  removeSelf(s);
}

// ---- the table ----

constexpr const char* kAnim = "Animation";
using N = ScareNeed;

// In the order of ScareKind.
constexpr ScareRow kScareRows[] = {
    // kind                  component                                   tag     effect              timed effect   on first frame        clean-up       holders and what they carry
    {K::ActivateDust,        &componentType<TriggerActivateDust>,        player, activateDust,       nullptr,       nullptr,              C::RemoveSelf, {}},
    {K::ActivateDustAndText, &componentType<TriggerActivateDustAndText>, player, activateDustAndText, nullptr,      nullptr,              C::Stays,      {}},
    {K::BabyFloor,           &componentType<TriggerBabyFloor>,           player, babyFloor,          nullptr,       nullptr,              C::RemoveSelf, {}},
    {K::BabyLook,            &componentType<TriggerBabyLook>,            player, babyLook,           nullptr,       nullptr,              C::RemoveSelf, {}},
    {K::BabyBedForward,      &componentType<TriggerBabyBedForward>,      player, babyBedForward,     nullptr,       nullptr,              C::RemoveSelf, {N{"babyInBed", kAnim, "Jumpforward"}}},
    {K::BabyBedLeft,         &componentType<triggerBabyBedLeft>,         player, babyBedLeft,        nullptr,       nullptr,              C::RemoveSelf, {N{"babyInBed", kAnim, "Jumpleft"}}},
    {K::BabyBedRight,        &componentType<TriggerBabyBedRight>,        player, babyBedRight,       nullptr,       nullptr,              C::RemoveSelf, {N{"babyInBed", kAnim, "Jumpright"}}},
    {K::BabyHeadEnd,         &componentType<TriggerBabyHeadEnd>,         player, babyHeadEnd,        nullptr,       nullptr,              C::RemoveSelf, {N{"gameController", kIntroCamera}}},
    {K::BabyLaugh,           &componentType<TriggerBabyLaugh>,           player, babyLaugh,          nullptr,       nullptr,              C::RemoveSelf, {N{"soundHolder", "StartLaughingBaby"}}},
    {K::Bokhylla,            &componentType<TriggerBokhylla>,            player, bokhylla,           nullptr,       nullptr,              C::RemoveSelf, {N{"bokhylla", kAnim, "BokhyllaFalls"}}},
    {K::BokhyllaFallerEnd,   &componentType<TriggerBokhyllaFallerEnd>,   player, bokhyllaFallerEnd,  nullptr,       nullptr,              C::RemoveSelf, {N{"bokhyllaAnim", kAnim, "BokhyllaFalls2"}}},
    {K::CrawlMan,            &componentType<TriggerCrawlMan>,            player, crawlMan,           nullptr,       nullptr,              C::RemoveSelf, {}},
    {K::CrawlHollowmay,      &componentType<TriggerCrawlHollowmay>,      player, crawlHollowmay,     nullptr,       crawlHollowmayArmed,  C::RemoveSelf, {N{"EndCrawl", kCrawlAttack}, N{"crawlAnimation", kAnim, "Crawling"}}},
    {K::Destroyer,           &componentType<TriggerDestroyer>,           player, destroyer,          nullptr,       nullptr,              C::Stays,      {}},
    {K::DoorSlam,            &componentType<TriggerDoorSlam>,            player, doorSlam,           nullptr,       nullptr,              C::RemoveSelf, {N{"soundHolder", "PlaySounds"}, N{"animationHolder", kAnim, "DoorSlam"}}},
    {K::GhostManSit,         &componentType<TriggerGhostManSit>,         player, ghostManSit,        nullptr,       nullptr,              C::RemoveSelf, {}},
    {K::GhostScript,         &componentType<TriggerGhostScript>,         player, ghostScript,        nullptr,       nullptr,              C::RemoveSelf, {}},
    {K::Head,                &componentType<TriggerHead>,                player, head,               nullptr,       nullptr,              C::RemoveSelf, {N{"animationHolder", kAnim, "DoorClosed"}, N{"wenmoraFace", "MeshRenderer"}}},
    {K::MomHead,             &componentType<triggerMomHead>,             player, momHead,            nullptr,       nullptr,              C::RemoveSelf, {N{"animationHolder", kAnim, "HeadAnim2"}}},
    {K::HollowmayActive,     &componentType<TriggerHollowmayActive>,     player, hollowmayActive,    nullptr,       nullptr,              C::Stays,      {}},
    {K::HollowmayInActive,   &componentType<TriggerHollowmayInActive>,   player, hollowmayInActive,  nullptr,       nullptr,              C::Stays,      {}},
    {K::HollowmayHead,       &componentType<TriggerHollowmayHead>,       player, nullptr,            hollowmayHead, nullptr,              C::Stays,      {N{"animationHolder", kAnim, "HollowmayHeadCellar"}}},
    {K::SpiderMom,           &componentType<TriggerSpiderMom>,           player, spiderMom,          nullptr,       nullptr,              C::RemoveSelf, {}},
    {K::StartMonsters,       &componentType<TriggerStartMonsters>,       player, startMonsters,      nullptr,       nullptr,              C::RemoveSelf, {}},
    {K::TavlaFalls,          &componentType<TriggerTavlaFalls>,          player, tavlaFalls,         nullptr,       nullptr,              C::RemoveSelf, {N{"bokhyllaAnim", kAnim, "TavlaFlyger"}}},
    {K::TVscreen,            &componentType<TriggerTVscreen>,            player, nullptr,            tvScreen,      nullptr,              C::ByEffect,   {N{"soundHolder", "PlaySounds"}, N{"screen", "MeshRenderer"}}},
};

}  // namespace

// The enum value is used as the index, without a bounds check, so the rows must stand in
// ScareKind's order. BabyFloor, the third row, has to have the value 2; a row out of place would
// give a component another scare's tag, effect and clean-up.
const ScareRow& scareRow(ScareKind kind) { return kScareRows[static_cast<int>(kind)]; }

// The table is constexpr and so is ready before any dynamic initialisation; the scene checker
// relies on this when it walks the rows to register its tag needs at start-up.
std::span<const ScareRow> scareRows() { return kScareRows; }

void TriggerScare::start() {
  // Only the CrawlHollowmay row fills this column; for the other kinds the pointer is null and the
  // first frame does nothing.
  if (row_.onFirstFrame) startSequence(row_.onFirstFrame(*this));
}

void TriggerScare::onTriggerEnter(Collider& other) {
  if (!other.object().compareTag(row_.tag)) return;
  // A timed effect takes precedence and skips both the immediate effect and the clean-up, so its
  // sequence has to do any removal. HollowmayHead and TVscreen take this path.
  if (row_.timedEffect) {
    startSequence(row_.timedEffect(*this));
    return;
  }
  // Called without a null test, so a row without a timed effect must have an immediate one.
  row_.effect(*this);
  // Comes after the effect because some effects read the trigger's position or rotation. An effect
  // that throws never gets here, so the trigger stays and a later entry can try again.
  if (row_.cleanup == ScareCleanup::RemoveSelf) removeSelf(*this);
}

// ---- fields ----

void TriggerActivateDustAndText::describe(Describe<TriggerActivateDustAndText>& d) {
  using S = TriggerActivateDustAndText;
  d.field("dustParticles", &S::dustParticles).field("sheIsPissedText", &S::sheIsPissedText);
  // As `textshown` is a registered field, a level that sets it from the start keeps this scare
  // from ever showing its dust.
  d.field("textshown", &S::textshown).op("textIsShowing", &S::textIsShowing);
}

void TriggerBabyFloor::describe(Describe<TriggerBabyFloor>& d) {
  using S = TriggerBabyFloor;
  d.field("Heads2", &S::Heads2).field("Heads1", &S::Heads1).field("trigger2", &S::trigger2);
}

void TriggerBabyBedForward::describe(Describe<TriggerBabyBedForward>& d) {
  using S = TriggerBabyBedForward;
  // The table's needs look fields up by these strings. If `babyInBed` were registered under
  // another name, the checker would report that it is no object field of this scare.
  d.field("babyInBed", &S::babyInBed).field("triggerLeft", &S::triggerLeft).field("triggerRight", &S::triggerRight);
}

void triggerBabyBedLeft::describe(Describe<triggerBabyBedLeft>& d) {
  using S = triggerBabyBedLeft;
  d.field("babyInBed", &S::babyInBed).field("triggerForward", &S::triggerForward).field("triggerRight", &S::triggerRight);
}

void TriggerBabyBedRight::describe(Describe<TriggerBabyBedRight>& d) {
  using S = TriggerBabyBedRight;
  d.field("babyInBed", &S::babyInBed).field("triggerLeft", &S::triggerLeft).field("triggerForward", &S::triggerForward);
}

void TriggerBabyHeadEnd::describe(Describe<TriggerBabyHeadEnd>& d) {
  d.field("babyHead", &TriggerBabyHeadEnd::babyHead).field("gameController", &TriggerBabyHeadEnd::gameController);
}

void TriggerCrawlMan::describe(Describe<TriggerCrawlMan>& d) {
  d.field("crawlMan", &TriggerCrawlMan::crawlMan).field("stopHollowmay", &TriggerCrawlMan::stopHollowmay);
}

void TriggerCrawlHollowmay::describe(Describe<TriggerCrawlHollowmay>& d) {
  using S = TriggerCrawlHollowmay;
  // The row's needs name `EndCrawl` and `crawlAnimation`, as components are called on both;
  // `stopHollowmay` is only shown and has no entry there.
  d.field("stopHollowmay", &S::stopHollowmay).field("EndCrawl", &S::EndCrawl).field("crawlAnimation", &S::crawlAnimation);
}

void TriggerDoorSlam::describe(Describe<TriggerDoorSlam>& d) {
  d.field("animationHolder", &TriggerDoorSlam::animationHolder).field("soundHolder", &TriggerDoorSlam::soundHolder);
}

void TriggerGhostScript::describe(Describe<TriggerGhostScript>& d) {
  using S = TriggerGhostScript;
  d.field("ghostObject", &S::ghostObject).field("spawnPoint", &S::spawnPoint).field("Ghostljud", &S::Ghostljud);
}

void TriggerHead::describe(Describe<TriggerHead>& d) {
  using S = TriggerHead;
  d.field("animationHolder", &S::animationHolder).field("doorClosedLjud", &S::doorClosedLjud).field("door", &S::door);
  // The registered name Texture differs in case from the member `texture`; lookups by field name
  // see the registered one, so the two cannot be swapped freely.
  d.field("momBed", &S::momBed).field("Texture", &S::texture).field("wenmoraFace", &S::wenmoraFace);
}

void triggerMomHead::describe(Describe<triggerMomHead>& d) {
  d.field("animationHolder", &triggerMomHead::animationHolder).field("activateHead", &triggerMomHead::activateHead);
}

void TriggerStartMonsters::describe(Describe<TriggerStartMonsters>& d) {
  d.field("hollowmay", &TriggerStartMonsters::hollowmay).field("baby", &TriggerStartMonsters::baby);
}

void TriggerTVscreen::describe(Describe<TriggerTVscreen>& d) {
  using S = TriggerTVscreen;
  // Here too the registered names begin with a capital and the members do not.
  d.field("Texture", &S::texture).field("Texture2", &S::texture2).field("soundHolder", &S::soundHolder);
  d.field("screen", &S::screen);
}

// A new scare needs a registration here, a ScareKind value, a row at the matching place in the
// table and, for references set by the level, a `describe`.
HM_COMPONENT(TriggerActivateDust);
HM_COMPONENT(TriggerActivateDustAndText);
HM_COMPONENT(TriggerBabyFloor);
HM_COMPONENT(TriggerBabyLook);
HM_COMPONENT(TriggerBabyBedForward);
HM_COMPONENT(triggerBabyBedLeft);
HM_COMPONENT(TriggerBabyBedRight);
HM_COMPONENT(TriggerBabyHeadEnd);
HM_COMPONENT(TriggerBabyLaugh);
HM_COMPONENT(TriggerBokhylla);
HM_COMPONENT(TriggerBokhyllaFallerEnd);
HM_COMPONENT(TriggerCrawlMan);
HM_COMPONENT(TriggerCrawlHollowmay);
HM_COMPONENT(TriggerDestroyer);
HM_COMPONENT(TriggerDoorSlam);
HM_COMPONENT(TriggerGhostManSit);
HM_COMPONENT(TriggerGhostScript);
HM_COMPONENT(TriggerHead);
HM_COMPONENT(triggerMomHead);
HM_COMPONENT(TriggerHollowmayActive);
HM_COMPONENT(TriggerHollowmayInActive);
HM_COMPONENT(TriggerHollowmayHead);
HM_COMPONENT(TriggerSpiderMom);
HM_COMPONENT(TriggerStartMonsters);
HM_COMPONENT(TriggerTavlaFalls);
HM_COMPONENT(TriggerTVscreen);

}  // namespace hm
