/*
 * Deactivates the object after a wait; each timer() call starts its own.
 */
#include "menus/text_inactive2.h"

#include "platform/core/scene_object.h"

namespace hm {

Sequence TextInactive2::hideLater() {
  co_await wait(kShowSeconds);
  object().setActive(false);
}

HM_COMPONENT(TextInactive2);

}  // namespace hm
