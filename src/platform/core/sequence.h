#pragma once
// Timed sequences: coroutines that wait in scaled seconds, real seconds or one frame
// between their steps.
//
//   Sequence Door::swing() {
//     setTag("Untagged");
//     co_await wait(0.6);          // scaled time; never resumes in the frame it waits
//     setTag("Lodaopen");
//   }
//   ...  startSequence(swing());   // runs at once up to the first wait
//
// A sequence is owned by the component that starts it, also when the routine belongs
// to another component. It ends when the owner's object is deactivated or destroyed,
// or when the component whose routine it is gets destroyed. Disabling the owner (its
// `enabled` flag) does not stop it. `co_await other()` runs another routine as a
// child and goes on when the child has finished. Delayed and repeating calls
// (Component::invoke) run on the same machinery but outlive deactivation.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <type_traits>
#include "platform/core/life.h"

namespace hm {

class Component;
class Scheduler;

using SequenceId = std::uint64_t;  // 0 means none

class Sequence {
 public:
  struct promise_type {
    promise_type() noexcept = default;
    // For a member routine of a component, remember whose routine it is.
    template <class C, class... A>
      requires std::is_base_of_v<Component, std::remove_cvref_t<C>>
    explicit promise_type(C& self, A&&...) noexcept : host(&self) {}

    Sequence get_return_object() noexcept { return Sequence(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }

    const Component* host = nullptr;
    Scheduler* scheduler = nullptr;
    std::uint32_t slot = 0;
    std::exception_ptr error;
  };
  using Handle = std::coroutine_handle<promise_type>;

  Sequence(Sequence&& o) noexcept : h_(o.h_) { o.h_ = nullptr; }
  Sequence& operator=(Sequence&&) = delete;
  Sequence(const Sequence&) = delete;
  ~Sequence() {
    if (h_) h_.destroy();
  }
  Handle release() noexcept {
    Handle h = h_;
    h_ = nullptr;
    return h;
  }

  // Awaiting a sequence runs it as a child of the awaiting one.
  bool await_ready() const noexcept { return false; }
  bool await_suspend(Handle parent);
  void await_resume() const noexcept {}

 private:
  explicit Sequence(Handle h) : h_(h) {}
  Handle h_;
};

struct WaitSeconds {
  double seconds;
  bool realtime;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h);
  void await_resume() const noexcept {}
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h);
  void await_resume() const noexcept {}
};

// Waits `seconds` of scaled time (frozen while the time scale is 0).
inline WaitSeconds wait(double seconds) { return {seconds, false}; }
// Waits `seconds` of real time, whatever the time scale.
inline WaitSeconds waitRealtime(double seconds) { return {seconds, true}; }
// Waits until the next frame's sequence step.
inline NextFrame nextFrame() { return {}; }

}  // namespace hm
