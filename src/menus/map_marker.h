#pragma once
// Marks the player on the map while it is shown: a dot on the floor plan of the
// floor he stands on, that plan lit up, and the floor's name written under it.
// The plans are parts of one picture; each floor gives the height below which the
// player is on it and where its plan lies in the picture. Where the scene has a map
// holder (MapScript, which the floor triggers keep up to date), its floor decides
// instead of the height, so the dot, the name and the picture shown always agree.
#include <string>
#include <vector>

#include "platform/core/component.h"

namespace hm {

class Text;
class UiRect;

struct MapMarker : Component {
  Ref<SceneObject> player;          // whose place is marked
  Ref<UiRect> marker;               // the dot, a child of the map picture (moved by its anchors)
  Ref<UiRect> floorHighlight;       // optional: a child of the map picture laid over the floor's plan
  Ref<Text> floorText;              // optional: gets the floor's name
  Vec2 worldMin{0, 0}, worldMax{1, 1};  // the x, z extent that every plan shows
  // One entry per floor, lowest first. The player is on the first floor whose top is
  // above his position's y (the top floor takes everything above). A plan is xMin,
  // yMin, xMax, yMax as fractions of the picture from its bottom-left corner.
  std::vector<std::string> floorNames;
  std::vector<float> floorTops;
  std::vector<Vec4> floorPlans;
  Ref<SceneObject> mapHolder;      // optional: carries MapScript
  std::vector<int> mapFloors;      // with mapHolder: the MapScript floor of each entry

  void update() override;
  static void describe(Describe<MapMarker>& d);

  // Which floor a height is on (the index into the lists), and where a point of the
  // house lies in the picture for that floor.
  int floorAt(float y) const;
  // The entry of the floor the player is on: the map holder's, else by his height.
  int currentFloor(float y) const;
  Vec2 onPicture(int floor, float x, float z) const;
};

}  // namespace hm
