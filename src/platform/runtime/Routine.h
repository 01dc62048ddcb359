// Routines: step-wise behaviours written as C++20 coroutines that wait for seconds, a frame or
// a condition. Their frames come from a recycling allocator, so starting one does not touch the
// heap once the pool has warmed up.
#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <utility>
#include <vector>

#include "platform/runtime/Object.h"

namespace gl {

class Component;
class RoutineScheduler;

// Recycles coroutine frames by size class.
class FrameAllocator {
 public:
  static void* allocate(size_t size);
  static void release(void* p, size_t size);
};

struct RoutineWait {
  enum class Kind : uint8_t { None, Seconds, RealSeconds, NextFrame, Until };
  Kind kind = Kind::None;
  double until = 0.0;
  int64_t frame = 0;  // the frame it suspended in; it never resumes in that same frame
  bool (*test)(const void*) = nullptr;
  const void* context = nullptr;
};

class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    RoutineScheduler* scheduler = nullptr;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    // Suspended until the scheduler takes it, which then runs it to its first wait at once.
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }

    static void* operator new(size_t size) { return FrameAllocator::allocate(size); }
    static void operator delete(void* p, size_t size) { FrameAllocator::release(p, size); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  Handle release() { return std::exchange(handle_, {}); }

 private:
  explicit Routine(Handle h) : handle_(h) {}
  Handle handle_{};
};

// Identifies one started routine, for stopping it. Zero is none.
struct RoutineHandle {
  uint64_t serial = 0;
  explicit operator bool() const { return serial != 0; }
};

// Records what a routine waits for, stamped with the current frame.
void suspendRoutine(Routine::promise_type& p, RoutineWait wait, float seconds = 0.0f);

// co_await waitSeconds(1.5f): resumes once that much scaled game time has passed.
struct WaitSeconds {
  float seconds;
  bool realtime = false;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    RoutineWait w;
    w.kind = realtime ? RoutineWait::Kind::RealSeconds : RoutineWait::Kind::Seconds;
    suspendRoutine(h.promise(), w, seconds);
  }
  void await_resume() const noexcept {}
};
inline WaitSeconds waitSeconds(float seconds) {
  return {seconds, false};
}
// Unscaled: for menus, which run while the game is paused.
inline WaitSeconds waitSecondsRealtime(float seconds) {
  return {seconds, true};
}

// co_await nextFrame(): resumes at the next frame's routine pass.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    RoutineWait w;
    w.kind = RoutineWait::Kind::NextFrame;
    suspendRoutine(h.promise(), w);
  }
  void await_resume() const noexcept {}
};
inline NextFrame nextFrame() {
  return {};
}

// co_await waitUntil([&] { return done; }): the condition is tested at each routine pass from
// the next frame on. The condition lives in the routine's frame, so waiting allocates nothing.
template <class F>
struct WaitUntil {
  F condition;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    RoutineWait w;
    w.kind = RoutineWait::Kind::Until;
    w.test = [](const void* c) { return static_cast<bool>((*static_cast<const F*>(c))()); };
    w.context = &condition;
    suspendRoutine(h.promise(), w);
  }
  void await_resume() const noexcept {}
};
template <class F>
WaitUntil<F> waitUntil(F condition) {
  return {std::move(condition)};
}

struct Time;

class RoutineScheduler {
 public:
  explicit RoutineScheduler(const Time& time) : time_(time) {}
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  RoutineHandle start(Component& owner, Routine routine);
  void stop(RoutineHandle handle);
  // Resumes, in start order, the routines whose wait is over; routines started during the pass
  // wait for the next one.
  void resume();
  // Destroys the frames of routines owned by components that are about to be freed.
  void abandonDestroyed();
  size_t size() const { return records_.size(); }
  const Time& time() const { return time_; }

 private:
  struct Record {
    Routine::Handle handle;
    Component* owner;
    ObjectId ownerId;
    uint32_t epoch;
    uint64_t serial;
    bool stopped;
  };
  bool ownerValid(const Record& r) const;
  bool waitOver(const RoutineWait& w) const;
  void finish(size_t index);

  const Time& time_;
  std::vector<Record> records_;
  uint64_t nextSerial_ = 1;
};

}  // namespace gl
