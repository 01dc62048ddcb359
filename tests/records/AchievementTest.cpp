/*
 * Checks how achievement slots are earned, stored in the preferences and reported to the game
 * services. The fixture joins a world to a preference store in a fresh folder and to a recorder
 * that notes each report as text, so a test can compare both with what the static slot tables
 * hold. Those tables outlive a test, so they are reset before and after each one. The last test
 * leaves out the store and the services.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/StaticState.h"
#include "platform/prefs/Preferences.h"
#include "platform/runtime/World.h"
#include "platform/services/OutsideServices.h"
#include "records/AchievementHandler.h"
#include "records/AchievementManager.h"
#include "waves/TinyArena.h"

namespace gltest {
namespace {

using gravelock::AchievementHandler;
using gravelock::AchievementManager;

// Notes every achievement report.
class RecordingServices final : public gl::GameServices {
 public:
  // Keeps a reference to the test's own list, which stays readable after the services object has
  // been handed over.
  explicit RecordingServices(std::vector<std::string>& reports) : reports_(reports) {}
  void signIn(gl::ReplyCallback) override {}
  bool isSignedIn() const override { return true; }
  // The percentage is cut to a whole number, giving entries such as
  // "achievement_finished_wave_1@100". The reply callback is never called.
  void reportAchievementProgress(std::string_view id, double percent, gl::ReplyCallback) override {
    reports_.push_back(std::string(id) + "@" + std::to_string(static_cast<int>(percent)));
  }
  void reportScore(std::string_view, int64_t, gl::ReplyCallback) override {}
  void showLeaderboards(gl::ReplyCallback) override {}
  void showAchievements(gl::ReplyCallback) override {}

 private:
  std::vector<std::string>& reports_;
};

// Members are built from top to bottom and destroyed in reverse, so the folder exists before the
// preferences that use its path, and the preferences outlive the world that is given a pointer to
// them.
struct AchievementTest : testing::Test {
  std::vector<std::string> reports;  // outlives the services that write to it
  TempFolder folder{freshFolder("gravelock-achievements")};
  gl::Preferences prefs{folder.path};
  gl::World world;
  gl::OutsideServices outside{world};

  AchievementTest() {
    gravelock::resetStaticState();
    world.setPrefs(&prefs);
    outside.setGameServices(std::make_unique<RecordingServices>(reports));
  }
  ~AchievementTest() override { gravelock::resetStaticState(); }
  std::vector<int> stored(const char* key) const { return prefs.getIntArray(key); }
};

TEST_F(AchievementTest, SlotZeroIsEarnedReportedAndStoredOnce) {
  AchievementHandler::WhichAchievement(world, 0);
  EXPECT_EQ(AchievementManager::Achievements[0], 1);
  EXPECT_EQ(reports, (std::vector<std::string>{"achievement_finished_wave_1@100"}));
  // The whole table of 27 slots is stored, not just the earned one.
  std::vector<int> expected(27, 0);
  expected[0] = 1;
  EXPECT_EQ(stored("Achievements"), expected);

  AchievementHandler::WhichAchievement(world, 0);
  EXPECT_EQ(reports.size(), 1u) << "an earned slot is not reported again by this call";
}

TEST_F(AchievementTest, EachNewSlotReportsEveryEarnedSlotAgain) {
  AchievementHandler::WhichAchievement(world, 3);
  reports.clear();
  // Slot 3 is already earned, so earning slot 6 reports both, in slot order.
  AchievementHandler::WhichAchievement(world, 6);
  EXPECT_EQ(reports, (std::vector<std::string>{"achievement_completed_stage_3@100",
                                               "achievement_brainssss@100"}));
}

TEST_F(AchievementTest, SlotsOutsideTheTableAreIgnored) {
  // The last slot is 26, so 27 is the first index past the end. A refused index must not write the
  // key at all.
  AchievementHandler::WhichAchievement(world, 27);
  AchievementHandler::WhichAchievement(world, -1);
  EXPECT_TRUE(reports.empty());
  EXPECT_FALSE(prefs.hasKey("Achievements"));
  // Slots 10 to 26 are kept and stored, but have no achievement to report.
  AchievementHandler::WhichAchievement(world, 26);
  EXPECT_TRUE(reports.empty());
  EXPECT_EQ(stored("Achievements").at(26), 1);
}

struct MarksCase {
  std::vector<int> set;  // indices set to 1
  bool earnsSlot8;
};
void PrintTo(const MarksCase& c, std::ostream* os) {
  *os << c.set.size() << " marks";
}
// Adds a parameter to the same fixture, which the TEST_F cases go on using without one.
class CompletedAllGame : public AchievementTest, public testing::WithParamInterface<MarksCase> {};

TEST_P(CompletedAllGame, StoresTheMarksAndEarnsSlotEightAtExactlyThree) {
  for (int index : GetParam().set)
    AchievementHandler::completedallgameID[static_cast<size_t>(index)] = 1;
  // The marks were set directly in the static array, so this call has to both store them and judge
  // their sum.
  AchievementHandler::CheckCompletedAllGame(world);
  const std::vector<int> marks = stored("completedallgameID");
  ASSERT_EQ(marks.size(), 10u);
  EXPECT_EQ(AchievementHandler::SumArray(marks), static_cast<int>(GetParam().set.size()));
  EXPECT_EQ(AchievementManager::Achievements[8], GetParam().earnsSlot8 ? 1 : 0);
}

// The sums are 2, 3, 4 and 0. The row with 4 shows that slot 8 needs exactly three marks, not at
// least three.
INSTANTIATE_TEST_SUITE_P(Marks, CompletedAllGame,
                         testing::Values(MarksCase{{1, 2}, false}, MarksCase{{1, 2, 3}, true},
                                         MarksCase{{0, 1, 2, 3}, false}, MarksCase{{}, false}));

TEST_F(AchievementTest, ProgramStartReadsTheStoreAndReportsWhatWasEarned) {
  // Eight values for 27 slots: the missing ones are expected to read as 0, and slots 1 and 7 to be
  // reported.
  prefs.setIntArray("Achievements", {0, 1, 0, 0, 0, 0, 0, 1});  // an older, shorter array
  // Twelve values for ten marks: the two 7s lie past the end and must be dropped, or the sum would
  // be 16 and not 2.
  prefs.setIntArray("completedallgameID", {0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 7, 7});
  AchievementManager::loadAtStart(world);
  EXPECT_EQ(reports, (std::vector<std::string>{"achievement_completed_stage_1@100",
                                               "achievement_dead_man_walking@100"}));
  EXPECT_EQ(AchievementManager::Achievements[7], 1);
  EXPECT_EQ(AchievementManager::Achievements[26], 0);
  EXPECT_EQ(AchievementHandler::SumArray(AchievementHandler::completedallgameID), 2);
  EXPECT_EQ(stored("Achievements").size(), 27u) << "written back whole";
}

// There is no fixture here, so the test resets the statics itself at both ends. The slot must be
// set in memory even though nothing can store or report it.
TEST(AchievementWithoutServices, SlotsAreStillSetWithNoServicesOrStore) {
  gravelock::resetStaticState();
  gl::World world;
  AchievementHandler::WhichAchievement(world, 2);
  EXPECT_EQ(AchievementManager::Achievements[2], 1);
  gravelock::resetStaticState();
}

}  // namespace
}  // namespace gltest
