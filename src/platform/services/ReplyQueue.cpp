#include "platform/services/ReplyQueue.h"

#include <algorithm>
#include <iterator>

#include "platform/runtime/Time.h"

namespace gl {

void ReplyQueue::post(std::function<void()> reply) {
  if (reply) queue_.push_back({time_.frameCount, std::move(reply)});
}

void ReplyQueue::deliver() {
  // Frames only grow, so the replies that are due are the front of the queue.
  const int64_t frame = time_.frameCount;
  const auto firstLater = std::find_if(queue_.begin(), queue_.end(),
                                       [frame](const Entry& e) { return e.frame >= frame; });
  if (firstLater == queue_.begin()) return;
  due_.assign(std::make_move_iterator(queue_.begin()), std::make_move_iterator(firstLater));
  queue_.erase(queue_.begin(), firstLater);
  for (Entry& e : due_)
    e.reply();
  due_.clear();
}

}  // namespace gl
