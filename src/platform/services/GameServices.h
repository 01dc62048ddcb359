// GameServices: sign-in, achievements and leaderboards of an online games service, and its plain
// local stand-in that answers "not available".
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/services/ReplyQueue.h"
#include "platform/services/ServiceReply.h"

namespace gl {

class GameServices {
 public:
  virtual ~GameServices() = default;
  virtual void signIn(ReplyCallback done) = 0;
  virtual bool isSignedIn() const = 0;
  // Progress in percent, 0..100; 100 unlocks it.
  virtual void reportAchievementProgress(std::string_view achievementId, double percent,
                                         ReplyCallback done) = 0;
  virtual void reportScore(std::string_view leaderboardId, int64_t score, ReplyCallback done) = 0;
  // The services' own screens; the reply says whether one opened.
  virtual void showLeaderboards(ReplyCallback done) = 0;
  virtual void showAchievements(ReplyCallback done) = 0;
};

class PlainGameServices final : public GameServices {
 public:
  explicit PlainGameServices(ReplyQueue& replies) : replies_(replies) {}
  void signIn(ReplyCallback done) override;
  bool isSignedIn() const override { return false; }
  void reportAchievementProgress(std::string_view achievementId, double percent,
                                 ReplyCallback done) override;
  void reportScore(std::string_view leaderboardId, int64_t score, ReplyCallback done) override;
  void showLeaderboards(ReplyCallback done) override;
  void showAchievements(ReplyCallback done) override;

 private:
  void refuse(ReplyCallback done);
  ReplyQueue& replies_;
  bool told_ = false;
};

}  // namespace gl
