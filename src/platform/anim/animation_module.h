#pragma once
// The animation step of the frame: advances and samples the players that have a clip
// playing, on scaled time (a time scale of 0 freezes them).
#include <cstddef>
#include <vector>
#include "platform/core/module.h"

namespace hm {

class Animation;
class Engine;

class AnimationModule : public EngineModule {
 public:
  explicit AnimationModule(Engine& engine) : engine_(engine) {}
  void animate(float dt) override;

  // Players join while a clip plays on an active object and leave when none does.
  void activate(Animation& player);
  void deactivate(Animation& player);
  std::size_t activeCount() const { return players_.size() - holes_; }
  Engine& engine() const { return engine_; }

 private:
  void compact();
  Engine& engine_;
  std::vector<Animation*> players_;
  std::size_t holes_ = 0;
};

}  // namespace hm
