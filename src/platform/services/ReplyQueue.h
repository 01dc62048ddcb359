// ReplyQueue: holds the answers of outside services until the next frame begins, so a caller is
// never called back from inside its own request.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace gl {

struct Time;

class ReplyQueue {
 public:
  explicit ReplyQueue(const Time& time) : time_(time) {}
  ReplyQueue(const ReplyQueue&) = delete;
  ReplyQueue& operator=(const ReplyQueue&) = delete;

  // Runs the reply at the first delivery of a later frame than this one.
  void post(std::function<void()> reply);
  // Runs, in posting order, the replies posted before this frame; those they post wait for the
  // next frame.
  void deliver();
  size_t pending() const { return queue_.size(); }

 private:
  struct Entry {
    int64_t frame;
    std::function<void()> reply;
  };
  const Time& time_;
  std::vector<Entry> queue_;
  std::vector<Entry> due_;
};

}  // namespace gl
