/*
 * Writes engine-wide display, time and sound settings from components that keep no state of their
 * own; where several touch the same setting they write the same value, so their order does not
 * matter.
 */
#include "shell/scene_start.h"

#include "platform/core/engine.h"

namespace hm {

void SetTargetFramerate::start() {
  DisplaySettings& d = engine().display();
  d.targetFrameRate = d.refreshRate;
  d.vSyncCount = 0;
}

void StartScript::start() {
  engine().time().setTimeScale(1);
  engine().audio().paused = false;
}

void LoadVideos::start() {
  engine().audio().volume = 1;
  engine().audio().paused = false;
}

void LevelLoad::onSceneLoaded(int index) {
  if (index != 0) return;
  engine().time().setTimeScale(1);
  engine().audio().paused = false;
  engine().audio().volume = 1;
}

// Unlike LevelLoad, this runs for every scene index and leaves the sound pause as it stands.
void PlayVideoAds::onSceneLoaded(int) {
  engine().time().setTimeScale(1);
  engine().audio().volume = 1;
}

HM_COMPONENT(SetTargetFramerate);
HM_COMPONENT(StartScript);
HM_COMPONENT(LoadVideos);
HM_COMPONENT(LevelLoad);
HM_COMPONENT(PlayVideoAds);

}  // namespace hm
