/*
 * Two touch handlers that mirror each other: what one shows the other hides, and the time scale
 * flips between 0 and 1.
 */
#include "menus/dialog_map.h"

#include "menus/menu_steps.h"

namespace hm {

using menus::hide;
using menus::setTimeScale;
using menus::show;

void MapButton::onTouch() {
  // This branch leaves the buttons and the time scale alone. Neither handler writes mapOpen.
  if (mapOpen) {
    hide(Map);
    return;
  }
  show(Map);
  show(closeMapButton);
  hide(optionButton);
  hide(mapButton);
  setTimeScale(*this, 0);
}

void CloseMapButton::onTouch() {
  hide(Map);
  hide(closeMapButton);
  show(optionButton);
  show(mapButton);
  setTimeScale(*this, 1);
}

// A template because the two structs declare the same four members without a common base.
template <class T>
void describeMap(Describe<T>& d) {
  d.field("Map", &T::Map)
      .field("closeMapButton", &T::closeMapButton)
      .field("optionButton", &T::optionButton)
      .field("mapButton", &T::mapButton);
}

void MapButton::describe(Describe<MapButton>& d) {
  describeMap(d);
  d.field("mapOpen", &MapButton::mapOpen);
}

void CloseMapButton::describe(Describe<CloseMapButton>& d) { describeMap(d); }

HM_COMPONENT(MapButton);
HM_COMPONENT(CloseMapButton);

}  // namespace hm
