/*
 * Polls for running clips through seenOnce, which sets the component's flag on the first frame a
 * clip is found playing and returns true only then, so the tag is rewritten a single time. The
 * flags are described fields; one that starts out true leaves its tag alone.
 */
#include "world/one_way_doors.h"

#include <initializer_list>

#include "platform/anim/animation_player.h"
#include "shell/lookup.h"
#include "shell/vocabulary.h"

namespace hm {

namespace {
// Once the flag is set the watcher is done for good.
bool seenOnce(Component& self, bool& flag, std::initializer_list<const char*> clips) {
  // Returning before the lookup means a finished watcher no longer needs its Animation.
  if (flag) return false;
  Animation& anim = componentOn<Animation>(self.object(), self, "Animation");
  for (const char* clip : clips)
    if (anim.isPlaying(clip)) return flag = true;
  return false;
}
}  // namespace

void DoorOpenClosedSkop::update() {
  if (seenOnce(*this, doorOpen, {"OpenDoor"})) object().setTag(vocab::tag::untagged);
}

void DrawerOpen::update() {
  if (seenOnce(*this, doorOpen, {"openDrawer"})) object().setTag(vocab::tag::untagged);
}

void GardeDoorOpen::update() {
  if (seenOnce(*this, doorOpen, {"openH", "openV"})) object().setTag("");
}

void GarderobOpen::update() {
  if (seenOnce(*this, doorVopen, {"openDoor"})) doorV->setTag("");
  if (seenOnce(*this, doorHopen, {"openDoor"})) doorH->setTag("");
}

HM_COMPONENT(DoorOpenClosedSkop);
HM_COMPONENT(DrawerOpen);
HM_COMPONENT(GardeDoorOpen);
HM_COMPONENT(GarderobOpen);

}  // namespace hm
