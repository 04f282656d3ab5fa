/*
 * Places the player's dot on the map picture every frame. update() checks the floor lists, picks
 * the floor from the map holder or the player's height, converts his x and z into a fraction of
 * the picture, and moves the dot, highlight and floor name to match.
 */
#include "menus/map_marker.h"

#include <algorithm>

#include "platform/core/errors.h"
#include "platform/core/scene_object.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_rect.h"
#include "player/floor_triggers.h"
#include "shell/lookup.h"

namespace hm {

// The comparison is strict: with tops 3, 6 and 9, a y of 2.9 gives floor 0, 3 gives floor 1 and 12
// gives floor 2. An empty list would give -1, which is why update() returns before calling this.
int MapMarker::floorAt(float y) const {
  const int n = static_cast<int>(floorTops.size());
  for (int i = 0; i < n; ++i)
    if (y < floorTops[static_cast<std::size_t>(i)]) return i;
  return n - 1;
}

int MapMarker::currentFloor(float y) const {
  if (mapHolder) {
    const int floor = componentOn<MapScript>(mapHolder, *this, "mapHolder").floor;
    // The first matching entry wins; a holder floor that no entry lists falls through to the
    // height.
    for (std::size_t i = 0; i < mapFloors.size() && i < floorNames.size(); ++i)
      if (mapFloors[i] == floor) return static_cast<int>(i);
  }
  return floorAt(y);
}

Vec2 MapMarker::onPicture(int floor, float x, float z) const {
  const Vec4 plan = floorPlans.at(static_cast<std::size_t>(floor));
  // Clamping keeps the dot on the plan's edge when the player is outside the extent. With x from 0
  // to 20 and a plan from 0.5 to 1, x = 5 gives 0.25 and lands at 0.625.
  auto frac = [](float v, float lo, float hi) { return std::clamp((v - lo) / (hi - lo), 0.0f, 1.0f); };
  return {plan.x + (plan.z - plan.x) * frac(x, worldMin.x, worldMax.x),
          plan.y + (plan.w - plan.y) * frac(z, worldMin.y, worldMax.y)};
}

void MapMarker::update() {
  // Checked before any indexing, since one floor index is used in all three lists.
  if (floorTops.size() != floorNames.size() || floorPlans.size() != floorNames.size())
    throw SceneError(typeName(), object().path(), "floorNames",
                     "floorNames, floorTops and floorPlans need one entry per floor");
  // Keeps the divisor in onPicture above zero.
  if (worldMax.x <= worldMin.x || worldMax.y <= worldMin.y)
    throw SceneError(typeName(), object().path(), "worldMax", "worldMax must lie above worldMin in x and z");
  if (floorNames.empty()) {
    marker->object().setActive(false);
    return;
  }
  const Vec3 p = player->position();
  const int floor = currentFloor(p.y);
  const Vec2 at = onPicture(floor, p.x, p.z);
  marker->object().setActive(true);
  // Both anchors sit on the same point, so the dot follows the picture at any size.
  marker->anchorMin = marker->anchorMax = at;
  marker->anchoredPosition = {0, 0};
  if (UiRect* h = floorHighlight.get()) {
    const Vec4 plan = floorPlans[static_cast<std::size_t>(floor)];
    // Anchors on the plan's opposite corners with a zero sizeDelta make the highlight cover
    // exactly that plan.
    h->anchorMin = {plan.x, plan.y};
    h->anchorMax = {plan.z, plan.w};
    h->sizeDelta = {0, 0};
    h->anchoredPosition = {0, 0};
  }
  if (Text* t = floorText.get()) t->text = floorNames[static_cast<std::size_t>(floor)];
}

void MapMarker::describe(Describe<MapMarker>& d) {
  d.field("player", &MapMarker::player).field("marker", &MapMarker::marker);
  d.field("floorHighlight", &MapMarker::floorHighlight).optional();
  d.field("floorText", &MapMarker::floorText).optional();
  d.field("worldMin", &MapMarker::worldMin).field("worldMax", &MapMarker::worldMax);
  d.field("floorNames", &MapMarker::floorNames)
      .field("floorTops", &MapMarker::floorTops)
      .field("floorPlans", &MapMarker::floorPlans);
  d.field("mapHolder", &MapMarker::mapHolder).optional().field("mapFloors", &MapMarker::mapFloors);
}

HM_COMPONENT(MapMarker);

}  // namespace hm
