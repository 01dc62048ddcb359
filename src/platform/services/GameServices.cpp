/*
 * Refuses every request through one shared path, which logs the first refusal only and queues the
 * not-available reply.
 */
#include "platform/services/GameServices.h"

#include <string>

#include "platform/Log.h"

namespace gl {

void PlainGameServices::refuse(ReplyCallback done) {
  if (!told_) {
    told_ = true;
    log("Game services: " + std::string(kNotAvailable));
  }
  // The callback moves into the queued closure, so it outlives this call; posted in frame 7, it
  // runs at the first delivery of frame 8 or later.
  if (done) replies_.post([done = std::move(done)] { done(ServiceReply::notAvailable()); });
}

void PlainGameServices::signIn(ReplyCallback done) {
  refuse(std::move(done));
}

void PlainGameServices::reportAchievementProgress(std::string_view, double, ReplyCallback done) {
  refuse(std::move(done));
}

void PlainGameServices::reportScore(std::string_view, int64_t, ReplyCallback done) {
  refuse(std::move(done));
}

void PlainGameServices::showLeaderboards(ReplyCallback done) {
  refuse(std::move(done));
}

void PlainGameServices::showAchievements(ReplyCallback done) {
  refuse(std::move(done));
}

}  // namespace gl
