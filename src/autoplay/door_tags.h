#pragma once
// Door and drawer tags as the automatic player reads them, from the door table and
// the tap: which tags a tap opens, which stand open, which are locked, and which mean
// "moving, wait".
#include <string_view>

namespace hm {
class SceneObject;
}

namespace hm::autoplay {

// A tap on an object with this tag opens it (a locked door only with a key).
bool opensOnTap(std::string_view tag);
// A room door that needs a key, or the steel door before the fuses.
bool isLockedTag(std::string_view tag);
// A locked door that a key opens.
bool needsKey(std::string_view tag);
// Open and at rest: it stands out into the room (a door leaf, a drawer pulled out).
bool isOpenTag(std::string_view tag);
// Moving: the busy tag on an object whose animation is running.
bool isMoving(const SceneObject& o);

}  // namespace hm::autoplay
