/*
 * Each clip sits behind a unique_ptr in a static list, so earlier references stay valid as the
 * list grows.
 */
#include "support/clips.h"

#include <memory>
#include <vector>

namespace hm::test {

AnimationClip& loopClip(const char* name) {
  static std::vector<std::unique_ptr<AnimationClip>> clips;
  clips.push_back(std::make_unique<AnimationClip>());
  clips.back()->setName(name);
  clips.back()->length = 1;
  clips.back()->wrapMode = WrapMode::Loop;
  return *clips.back();
}

}  // namespace hm::test
