/*
 * Runs coroutines on behalf of components and recycles their frames' memory. start takes the frame
 * over from the Routine, records it with its owner's id and epoch, and runs it to its first wait;
 * suspendRoutine stores that wait in the promise, and resume continues the routines whose wait is
 * over. Stopping only marks a record or outdates its epoch, and the frame is destroyed at a later
 * check. Records are erased solely at the end of resume, so indices hold while routines run.
 */
#include "platform/runtime/Routine.h"

#include <algorithm>
#include <new>

#include "platform/Log.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"

namespace gl {
namespace {

constexpr size_t kGranule = 64;
constexpr size_t kClasses = 64;  // frames up to 4 KiB are recycled

struct FreeBlock {
  FreeBlock* next;
};
FreeBlock* gFree[kClasses] = {};

// Rounds up to 64-byte steps and counts from zero: 1 to 64 bytes give class 0, 65 gives 1, 4096
// gives 63. At 4097 the result is 64, beyond the lists, and the block goes straight to the heap.
size_t classOf(size_t size) {
  return (size + kGranule - 1) / kGranule - 1;
}

}  // namespace

void* FrameAllocator::allocate(size_t size) {
  size_t c = classOf(size);
  if (c >= kClasses) return ::operator new(size);
  if (FreeBlock* b = gFree[c]) {
    gFree[c] = b->next;
    return b;
  }
  return ::operator new((c + 1) * kGranule);
}

// The size must be the one passed to allocate, as it alone decides which list the block joins.
// Listed blocks are kept for reuse and not returned to the heap.
void FrameAllocator::release(void* p, size_t size) {
  size_t c = classOf(size);
  if (c >= kClasses) {
    ::operator delete(p);
    return;
  }
  auto* b = static_cast<FreeBlock*>(p);
  b->next = gFree[c];
  gFree[c] = b;
}

void suspendRoutine(Routine::promise_type& p, RoutineWait wait, float seconds) {
  const Time& t = p.scheduler->time();
  // The current frame is stamped on the wait so that waitOver can refuse to end it within the same
  // frame.
  wait.frame = t.frameCount;
  if (wait.kind == RoutineWait::Kind::Seconds) wait.until = t.time + seconds;
  if (wait.kind == RoutineWait::Kind::RealSeconds) wait.until = t.unscaledTime + seconds;
  p.wait = wait;
}

RoutineScheduler::~RoutineScheduler() {
  for (size_t i = 0; i < records_.size(); ++i)
    finish(i);
}

RoutineHandle RoutineScheduler::start(Component& owner, Routine routine) {
  Routine::Handle handle = routine.release();
  if (!handle) return {};
  if (!owner.alive() || !owner.gameObject().activeInHierarchy()) {
    log(std::string("Routine couldn't be started because the object '") +
        owner.gameObject().name() + "' is inactive");
    // release has already taken the frame from the Routine, so it must be destroyed here or it
    // would leak.
    handle.destroy();
    return {};
  }
  handle.promise().scheduler = this;
  uint64_t serial = nextSerial_++;
  records_.push_back({handle, &owner, owner.objectId(), owner.routineEpoch_, serial, false});
  size_t index = records_.size() - 1;
  handle.resume();
  // Records are only appended while routines run, so the index still holds.
  const Record& r = records_[index];
  if (handle.done() || r.stopped || !ownerValid(r)) finish(index);
  return {serial};
}

void RoutineScheduler::stop(RoutineHandle h) {
  for (Record& r : records_)
    if (r.serial == h.serial) r.stopped = true;
}

bool RoutineScheduler::ownerValid(const Record& r) const {
  // The id is checked first because the owner's memory may be gone; the pointer is compared here
  // and followed only once it is known to be live.
  if (Registry::resolve(r.ownerId) != r.owner) return false;
  return r.owner->routineEpoch_ == r.epoch && r.owner->gameObject().activeInHierarchy();
}

bool RoutineScheduler::waitOver(const RoutineWait& w) const {
  // Even a wait of zero seconds set in frame 10 ends no earlier than frame 11.
  if (w.kind != RoutineWait::Kind::None && time_.frameCount <= w.frame) return false;
  switch (w.kind) {
    case RoutineWait::Kind::None:
    case RoutineWait::Kind::NextFrame:
      return true;
    case RoutineWait::Kind::Seconds:
      return time_.time >= w.until;
    case RoutineWait::Kind::RealSeconds:
      return time_.unscaledTime >= w.until;
    case RoutineWait::Kind::Until:
      return w.test(w.context);
  }
  return true;
}

// A frame is only ever destroyed while suspended: before it is resumed or after its resume
// returned, never while it runs.
void RoutineScheduler::finish(size_t index) {
  if (Routine::Handle h = records_[index].handle) {
    // The record lets go of the handle before the frame is destroyed, so a repeated finish on this
    // index finds nothing to destroy.
    records_[index].handle = {};
    h.destroy();
  }
}

void RoutineScheduler::resume() {
  // Routines started during this pass have already run to their first wait inside start, so they
  // are left for the next pass.
  const size_t count = records_.size();
  for (size_t i = 0; i < count; ++i) {
    Routine::Handle h = records_[i].handle;
    if (!h) continue;
    if (records_[i].stopped || !ownerValid(records_[i])) {
      finish(i);
      continue;
    }
    if (!waitOver(h.promise().wait)) continue;
    h.promise().wait = {};
    h.resume();
    // Checked again because the routine may have ended, been stopped, or deactivated its own
    // object while it ran.
    if (h.done() || records_[i].stopped || !ownerValid(records_[i])) finish(i);
  }
  std::erase_if(records_, [](const Record& r) { return !r.handle; });
}

// Looks just at whether the owner still resolves; stopped routines and those of inactive objects
// are left to resume, which also erases the emptied records.
void RoutineScheduler::abandonDestroyed() {
  for (size_t i = 0; i < records_.size(); ++i)
    if (records_[i].handle && Registry::resolve(records_[i].ownerId) != records_[i].owner)
      finish(i);
}

}  // namespace gl
