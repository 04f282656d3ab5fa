/*
 * Turns taps into pickups by comparing the hit object's tag in one chain, so a tap has at most one
 * effect and unknown tags have none. Counts live in counter components on other objects and health
 * in PlayerHealthOwn, while the teddy and photo progress is kept in flags here. The steps feed
 * each other: counted fuses let the fuse box unlock the steel door, the carried teddy can be
 * placed, and placing it switches on the photo that can then be taken.
 */
#include "world/pick_up_object.h"

#include "audio/effect_banks.h"
#include "platform/anim/animation_player.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/errors.h"
#include "platform/render/mesh_renderer.h"
#include "shell/lookup.h"
#include "world/counters.h"
#include "world/tags.h"
#include "shell/tap_ray.h"

namespace hm {

namespace t = worldtag;

namespace {
// The player's health (PlayerHealthOwn, kept by the health folder) through its
// described "health" field, so that this folder builds and links on its own.
float& playerHealth(SceneObject& holder, const Component& asker) {
  // Looked up on the first call and kept from then on, a null result included.
  static const ComponentType* type = ComponentRegistry::global().find("PlayerHealthOwn");
  Component* health = type ? holder.getComponent(*type) : nullptr;
  const FieldInfo* field = type ? type->findField("health") : nullptr;
  // A missing type, component or field ends in the same error, so renaming the "health" field
  // breaks potions when one is tapped, not at build time.
  if (!health || !field)
    throw SceneError(asker.typeName(), asker.object().path(), "fillHealthPlayer",
                     "\"" + holder.path() + "\" has no PlayerHealthOwn");
  // The cast assumes the field is a float. If its type changes in the health component, this line
  // must change with it.
  return *static_cast<float*>(field->address(*health));
}
}  // namespace

// The scene lists the layers to ignore, while the cast wants the layers to hit. Inverting a second
// time would undo this, so it belongs in start and not in update.
void PickUpObject::start() { layerMask = layerMask.inverted(); }

void PickUpObject::update() {
  castTaps(*this, kTapLength, layerMask, [this](SceneObject& hit) { tapped(hit); });
}

void PickUpObject::sound(const Ref<AudioClip>& clip) { playClipAtPoint(engine(), &*clip, object().position()); }

// The sound is placed at this object and not at the item, so it does not hang on the item being
// destroyed next.
void PickUpObject::take(SceneObject& hit, const Ref<AudioClip>& clip) {
  sound(clip);
  engine().destroy(hit);
}

void PickUpObject::tapped(SceneObject& hit) {
  if (hit.compareTag(t::propp)) {
    // The on-screen counter becomes visible with the first fuse; setting it again for later ones
    // changes nothing.
    proppCounterParent->setActive(true);
    componentOn<CountProppar>(proppCounter, *this, "proppCounter").countUpProppar();
    notice(fuseTakenSkylt);
    take(hit, pickupPropp);
  } else if (hit.compareTag(t::doorKey)) {
    componentOn<CountKeys>(keyCounter, *this, "keyCounter").countUpkeys();
    notice(keyTakenSkylt);
    take(hit, pickupKey);
  } else if (hit.compareTag(t::medkit)) {
    // Not capped here: the health component clamps on its next recovery frame.
    float& health = playerHealth(*fillHealthPlayer, *this);
    // At 99 a potion is still drunk and gives 159 until the clamp; at 30 it gives 90. At 100 or
    // more only the notice appears and the potion stays for later.
    if (health < 100) {
      health += kPotionHealth;
      notice(potionTakenSkylt);
      take(hit, pickupMedi);
    } else {
      HealthFullSkylt->setActive(true);
    }
  } else if (hit.compareTag(t::fuseBox)) {
    fuseBox(hit);
  } else if (hit.compareTag(t::teddy)) {
    teddyInHand->setActive(true);
    // teddyPlace reads this flag, so the teddy has to be taken before its place accepts it.
    playerHaveTeddy = true;
    notice(teddyTakenSkylt);
    take(hit, pickUpTeddy);
  } else if (hit.compareTag(t::teddyPlace)) {
    teddyPlace();
  } else if (hit.compareTag(t::schoolPhoto)) {
    schoolPhotoInHand->setActive(true);
    playerHaveSchoolPhoto = true;
    take(hit, pickSchoolPhoto);
    timeToLeaveSkylt->setActive(true);
    // Enabled only here, which makes taking the photo the condition for the stairs.
    triggerStair->setActive(true);
  }
}

// The box goes with its unlocking, so this happens once.
void PickUpObject::fuseBox(SceneObject& hit) {
  // The count must equal kFullSet exactly. With any other count the box stays where it is and can
  // be tapped again.
  if (componentOn<CountProppar>(proppCounter, *this, "proppCounter").proppar != kFullSet) {
    missingFusesSkylt->setActive(true);
    return;
  }
  componentOn<Animation>(lockerKolv, *this, "lockerKolv").play("LockerKolvOpen");
  componentOn<playLockerSound>(lockerKolv, *this, "lockerKolv").playLocker();
  // The new tag is what lets OpenDoor answer a tap by opening the door; under the locked tag it
  // only plays a sound and shows a notice.
  metalDoor->setTag(t::steelDoor);
  componentOn<MeshRenderer>(lockerLamps, *this, "lockerLamps").color = Color{0, 1, 0, 1};
  hittadeProppar->setActive(true);
  proppCounterParent->setActive(false);
  aLockWasUnlockedSkylt->setActive(true);
  // Destroying the box comes last, since it is what keeps the unlocking from running twice.
  take(hit, allProppar);
}

void PickUpObject::teddyPlace() {
  // The place is not destroyed like the other tapped things, so this flag is what stops later taps
  // from repeating the swap. playerHaveTeddy stays true after placing and could not serve for
  // that.
  if (teddyInPlace) return;
  if (!playerHaveTeddy) {
    teddyPlaceSkylt->setActive(true);
    return;
  }
  teddyInPlace = true;
  teddySparkle->setActive(false);
  teddyInBench->setActive(true);
  teddyInHand->setActive(false);
  teddyAura->setActive(false);
  // The photo is shown only once the teddy is down, which keeps the ending behind this step.
  schoolPhoto->setActive(true);
  notice(teddyPlacedSkylt);
  sound(placeTeddy);
}

// An unset reference is skipped here, unlike the notices that are dereferenced directly and must
// be set wherever their tag occurs.
void PickUpObject::notice(const Ref<SceneObject>& skylt) {
  if (SceneObject* o = skylt.get()) o->setActive(true);
}

void PickUpObject::describe(Describe<PickUpObject>& d) {
  using P = PickUpObject;
  // Each reference is needed only in scenes with an object of a tag whose row uses it.
  d.field("layerMask", &P::layerMask);
  d.field("pickupMedi", &P::pickupMedi).neededWithTag(t::medkit);
  d.field("pickupPropp", &P::pickupPropp).neededWithTag(t::propp);
  d.field("pickupKey", &P::pickupKey).neededWithTag(t::doorKey);
  d.field("allProppar", &P::allProppar).neededWithTag(t::fuseBox);
  d.field("pickUpTeddy", &P::pickUpTeddy).neededWithTag(t::teddy);
  d.field("pickSchoolPhoto", &P::pickSchoolPhoto).neededWithTag(t::schoolPhoto);
  d.field("placeTeddy", &P::placeTeddy).neededWithTag(t::teddyPlace);
  d.field("keyCounter", &P::keyCounter).neededWithTag(t::doorKey);
  // Fuses and the fuse box both use the counter, so an object with either tag makes it required. A
  // new use in tapped needs its tag added here too.
  d.field("proppCounter", &P::proppCounter).neededWithTag(t::propp).neededWithTag(t::fuseBox);
  d.field("proppCounterParent", &P::proppCounterParent).neededWithTag(t::propp).neededWithTag(t::fuseBox);
  d.field("fillHealthPlayer", &P::fillHealthPlayer).neededWithTag(t::medkit);
  d.field("HealthFullSkylt", &P::HealthFullSkylt).neededWithTag(t::medkit);
  d.field("missingFusesSkylt", &P::missingFusesSkylt).neededWithTag(t::fuseBox);
  d.field("teddyPlaceSkylt", &P::teddyPlaceSkylt).neededWithTag(t::teddyPlace);
  d.field("timeToLeaveSkylt", &P::timeToLeaveSkylt).neededWithTag(t::schoolPhoto);
  d.field("aLockWasUnlockedSkylt", &P::aLockWasUnlockedSkylt).neededWithTag(t::fuseBox);
  d.field("hittadeProppar", &P::hittadeProppar).neededWithTag(t::fuseBox);
  d.field("lockerKolv", &P::lockerKolv).neededWithTag(t::fuseBox);
  d.field("metalDoor", &P::metalDoor).neededWithTag(t::fuseBox);
  d.field("lockerLamps", &P::lockerLamps).neededWithTag(t::fuseBox);
  // Switched on when the teddy is taken and off when it is placed, hence both tags.
  d.field("teddyInHand", &P::teddyInHand).neededWithTag(t::teddy).neededWithTag(t::teddyPlace);
  d.field("teddyInBench", &P::teddyInBench).neededWithTag(t::teddyPlace);
  d.field("teddyAura", &P::teddyAura).neededWithTag(t::teddyPlace);
  d.field("teddySparkle", &P::teddySparkle).neededWithTag(t::teddyPlace);
  d.field("schoolPhoto", &P::schoolPhoto).neededWithTag(t::teddyPlace);
  d.field("schoolPhotoInHand", &P::schoolPhotoInHand).neededWithTag(t::schoolPhoto);
  d.field("triggerStair", &P::triggerStair).neededWithTag(t::schoolPhoto);
  d.field("fuseTakenSkylt", &P::fuseTakenSkylt).optional();
  d.field("keyTakenSkylt", &P::keyTakenSkylt).optional();
  d.field("potionTakenSkylt", &P::potionTakenSkylt).optional();
  d.field("teddyTakenSkylt", &P::teddyTakenSkylt).optional();
  d.field("teddyPlacedSkylt", &P::teddyPlacedSkylt).optional();
  d.field("playerHaveTeddy", &P::playerHaveTeddy).field("teddyInPlace", &P::teddyInPlace);
  d.field("playerHaveSchoolPhoto", &P::playerHaveSchoolPhoto);
}

HM_COMPONENT(PickUpObject);

}  // namespace hm
