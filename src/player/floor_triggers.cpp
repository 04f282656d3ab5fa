/*
 * Connects the floor trigger volumes to the map pictures. Each trigger type passes its kind to the
 * FloorTrigger constructor, which picks a table row; on entry the shared handler writes that row's
 * values into the ghost and the MapScript. MapScript::update() then turns the floor number into
 * visible pictures, so the triggers never touch the pictures themselves. A scene check at the end
 * verifies the references and floor numbers this relies on.
 */
#include "player/floor_triggers.h"

#include "enemies/npc_movement.h"
#include "platform/physics/collider.h"
#include "platform/scene/scene_check_registry.h"
#include "shell/lookup.h"
#include "shell/scene_check_kit.h"
#include "shell/vocabulary.h"

namespace hm {

namespace {
using K = FloorTriggerKind;

// In the order of FloorTriggerKind.
const FloorRow kFloorRows[] = {
    // kind              component                     floor            ghost height
    {K::GoUpstairs,   &componentType<GoUpstairs>,   floors::upper,   -2.0f},
    {K::GoDownStairs, &componentType<GoDownStairs>, floors::ground,  -6.0f},
    {K::DownCellar,   &componentType<DownCellar>,   floors::cellar,  std::nullopt},
    {K::UpCellar,     &componentType<UpCellar>,     floors::ground,  std::nullopt},
};
}  // namespace

std::span<const FloorRow> floorRows() { return kFloorRows; }

void MapScript::update() {
  const Ref<SceneObject>* pictures[] = {&Mapfloor1, &Mapfloor2, &MapCellar};
  // Index 0 stands for floor 1: with floor 2 just the entry at i = 1, Mapfloor2, is active. Unset
  // pictures are skipped.
  for (int i = 0; i < 3; ++i)
    if (SceneObject* p = pictures[i]->get()) p->setActive(floor == i + 1);
}

void MapScript::describe(Describe<MapScript>& d) {
  d.field("floor", &MapScript::floor);
  // A map may have fewer pictures than floors; those it has follow the floor.
  d.field("Mapfloor1", &MapScript::Mapfloor1).optional();
  d.field("Mapfloor2", &MapScript::Mapfloor2).optional();
  d.field("MapCellar", &MapScript::MapCellar).optional();
}

// The enum value is the table index, so reordering either the enum or the rows alone would give
// triggers the wrong floor. The reference stays valid because the table has static storage.
FloorTrigger::FloorTrigger(FloorTriggerKind kind) : row_(kFloorRows[static_cast<int>(kind)]) {}

void FloorTrigger::onTriggerEnter(Collider& other) {
  if (!other.object().compareTag(vocab::tag::player)) return;
  // Tests whether a height is present, not its value, so a height of 0 would still be written. The
  // cellar rows have none and leave ghostGirl alone.
  if (row_.ghostY) componentOn<NPCMovement>(ghostGirl, *this, "ghostGirl").teleportPositionY = *row_.ghostY;
  // Entering GoUpstairs stores 2 here, and the next MapScript::update() shows Mapfloor2.
  componentOn<MapScript>(mapHolder, *this, "mapHolder").floor = row_.floor;
}

void GoUpstairs::describe(Describe<GoUpstairs>& d) {
  d.field("ghostGirl", &GoUpstairs::ghostGirl).field("mapHolder", &GoUpstairs::mapHolder);
}

void GoDownStairs::describe(Describe<GoDownStairs>& d) {
  d.field("ghostGirl", &GoDownStairs::ghostGirl).field("mapHolder", &GoDownStairs::mapHolder);
}

// The cellar triggers leave ghostGirl undescribed because their rows hold no ghost height.
void DownCellar::describe(Describe<DownCellar>& d) { d.field("mapHolder", &DownCellar::mapHolder); }

void UpCellar::describe(Describe<UpCellar>& d) { d.field("mapHolder", &UpCellar::mapHolder); }

void SafeFallScript::onTriggerEnter(Collider& other) {
  // The tag decides whether to react, but the call goes to the referenced ghost, not to the object
  // that entered.
  if (other.object().compareTag(vocab::tag::hollowmayLower)) hollowmayScript->Teleportaway();
}

void SafeFallScript::describe(Describe<SafeFallScript>& d) {
  d.field("hollowmayScript", &SafeFallScript::hollowmayScript);
}

HM_COMPONENT(MapScript);
HM_COMPONENT(GoUpstairs);
HM_COMPONENT(GoDownStairs);
HM_COMPONENT(DownCellar);
HM_COMPONENT(UpCellar);
HM_COMPONENT(SafeFallScript);
HM_SCENE_NEEDS(GoUpstairs, needTag(vocab::tag::player));
HM_SCENE_NEEDS(GoDownStairs, needTag(vocab::tag::player));
HM_SCENE_NEEDS(DownCellar, needTag(vocab::tag::player));
HM_SCENE_NEEDS(UpCellar, needTag(vocab::tag::player));
HM_SCENE_NEEDS(SafeFallScript, needTag(vocab::tag::hollowmayLower));

// The holders the floor triggers name carry what they write into, the map holder's
// floor is one of its three, and each trigger is a trigger volume.
HM_SCENE_CHECK("floor triggers", [](Engine& e, const SceneReport& report) {
  checks::forEach<FloorTrigger>(e, [&](const FloorTrigger& t) {
    checks::carries<MapScript>(t, t.mapHolder, "mapHolder", report);
    // Uses the same condition as onTriggerEnter(), so a cellar trigger isn't reported for lacking
    // a ghost.
    if (t.row().ghostY) checks::carries<NPCMovement>(t, t.ghostGirl, "ghostGirl", report);
  });
  checks::forEach<MapScript>(e, [&](const MapScript& m) {
    // Catches a starting floor such as 0 or 4, for which update() would hide all the pictures.
    if (m.floor < floors::ground || m.floor > floors::cellar)
      report(cat(checks::where(m, "floor"), "is ", m.floor, "; floors are 1 (ground), 2 (upper) and 3 (cellar)"));
  });
  checks::forEach<FloorTrigger>(e, [&](const FloorTrigger& t) { checks::onTriggerVolume(t, report); });
  checks::forEach<SafeFallScript>(e, [&](const SafeFallScript& s) { checks::onTriggerVolume(s, report); });
});

}  // namespace hm
