/*
 * Runs coroutines in a table of slots, each owning one suspended frame. Starting a sequence takes
 * the handle out of its Sequence, gives it a slot and runs it to its first wait; the awaiters then
 * record a wake, and resumeDue continues it once that wake is due. A sequence leaves through
 * finish when it completes or through kill when it is stopped or fails, and both end in release.
 * Any resume can start other sequences and grow the table, so slots are looked up again by index
 * afterwards.
 */
#include "platform/core/scheduler.h"

#include "platform/core/engine.h"

namespace hm {

namespace {
// Dispatch for a named delayed call, kept going after a failing call when repeating.
Sequence invokeRoutine(Engine* engine, Component* owner, std::function<void()> call, double first,
                       double every, bool repeating, const char* hook) {
  // The first wait happens even for 0 seconds, so the call never runs inside startInvoke. Each
  // repeat is timed from the frame that made the last call: with every = 0.5, a call made at 2.01
  // is followed by one due at 2.51.
  co_await wait(first);
  for (;;) {
    engine->guarded(*owner, hook, call);
    if (!repeating) co_return;
    co_await wait(every);
  }
}
}  // namespace

// Moving *this out leaves the awaited object empty, so its destructor does not destroy the frame
// the scheduler now owns. A true result keeps the parent suspended; false lets it go straight on.
bool Sequence::await_suspend(Handle parent) {
  Scheduler* s = parent.promise().scheduler;
  return s->startChild(parent.promise().slot, std::move(*this));
}

void WaitSeconds::await_suspend(Sequence::Handle h) {
  h.promise().scheduler->waitSeconds(h.promise().slot, seconds, realtime);
}

void NextFrame::await_suspend(Sequence::Handle h) { h.promise().scheduler->waitFrame(h.promise().slot); }

// Slot 0 is reserved so that 0 can mean "none" in the links, the free list and SequenceId.
Scheduler::Scheduler(Engine& engine) : engine_(engine) { slots_.resize(1); }

// Frames are destroyed directly rather than through release, so the scheduler does not write to
// owners or hosts here.
Scheduler::~Scheduler() {
  for (std::size_t i = 1; i < slots_.size(); ++i)
    if (slots_[i].handle) slots_[i].handle.destroy();
}

std::uint32_t Scheduler::allocate(Component& owner, Sequence::Handle h) {
  std::uint32_t id;
  if (freeList_) {
    id = freeList_;
    freeList_ = slots_[id].nextFree;
  } else {
    id = static_cast<std::uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  Slot& s = slots_[id];
  s.handle = h;
  s.owner = &owner;
  const Component* host = h.promise().host;
  s.hostLife = host ? host->lifeRef() : LifeRef();
  s.host = host && host != &owner ? host : nullptr;
  // The count lets stopHosted end its scan early; release takes it down again.
  if (s.host) ++s.host->foreignSequences_;
  s.parent = s.child = 0;
  s.running = s.killed = s.invoke = false;
  s.name.clear();
  // The awaiters reach the scheduler through the promise, so this must be set before the first
  // resume.
  h.promise().scheduler = this;
  h.promise().slot = id;
  // Link at the head of the owner's list.
  s.prev = 0;
  s.next = owner.firstSequence_;
  if (s.next) slots_[s.next].prev = id;
  owner.firstSequence_ = id;
  ++live_;
  return id;
}

void Scheduler::release(std::uint32_t id) {
  Slot& s = slots_[id];
  if (s.prev) slots_[s.prev].next = s.next;
  else if (s.owner) s.owner->firstSequence_ = s.next;
  if (s.next) slots_[s.next].prev = s.prev;
  if (s.host) --s.host->foreignSequences_;
  s.host = nullptr;
  if (s.handle) s.handle.destroy();
  s.handle = nullptr;
  s.owner = nullptr;
  s.hostLife = LifeRef();
  s.name.clear();
  // Raising the generation makes old ids and queued wakes invalid. Slot 3 with generation 1 has
  // the id (1 << 32) | 3; once released it is at generation 2, and that id no longer matches
  // whoever uses the slot next.
  ++s.generation;
  s.nextFree = freeList_;
  freeList_ = id;
  --live_;
}

SequenceId Scheduler::start(Component& owner, Sequence routine) {
  Sequence::Handle h = routine.release();
  if (!h) return 0;
  std::uint32_t id = allocate(owner, h);
  // Read before resuming: the sequence may end at once and its slot may be taken again. The check
  // then fails and the caller gets 0.
  std::uint32_t gen = slots_[id].generation;
  resume(id);
  return valid(id, gen) ? idOf(id, gen) : 0;
}

SequenceId Scheduler::startInvoke(Component& owner, std::string name, std::function<void()> call, double first,
                                  double every, bool repeating) {
  Sequence routine = invokeRoutine(&engine_, &owner, std::move(call), first, every, repeating, "delayed call");
  Sequence::Handle h = routine.release();
  std::uint32_t id = allocate(owner, h);
  slots_[id].invoke = true;
  slots_[id].name = std::move(name);
  std::uint32_t gen = slots_[id].generation;
  resume(id);
  return valid(id, gen) ? idOf(id, gen) : 0;
}

void Scheduler::resume(std::uint32_t id) {
  Slot* s = &slots_[id];
  // A member routine would go on using its destroyed component, so it is ended instead of resumed.
  if (!s->hostLife.alive()) {  // the routine's component is gone
    kill(id);
    return;
  }
  // While this is set, kill only marks the slot, because destroying a coroutine that is not
  // suspended is undefined behaviour.
  s->running = true;
  Sequence::Handle h = s->handle;
  h.resume();
  s = &slots_[id];  // the slot table may have grown meanwhile
  s->running = false;
  // Tested before the error and completion, so a sequence stopped during its own step does not
  // resume a waiting parent.
  if (s->killed) {
    kill(id);
    return;
  }
  if (h.promise().error) {
    std::exception_ptr e = h.promise().error;
    h.promise().error = nullptr;
    Component* owner = s->owner;
    // Rethrowing makes the stored error the current exception while reportFailure runs. The kill
    // below also ends a parent waiting for this sequence.
    try {
      std::rethrow_exception(e);
    } catch (...) {
      engine_.reportFailure(owner, "sequence");
    }
    kill(id);
    return;
  }
  if (h.done()) finish(id, true);
}

void Scheduler::finish(std::uint32_t id, bool resumeParent) {
  std::uint32_t parent = slots_[id].parent;
  if (parent) slots_[parent].child = 0;
  release(id);
  if (parent && resumeParent) resume(parent);
}

void Scheduler::kill(std::uint32_t id) {
  if (!slots_[id].handle) return;
  if (slots_[id].running) {  // destroyed once it returns from resume
    slots_[id].killed = true;
    return;
  }
  // A stopped child takes down the sequence that waits for it, and the other way round.
  std::uint32_t child = slots_[id].child;
  std::uint32_t parent = slots_[id].parent;
  // Both links are cut before the recursion so it cannot come back here. If A waits for B and B
  // for C, killing B releases C, then A, then B.
  slots_[id].child = slots_[id].parent = 0;
  if (child) {
    slots_[child].parent = 0;
    kill(child);
  }
  if (parent) {
    slots_[parent].child = 0;
    kill(parent);
  }
  release(id);
}

void Scheduler::stop(SequenceId sid) {
  auto id = static_cast<std::uint32_t>(sid & 0xFFFFFFFFu);
  auto gen = static_cast<std::uint32_t>(sid >> 32);
  if (valid(id, gen)) kill(id);
}

bool Scheduler::running(SequenceId sid) const {
  return valid(static_cast<std::uint32_t>(sid & 0xFFFFFFFFu), static_cast<std::uint32_t>(sid >> 32));
}

void Scheduler::stopOwned(Component& owner, bool keepInvokes) {
  // Killing one may take its parent or child with it, so each pass starts at the head.
  for (;;) {
    std::uint32_t cur = owner.firstSequence_;
    // A running one stays linked until it returns; mark it and skip past it.
    while (cur && (slots_[cur].running || (keepInvokes && slots_[cur].invoke))) {
      if (!(keepInvokes && slots_[cur].invoke)) slots_[cur].killed = true;
      cur = slots_[cur].next;
    }
    if (!cur) return;
    // This one is not running, so kill really releases it; the list gets shorter each pass and the
    // loop ends.
    kill(cur);
  }
}

void Scheduler::stopHosted(const Component& host) {
  for (std::uint32_t id = 1; id < slots_.size() && host.foreignSequences_ > 0; ++id)
    if (slots_[id].handle && slots_[id].host == &host) kill(id);
}

void Scheduler::cancelInvokes(Component& owner, std::string_view name) {
  std::uint32_t id = owner.firstSequence_;
  while (id) {
    // Taken before kill unlinks the slot. Invokes have no parent or child, so killing one leaves
    // the saved neighbour in place.
    std::uint32_t next = slots_[id].next;
    if (slots_[id].invoke && (name.empty() || slots_[id].name == name)) kill(id);
    id = next;
  }
}

bool Scheduler::isInvoking(const Component& owner, std::string_view name) const {
  for (std::uint32_t id = owner.firstSequence_; id; id = slots_[id].next)
    if (slots_[id].invoke && !slots_[id].killed && (name.empty() || slots_[id].name == name)) return true;
  return false;
}

void Scheduler::waitSeconds(std::uint32_t id, double seconds, bool realtime) {
  const Time& t = engine_.time();
  double now = realtime ? t.unscaledTime() : t.time();
  // Zero and negative waits fall due now, but the recorded frame holds them back to a later one.
  // The rising order number keeps equal times first come, first served.
  Wake w{now + (seconds > 0 ? seconds : 0), ++order_, id, slots_[id].generation, t.frameCount()};
  (realtime ? realtime_ : scaled_).push(w);
}

void Scheduler::waitFrame(std::uint32_t id) {
  nextFrame_.push_back({id, slots_[id].generation, engine_.time().frameCount()});
}

bool Scheduler::startChild(std::uint32_t parentId, Sequence routine) {
  Sequence::Handle h = routine.release();
  if (!h) return false;
  Component& owner = *slots_[parentId].owner;
  std::uint32_t id = allocate(owner, h);
  std::uint32_t gen = slots_[id].generation;
  slots_[id].parent = parentId;
  slots_[parentId].child = id;
  // Run the child to its first wait; if it ends there, the parent goes straight on.
  Slot* c = &slots_[id];
  // Not done through resume, which on completion would resume the parent while it is still inside
  // its own await.
  c->running = true;
  h.resume();
  c = &slots_[id];
  c->running = false;
  bool failed = static_cast<bool>(h.promise().error);
  if (failed) {
    std::exception_ptr e = h.promise().error;
    h.promise().error = nullptr;
    try {
      std::rethrow_exception(e);
    } catch (...) {
      engine_.reportFailure(&owner, "sequence");
    }
  }
  if (c->killed || failed) {
    slots_[id].parent = 0;
    slots_[parentId].child = 0;
    release(id);
    // Returning true leaves the parent suspended, and whoever resumed it then sees the mark and
    // ends it. Nested startChild calls pass the mark further up.
    slots_[parentId].killed = true;  // the parent is running; it ends when it suspends
    return true;
  }
  if (valid(id, gen) && h.done()) {
    finish(id, false);
    return false;
  }
  return true;
}

void Scheduler::resumeDue() {
  const Time& t = engine_.time();
  const std::int64_t frame = t.frameCount();
  constexpr double kEpsilon = 1e-6;  // frame times add up with rounding

  // Scratch vectors are members and swapped in turn, so a steady frame allocates nothing.
  due_.clear();
  // Due wakes are gathered before any is resumed, so waits begun in this step stay in the heaps.
  // Those begun earlier in this frame go to later_ and return after the loop; pushed back inside
  // it, they would be popped again without end. The tolerance covers sums such as ten steps of
  // 0.1, which give 0.9999999999999999.
  auto collect = [&](WakeHeap& heap, double now) {
    later_.clear();
    while (!heap.empty() && heap.top().at <= now + kEpsilon) {
      Wake w = heap.top();
      heap.pop();
      if (!valid(w.slot, w.generation)) continue;
      if (w.frame >= frame) later_.push_back(w);
      else due_.push_back(w);
    }
    for (const Wake& w : later_) heap.push(w);
  };
  // Scaled wakes come before real-time ones; the order by due time holds within each group.
  collect(scaled_, t.time());
  collect(realtime_, t.unscaledTime());

  frameRun_.clear();
  // Resumed sequences add to nextFrame_, so the loop walks a swapped-out list.
  frameRun_.swap(nextFrame_);
  // Next-frame waits first, then timed ones in the order they fall due.
  for (const FrameWait& f : frameRun_) {
    if (!valid(f.slot, f.generation)) continue;
    if (f.frame >= frame) nextFrame_.push_back(f);
    else resume(f.slot);
  }
  dueRun_.clear();
  dueRun_.swap(due_);
  for (const Wake& w : dueRun_)
    if (valid(w.slot, w.generation)) resume(w.slot);
}

}  // namespace hm
