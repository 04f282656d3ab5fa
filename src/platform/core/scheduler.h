#pragma once
// Runs timed sequences: a slot per running sequence, a heap of scaled-time wakes, a
// heap of real-time wakes and a next-frame list. Stale entries (of a sequence that
// was stopped) are skipped by their generation.
#include <cstdint>
#include <functional>
#include <queue>
#include <string>
#include <string_view>
#include <vector>
#include "platform/core/life.h"
#include "platform/core/sequence.h"

namespace hm {

class Component;
class Engine;

class Scheduler {
 public:
  explicit Scheduler(Engine& engine);
  ~Scheduler();

  SequenceId start(Component& owner, Sequence routine);
  SequenceId startInvoke(Component& owner, std::string name, std::function<void()> call, double first,
                         double every, bool repeating);
  void stop(SequenceId id);
  // Everything the owner runs: its sequences and its delayed calls (it is destroyed).
  void stopAll(Component& owner) { stopOwned(owner, false); }
  // The owner's sequences only; its delayed and repeating calls go on (its object is
  // deactivated).
  void stopSequences(Component& owner) { stopOwned(owner, true); }
  // Ends the sequences that run a routine of `host` for another owner (before `host` goes).
  void stopHosted(const Component& host);
  void cancelInvokes(Component& owner, std::string_view name);  // empty: all
  bool isInvoking(const Component& owner, std::string_view name) const;
  bool running(SequenceId id) const;
  std::size_t runningCount() const { return live_; }

  // Step 4 of the frame: resumes every sequence whose wait is over.
  void resumeDue();

  // Used by the awaiters.
  void waitSeconds(std::uint32_t slot, double seconds, bool realtime);
  void waitFrame(std::uint32_t slot);
  bool startChild(std::uint32_t parentSlot, Sequence child);  // true: the parent waits

 private:
  struct Slot {
    Sequence::Handle handle;
    std::uint32_t generation = 1;
    Component* owner = nullptr;
    LifeRef hostLife;  // the component whose routine it is
    const Component* host = nullptr;  // set only when it is not the owner
    std::uint32_t prev = 0, next = 0;  // owner's list
    std::uint32_t parent = 0;          // waiting for this child (0: none)
    std::uint32_t child = 0;
    bool running = false;   // inside resume
    bool killed = false;    // stopped while running
    bool invoke = false;
    std::string name;       // invoke name
    std::uint32_t nextFree = 0;
  };
  struct Wake {
    double at;
    std::uint64_t order;
    std::uint32_t slot;
    std::uint32_t generation;
    std::int64_t frame;  // the frame the wait began in; it never ends in that frame
    bool operator>(const Wake& o) const { return at != o.at ? at > o.at : order > o.order; }
  };
  using WakeHeap = std::priority_queue<Wake, std::vector<Wake>, std::greater<Wake>>;

  std::uint32_t allocate(Component& owner, Sequence::Handle h);
  void release(std::uint32_t slot);
  void kill(std::uint32_t slot);
  void stopOwned(Component& owner, bool keepInvokes);
  // Resumes a slot; finishes it when it completes (and resumes a waiting parent).
  void resume(std::uint32_t slot);
  void finish(std::uint32_t slot, bool resumeParent);
  static SequenceId idOf(std::uint32_t slot, std::uint32_t generation) {
    return (static_cast<SequenceId>(generation) << 32) | slot;
  }
  bool valid(std::uint32_t slot, std::uint32_t generation) const {
    return slot > 0 && slot < slots_.size() && slots_[slot].generation == generation && slots_[slot].handle;
  }

  Engine& engine_;
  std::vector<Slot> slots_;  // slot 0 unused
  std::uint32_t freeList_ = 0;
  std::size_t live_ = 0;
  WakeHeap scaled_, realtime_;
  struct FrameWait {
    std::uint32_t slot, generation;
    std::int64_t frame;
  };
  std::vector<FrameWait> nextFrame_;
  std::uint64_t order_ = 0;
  std::vector<Wake> due_, dueRun_, later_;
  std::vector<FrameWait> frameRun_;
};

}  // namespace hm
