/*
 * Asks for sign-in, scores, adverts, sharing and web pages through the plain services, which offer
 * none of them, and checks what comes back and when. A request does not answer inside its call:
 * the reply goes into a queue and is delivered in a later frame. Constructing OutsideServices
 * registers it with the world, where game code finds it, and destroying it takes it out together
 * with replies still waiting. A table of requests feeds one parameterized test; the remaining
 * tests cover ordering, teardown, replacement and empty callbacks.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/runtime/World.h"
#include "platform/services/OutsideServices.h"

namespace gltest {
namespace {

using gl::OutsideServices;

constexpr float kFrame = 1.0f / 60.0f;

// What came back, as "status:message" or "advert:result", with the frame it came on.
struct Answer {
  std::string what;
  int64_t frame;
};

// The callbacks it hands out capture this, so a recorder must stay in place while replies may
// still arrive.
struct Recorder {
  gl::World* world;
  std::vector<Answer> answers;

  gl::ReplyCallback reply() {
    return [this](const gl::ServiceReply& r) {
      // A status other than NotAvailable becomes "other:", so an unexpected one fails the string
      // comparison in the test.
      answers.push_back(
          {(r.status == gl::ServiceStatus::NotAvailable ? "notAvailable:" : "other:") + r.message,
           world->time().frameCount});
    };
  }
  gl::AdvertCallback advert() {
    return [this](gl::AdvertResult r) {
      answers.push_back({r == gl::AdvertResult::Failed ? "advert:failed" : "advert:other",
                         world->time().frameCount});
    };
  }
};

// One row of the table: name becomes the test's name suffix, ask makes the request, and expected
// is the text Recorder should have stored.
struct RequestCase {
  const char* name;
  std::function<void(OutsideServices&, Recorder&)> ask;
  const char* expected;
};

const std::vector<RequestCase>& requestCases() {
  // Built once and kept for the whole run, so references to its rows and the pointer Asker keeps
  // stay valid.
  static const std::vector<RequestCase> cases = {
      {"signIn", [](OutsideServices& s, Recorder& r) { s.gameServices().signIn(r.reply()); },
       "notAvailable:not available"},
      {"achievement",
       [](OutsideServices& s, Recorder& r) {
         s.gameServices().reportAchievementProgress("first_blood", 100.0, r.reply());
       },
       "notAvailable:not available"},
      {"score",
       [](OutsideServices& s, Recorder& r) {
         s.gameServices().reportScore("best_wave", 12, r.reply());
       },
       "notAvailable:not available"},
      {"leaderboards",
       [](OutsideServices& s, Recorder& r) { s.gameServices().showLeaderboards(r.reply()); },
       "notAvailable:not available"},
      {"achievements",
       [](OutsideServices& s, Recorder& r) { s.gameServices().showAchievements(r.reply()); },
       "notAvailable:not available"},
      {"rewardedAdvert",
       [](OutsideServices& s, Recorder& r) {
         s.adverts().show(gl::AdvertKind::Rewarded, gl::kGameScreenPlacement, r.advert());
       },
       "advert:failed"},
      {"fullScreenAdvert",
       [](OutsideServices& s, Recorder& r) {
         s.adverts().show(gl::AdvertKind::FullScreen, gl::kMainMenuPlacement, r.advert());
       },
       "advert:failed"},
      {"share",
       [](OutsideServices& s, Recorder& r) {
         s.shareSheet().share("I reached wave 12", "/tmp/shot.png", r.reply());
       },
       "notAvailable:not available"},
      {"webAddress",
       [](OutsideServices& s, Recorder& r) {
         s.webBrowser().open("https://example.org/; rm -rf ~", r.reply());
       },
       "notAvailable:not available"},
  };
  return cases;
}

// Asks once, from inside its first frame step, as game code does.
class Asker : public gl::Component {
  GL_COMPONENT(Asker)
  Asker(const RequestCase* request, Recorder* recorder) : request_(request), recorder_(recorder) {}
  // -1 means not asked yet; onFrameStep uses it to ask only once.
  int64_t askedOn = -1;
  // Starts at a value other than the expected 0, so the check cannot pass if the request was never
  // made.
  size_t answersRightAfterAsking = 99;
  int frameSteps = 0;
  std::vector<int> frameStepsAtAnswer;

 protected:
  void onFrameStep() override {
    ++frameSteps;
    if (askedOn >= 0) return;
    askedOn = world().time().frameCount;
    request_->ask(*world().findService<OutsideServices>(), *recorder_);
    // Read straight after the call, to tell an answer given inside it from one given later in the
    // same frame.
    answersRightAfterAsking = recorder_->answers.size();
  }

 private:
  const RequestCase* request_;
  Recorder* recorder_;
};

class OutsideRequest : public testing::TestWithParam<size_t> {};

TEST_P(OutsideRequest, NotAvailableArrivesOnTheNextFrameBeforeAnythingSteps) {
  const RequestCase& request = requestCases()[GetParam()];
  gl::World world;
  gl::LogCapture log;
  OutsideServices services(world);
  Recorder recorder{&world, {}};
  Asker& asker = world.createObject("asker").addComponent<Asker>(&request, &recorder);

  world.frame(kFrame);
  ASSERT_EQ(asker.askedOn, 1);
  EXPECT_EQ(asker.answersRightAfterAsking, 0u) << "answered inside the call";
  EXPECT_TRUE(recorder.answers.empty()) << "answered in the frame that asked";

  world.frame(kFrame);
  ASSERT_EQ(recorder.answers.size(), 1u);
  EXPECT_EQ(recorder.answers[0].what, request.expected);
  // Asked in frame 1, answered in frame 2; a third frame then shows the reply is not repeated.
  EXPECT_EQ(recorder.answers[0].frame, 2);
  EXPECT_EQ(asker.frameSteps, 2);

  world.frame(kFrame);
  EXPECT_EQ(recorder.answers.size(), 1u) << "answered twice";
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(log.contains("not available"));
}

INSTANTIATE_TEST_SUITE_P(Requests, OutsideRequest, testing::Range<size_t>(0, requestCases().size()),
                         [](const testing::TestParamInfo<size_t>& p) {
                           // The framework allows letters, digits and underscores in these names,
                           // and they must be unique.
                           return std::string(requestCases()[p.param].name);
                         });

TEST(OutsideServices, PlainOnesHaveNothingReadyAndNobodySignedIn) {
  gl::World world;
  OutsideServices services(world);
  EXPECT_FALSE(services.gameServices().isSignedIn());
  for (auto kind : {gl::AdvertKind::Rewarded, gl::AdvertKind::FullScreen})
    for (auto placement : {gl::kMainMenuPlacement, gl::kGameScreenPlacement})
      EXPECT_FALSE(services.adverts().isReady(kind, placement));
  EXPECT_EQ(world.findService<OutsideServices>(), &services);
}

// A service that runs before the replies are delivered, asking during the frame's input step.
class EarlyAsker : public gl::Service {
 public:
  explicit EarlyAsker(Recorder& r) : recorder_(r) {}
  // The first frame already has count 1 during this step, so the request is made once, before that
  // frame's replies go out.
  void readInput(gl::World& world) override {
    if (world.time().frameCount == 1)
      world.findService<OutsideServices>()->gameServices().signIn(recorder_.reply());
  }

 private:
  Recorder& recorder_;
};

TEST(OutsideServices, AskingEarlyInAFrameStillWaitsForTheNext) {
  gl::World world;
  Recorder recorder{&world, {}};
  EarlyAsker early(recorder);
  world.addService(early);
  OutsideServices services(world);
  world.frame(kFrame);
  EXPECT_TRUE(recorder.answers.empty());
  world.frame(kFrame);
  EXPECT_EQ(recorder.answers.size(), 1u);
  world.removeService(early);
}

TEST(OutsideServices, RepliesComeInOrderAndOnesAskedFromARepliesWaitAFrame) {
  gl::World world;
  OutsideServices services(world);
  std::vector<std::string> heard;
  // Asked before a frame has run, so the reply comes in frame 1. The inner request is made while
  // replies are being delivered; it must go to frame 2 rather than join the round in progress.
  services.gameServices().signIn([&](const gl::ServiceReply&) {
    heard.push_back("signIn@" + std::to_string(world.time().frameCount));
    services.gameServices().reportScore("best", 1, [&](const gl::ServiceReply&) {
      heard.push_back("score@" + std::to_string(world.time().frameCount));
    });
  });
  services.adverts().show(gl::AdvertKind::Rewarded, gl::kMainMenuPlacement, [&](gl::AdvertResult) {
    heard.push_back("advert@" + std::to_string(world.time().frameCount));
  });
  for (int i = 0; i < 3; ++i)
    world.frame(kFrame);
  EXPECT_EQ(heard, (std::vector<std::string>{"signIn@1", "advert@1", "score@2"}));
}

TEST(OutsideServices, RepliesStillWaitingWhenTheServicesGoAreNeverDelivered) {
  gl::World world;
  bool heard = false;
  {
    OutsideServices services(world);
    services.shareSheet().share("text", {}, [&](const gl::ServiceReply&) { heard = true; });
    // The reply is waiting when the scope ends; destroying the services must drop it, so that the
    // frame run afterwards does not call it.
    EXPECT_EQ(services.replies().pending(), 1u);
  }
  EXPECT_EQ(world.findService<OutsideServices>(), nullptr);
  world.frame(kFrame);
  EXPECT_FALSE(heard);
}

// A stand-in for a real implementation: it answers through the same queue.
class WatchedAdverts final : public gl::Adverts {
 public:
  // Only refers to the queue, which is reached through the same OutsideServices that will own this
  // object.
  explicit WatchedAdverts(gl::ReplyQueue& replies) : replies_(replies) {}
  bool isReady(gl::AdvertKind, std::string_view placement) const override {
    return placement == gl::kGameScreenPlacement;
  }
  void show(gl::AdvertKind, std::string_view, gl::AdvertCallback done) override {
    // Posting keeps the rule that show does not answer inside its own call; the callback is moved
    // into the closure because it must live until delivery.
    replies_.post([done = std::move(done)] { done(gl::AdvertResult::Finished); });
  }

 private:
  gl::ReplyQueue& replies_;
};

TEST(OutsideServices, AnImplementationCanBeSwappedInAndOutAgain) {
  gl::World world;
  OutsideServices services(world);
  services.setAdverts(std::make_unique<WatchedAdverts>(services.replies()));
  EXPECT_TRUE(services.adverts().isReady(gl::AdvertKind::Rewarded, gl::kGameScreenPlacement));
  std::vector<gl::AdvertResult> results;
  services.adverts().show(gl::AdvertKind::Rewarded, gl::kGameScreenPlacement,
                          [&](gl::AdvertResult r) { results.push_back(r); });
  EXPECT_TRUE(results.empty());
  world.frame(kFrame);
  EXPECT_EQ(results, std::vector<gl::AdvertResult>{gl::AdvertResult::Finished});

  // Null brings back the plain adverts, so nothing is ready again.
  services.setAdverts(nullptr);
  EXPECT_FALSE(services.adverts().isReady(gl::AdvertKind::Rewarded, gl::kGameScreenPlacement));
}

TEST(OutsideServices, AnEmptyCallbackAsksForNoReply) {
  gl::World world;
  OutsideServices services(world);
  services.gameServices().reportScore("best", 5, {});
  services.webBrowser().open("https://example.org", {});
  // Nothing is queued for an empty callback, so delivery never meets one it cannot call.
  EXPECT_EQ(services.replies().pending(), 0u);
}

}  // namespace
}  // namespace gltest
