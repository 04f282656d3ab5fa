#pragma once
// Input drivers that need no device: nothing pressed, a script played back, and a
// recorder that keeps what another driver gave, frame by frame.
#include <memory>
#include "platform/run/input_driver.h"
#include "platform/run/input_script.h"

namespace hm {

// No fingers, no keys.
class NoInputDriver final : public InputDriver {
 public:
  RawInput next(const Engine&, std::int64_t) override { return {}; }
};

// Plays an input script forward (frames asked in order).
class ScriptDriver final : public InputDriver {
 public:
  explicit ScriptDriver(InputScript script) : script_(std::move(script)), cursor_(script_) {}
  ScriptDriver(const ScriptDriver&) = delete;
  ScriptDriver& operator=(const ScriptDriver&) = delete;
  RawInput next(const Engine&, std::int64_t frame) override { return cursor_.at(frame); }
  const InputScript& script() const { return script_; }

 private:
  InputScript script_;
  InputScript::Cursor cursor_;  // points into script_
};

// Passes another driver's input on and keeps it as a script.
class RecordingDriver final : public InputDriver {
 public:
  explicit RecordingDriver(std::unique_ptr<InputDriver> inner) : inner_(std::move(inner)) {}
  RawInput next(const Engine& engine, std::int64_t frame) override {
    RawInput in = inner_->next(engine, frame);
    if (!in.touches.empty() || !in.keysHeld.empty()) recorded_.add({frame, frame, in});
    return in;
  }
  bool finished() const override { return inner_->finished(); }
  std::string lastLine() const override { return inner_->lastLine(); }
  int exitCode() const override { return inner_->exitCode(); }

  InputScript& recorded() { return recorded_; }

 private:
  std::unique_ptr<InputDriver> inner_;
  InputScript recorded_;
};

}  // namespace hm
