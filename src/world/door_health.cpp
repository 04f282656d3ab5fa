/*
 * Carries a door from blow to removal. A hand entering a hit volume lowers doorHealth on the
 * holder; the shared update() finds the count at 0 or below, latches doorDead and calls the
 * subclass's breakApart(), which swaps the models at once and starts fall() for the timed rest.
 * The numbers for each kind sit in one table, which the hit volumes read through kKind and the
 * doors through row().
 */
#include "world/door_health.h"

#include "enemies/ai_follow.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/physics/collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/scene_check_registry.h"
#include "shell/lookup.h"
#include "shell/vocabulary.h"

namespace hm {

namespace {
using vocab::tag::monsterHand;
using vocab::tag::monsterHandDoor;

// From full health a room door falls to the fifth blow (90 - 5 * 18 = 0), a wardrobe
// to the sixth (90 - 6 * 15 = 0). In the order of Breakable.
const BreakableRow kBreakableRows[] = {
    // kind                component                      hit volume                             hand            blow  gone after
    {Breakable::RoomDoor,  &componentType<DoorHealth>,     &componentType<MonsterHandHitDoor>,      monsterHandDoor, 18,  2.0f},
    {Breakable::Wardrobe,  &componentType<gardeDoorHealth>, &componentType<monsterHandHitGardeDoor>, monsterHand,     15,  1.7f},
};

bool isEnemy(const Collider& c) { return c.object().compareTag(vocab::tag::enemy); }
}  // namespace

// The enum value is the index, so a new Breakable needs a row at its own position, or the lookup
// reads the wrong row or past the table.
const BreakableRow& breakableRow(Breakable kind) { return kBreakableRows[static_cast<int>(kind)]; }

std::span<const BreakableRow> breakableRows() { return kBreakableRows; }

void BreakableDoor::update() {
  // Tests for above 0, not for exactly 0, because blows need not add up to the starting health:
  // from 100, six blows of 18 leave -8, and the door still breaks.
  if (doorHealth > 0 || doorDead) return;
  // Latched before the break starts: health stays at or below 0 until the object is destroyed, and
  // without the latch each update() in that time would break the door again.
  doorDead = true;
  breakApart();
}

void BreakableDoor::setBreakDoor(bool on) const { componentOn<AIfollow>(monster, *this, "monster").breakDoor = on; }

// A door may be a model whose meshes sit on its children; a broken version kept
// under it stays as it is.
void BreakableDoor::switchOff(SceneObject& door, std::initializer_list<const SceneObject*> keep) const {
  // Returns before anything on a kept object is touched, so its children are spared too.
  for (const SceneObject* k : keep)
    if (k == &door) return;
  for (MeshRenderer* r : door.getComponents<MeshRenderer>()) r->setEnabled(false);
  for (Collider* c : door.getComponents<Collider>())
    if (!c->isTrigger) c->setEnabled(false);
  // The same keep list goes down with the walk, so a broken model is skipped at whatever depth it
  // hangs.
  for (SceneObject* child : door.children()) switchOff(*child, keep);
}

void DoorHealth::breakApart() {
  DoorStop->setActive(false);
  Trigger->setActive(false);
  // Deactivating the whole door instead would also hide a broken model that hangs under it.
  switchOff(*door, {brokenDoor.get()});
  brokenDoor->setActive(true);
  startSequence(fall());
}

Sequence DoorHealth::fall() {
  playClipAtPoint(engine(), &*doorSmashLjud, object().position());
  // Cleared before the wait, so the hunter is released 2.0 s before this object goes.
  setBreakDoor(false);
  co_await wait(row().goneAfter);
  engine().destroy(object());
}

void DoorHealth::describe(Describe<DoorHealth>& d) {
  d.field("doorSmashLjud", &DoorHealth::doorSmashLjud).field("door", &DoorHealth::door);
  d.field("brokenDoor", &DoorHealth::brokenDoor).field("doorHealth", &DoorHealth::doorHealth);
  d.field("doorDead", &DoorHealth::doorDead).field("monster", &DoorHealth::monster);
  d.field("DoorStop", &DoorHealth::DoorStop).field("Trigger", &DoorHealth::Trigger);
}

void gardeDoorHealth::onTriggerEnter(Collider& other) {
  if (isEnemy(other)) setBreakDoor(true);
}

void gardeDoorHealth::onTriggerExit(Collider& other) {
  if (isEnemy(other)) setBreakDoor(false);
}

void gardeDoorHealth::breakApart() {
  DoorStop1->setActive(false);
  DoorStop2->setActive(false);
  Trigger->setActive(false);
  // Both broken leaves are kept in each call, so one that hangs under the other leaf's door is
  // spared as well.
  switchOff(*door1, {brokenDoor1.get(), brokenDoor2.get()});
  switchOff(*door2, {brokenDoor1.get(), brokenDoor2.get()});
  brokenDoor1->setActive(true);
  brokenDoor2->setActive(true);
  closeGardeDoors->setActive(false);
  startSequence(fall());
}

Sequence gardeDoorHealth::fall() {
  playClipAtPoint(engine(), &*doorSmashLjud, object().position());
  closeGardeDoors->setActive(false);
  co_await wait(row().goneAfter);
  // onTriggerEnter does not look at doorDead, so a hunter who walks in during the 1.7 s wait can
  // set the flag again; clearing it just before the destroy undoes that.
  setBreakDoor(false);
  engine().destroy(object());
}

void gardeDoorHealth::describe(Describe<gardeDoorHealth>& d) {
  d.field("doorSmashLjud", &gardeDoorHealth::doorSmashLjud);
  d.field("door1", &gardeDoorHealth::door1).field("door2", &gardeDoorHealth::door2);
  d.field("brokenDoor1", &gardeDoorHealth::brokenDoor1).field("brokenDoor2", &gardeDoorHealth::brokenDoor2);
  d.field("doorHealth", &gardeDoorHealth::doorHealth).field("doorDead", &gardeDoorHealth::doorDead);
  d.field("monster", &gardeDoorHealth::monster).field("closeGardeDoors", &gardeDoorHealth::closeGardeDoors);
  d.field("DoorStop1", &gardeDoorHealth::DoorStop1).field("DoorStop2", &gardeDoorHealth::DoorStop2);
  d.field("Trigger", &gardeDoorHealth::Trigger);
}

template <class Health>
void HandHitDoor<Health>::onTriggerEnter(Collider& other) {
  const BreakableRow& row = breakableRow(Health::kKind);
  if (!other.object().compareTag(row.handTag)) return;
  // Only subtracts; the break follows when the holder's update() next runs. Blows on a full room
  // door leave 72, 54, 36, 18, 0.
  componentOn<Health>(doorHealthHolder, *this, "doorHealthHolder").doorHealth -= row.blow;
  playClipAtPoint(engine(), &*doorSmashLjud, object().position());
}

void MonsterHandHitDoor::describe(Describe<MonsterHandHitDoor>& d) {
  d.field("doorSmashLjud", &MonsterHandHitDoor::doorSmashLjud);
  d.field("doorHealthHolder", &MonsterHandHitDoor::doorHealthHolder);
}

void monsterHandHitGardeDoor::describe(Describe<monsterHandHitGardeDoor>& d) {
  d.field("doorSmashLjud", &monsterHandHitGardeDoor::doorSmashLjud);
  d.field("doorHealthHolder", &monsterHandHitGardeDoor::doorHealthHolder);
}

HM_COMPONENT(DoorHealth);
HM_COMPONENT(gardeDoorHealth);
HM_COMPONENT(MonsterHandHitDoor);
HM_COMPONENT(monsterHandHitGardeDoor);
// These are the tags the trigger handlers compare against; without an object that carries them no
// entry would count. DoorHealth compares no tag itself and so has no line here.
HM_SCENE_NEEDS(gardeDoorHealth, needTag(vocab::tag::enemy));
HM_SCENE_NEEDS(MonsterHandHitDoor, needTag(vocab::tag::monsterHandDoor));
HM_SCENE_NEEDS(monsterHandHitGardeDoor, needTag(vocab::tag::monsterHand));

}  // namespace hm
