// The end of a wave and what follows it: the player model told, the store, the stage screens,
// the next wave, and the achievements earned along the way.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "TinyArena.h"
#include "core/PrefKeys.h"
#include "difficulty/PlayerModel.h"
#include "platform/services/OutsideServices.h"
#include "records/AchievementHandler.h"
#include "records/AchievementManager.h"
#include "rewards/AdvertHandler.h"
#include "waves/WaveHud.h"

namespace gltest {
namespace {

using gravelock::AchievementHandler;
using gravelock::AchievementManager;
using gravelock::CharacterStats;
using gravelock::WaveManager;

// Frames that carry a test past the delay after a wave: two seconds give 2 * 60 + 2 = 122. The two
// frames on top keep a rounding error in the summed frame times from ending the wait just short of
// the delay.
constexpr int kAfterWaveFrames = static_cast<int>(WaveManager::kAfterWaveDelay * 60) + 2;

// The usual arena without countdowns, with the screens as plain hidden objects and a player
// who outlives any fight.
struct WaveEnd : testing::Test {
  TinyArena arena;
  WaveManager* wm = nullptr;
  gl::GameObject* store = nullptr;
  gl::GameObject* storeControl = nullptr;
  gl::GameObject* stageComplete = nullptr;
  gl::GameObject* gameComplete = nullptr;

  // Runs no frame, so a test can still choose the wave or the inmate before the director's first
  // frame. The four screens are wired to the director here, and the tests read the same objects
  // through the fixture's pointers, which arena.world owns.
  void SetUp() override {
    wm = &arena.standard();
    wm->SkipCountdown = true;
    arena.player->Health = 1e9f;
    store = &screen("WeaponStoreGO");
    storeControl = &screen("HideShopButton");
    stageComplete = &screen("StageCompleteGO");
    gameComplete = &screen("StageCompleteGO2");
    wm->WeaponStoreGO = *store;
    wm->HideShopButton = *storeControl;
    wm->StageCompleteGO = *stageComplete;
    wm->StageCompleteGO2 = *gameComplete;
  }

  // The screen starts hidden, so a test that later finds it active knows that it was shown during
  // the run.
  gl::GameObject& screen(const char* name) {
    gl::GameObject& o = arena.world.createObject(name);
    o.setActive(false);
    return o;
  }

  // Sets both the inmate's number and the flag, because the character's own check keeps Special in
  // step with the chosen inmate and could undo a flag set alone.
  void playSpecialInmate() {
    CharacterStats::CharacterSpriteID = 42;
    arena.player->Special = true;
  }

  // Kills every enemy as it comes until the director has handled the wave's end.
  void clearWave() {
    // A failed ASSERT in this helper leaves only the helper, not the test that called it, so the
    // wave number is put in the message to show where things went wrong.
    ASSERT_GT(arena.runUntilSpawning(), 0) << "wave " << wm->CurrentWave;
    // runUntil runs a frame before it calls this condition, so enemies killed here are noticed by
    // the director in the following frame. Striking again after each frame also catches those that
    // spawn later in the wave.
    ASSERT_GT(arena.runUntil([&] {
      wm->KillAllEnemies();
      return WaveManager::WaveComplete;
    }),
              0)
        << "wave " << wm->CurrentWave;
  }

  // What the wave's end led to once its two seconds are over.
  enum class Next { Store, NextWave, StageComplete, GameComplete };
  // Looks for an open screen in turn and takes none to mean that the next wave began, which the
  // wave number must then confirm. Call it straight after clearWave, since the wait is counted
  // from the wave's end.
  Next afterTheWave(int wave) {
    arena.frames(kAfterWaveFrames);
    if (store->activeSelf()) return Next::Store;
    if (stageComplete->activeSelf()) return Next::StageComplete;
    if (gameComplete->activeSelf()) return Next::GameComplete;
    EXPECT_EQ(wm->CurrentWave, wave + 1);
    return Next::NextWave;
  }
};

// The default branch stands for GameComplete and gives the function a return value on every path.
const char* nameOf(WaveEnd::Next n) {
  switch (n) {
    case WaveEnd::Next::Store:
      return "store";
    case WaveEnd::Next::NextWave:
      return "next wave";
    case WaveEnd::Next::StageComplete:
      return "stage complete";
    default:
      return "game complete";
  }
}

struct RiotCase {
  int wave;
  bool special;
  WaveEnd::Next next;
};
// GoogleTest finds this overload through the namespace of RiotCase and uses it to print the
// parameter, instead of dumping the bytes of the struct.
void PrintTo(const RiotCase& c, std::ostream* os) {
  *os << "wave " << c.wave << (c.special ? ", special inmate" : "") << " -> " << nameOf(c.next);
}
// WaveEnd is already a testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class RiotWaveEnd : public WaveEnd, public testing::WithParamInterface<RiotCase> {};

TEST_P(RiotWaveEnd, LeadsTwoSecondsLaterToTheStoreTheNextWaveOrTheStageScreen) {
  const RiotCase& c = GetParam();
  wm->CurrentWave = c.wave;
  if (c.special) playSpecialInmate();
  clearWave();
  EXPECT_FALSE(store->activeSelf() || stageComplete->activeSelf() || gameComplete->activeSelf())
      << "nothing shows before the two seconds are over";
  EXPECT_EQ(wm->CurrentWave, c.wave);
  const WaveEnd::Next next = afterTheWave(c.wave);
  EXPECT_EQ(next, c.next) << nameOf(next);
  EXPECT_EQ(storeControl->activeSelf(), c.next == Next::Store);
  // The flag stays up while a screen waits and goes down once the next wave begins. For a store
  // case this reads true != false, for a next-wave case false != true; both hold.
  EXPECT_TRUE(WaveManager::WaveComplete != (c.next == Next::NextWave));
}

// Waves 1 and 9 open the store for an ordinary inmate, while waves 1 and 19 lead a special one
// straight on. The tens up to 40 end a stage and 50 ends the game, for either kind of inmate.
INSTANTIATE_TEST_SUITE_P(Riot, RiotWaveEnd,
                         testing::Values(RiotCase{1, false, WaveEnd::Next::Store},
                                         RiotCase{9, false, WaveEnd::Next::Store},
                                         RiotCase{1, true, WaveEnd::Next::NextWave},
                                         RiotCase{19, true, WaveEnd::Next::NextWave},
                                         RiotCase{10, false, WaveEnd::Next::StageComplete},
                                         RiotCase{10, true, WaveEnd::Next::StageComplete},
                                         RiotCase{20, true, WaveEnd::Next::StageComplete},
                                         RiotCase{30, true, WaveEnd::Next::StageComplete},
                                         RiotCase{40, true, WaveEnd::Next::StageComplete},
                                         RiotCase{50, false, WaveEnd::Next::GameComplete},
                                         RiotCase{50, true, WaveEnd::Next::GameComplete}));

TEST_F(WaveEnd, ClosingTheStoreStartsTheNextWaveAndAnotherEndOpensItAgain) {
  clearWave();
  ASSERT_EQ(afterTheWave(1), Next::Store);
  EXPECT_EQ(wm->runStats.storeOpenings, 1);
  // Closing the store does all of this within the call: no frame runs before the checks, yet the
  // screen is hidden, the flag is down and wave 2 has its limit of 19.
  wm->ClosedWeaponScreen();
  EXPECT_FALSE(store->activeSelf());
  EXPECT_FALSE(storeControl->activeSelf());
  EXPECT_FALSE(WaveManager::WaveComplete);
  EXPECT_EQ(wm->CurrentWave, 2);
  EXPECT_EQ(wm->spawnLimit, 19);
  clearWave();
  EXPECT_EQ(afterTheWave(2), Next::Store);
  EXPECT_EQ(wm->runStats.wavesCleared, 2);
  EXPECT_EQ(wm->runStats.storeOpenings, 2);
}

TEST(ZombieWaveEnd, WavesGoOnByThemselvesAndEveryThirdOpensTheStore) {
  TinyArena arena;
  // Must follow the arena, whose constructor resets the class-level fields, and precede the
  // director, which takes its mode from this one.
  gravelock::UIManager::ZombieMode = true;
  WaveManager& wm = arena.standard();
  wm.SkipCountdown = true;
  arena.player->Health = 1e9f;
  gl::GameObject& store = arena.world.createObject("WeaponStoreGO");
  store.setActive(false);
  wm.WeaponStoreGO = store;
  std::vector<int> opened;
  for (int wave = 1; wave <= 6; ++wave) {
    ASSERT_EQ(wm.CurrentWave, wave);
    ASSERT_GT(arena.runUntilSpawning(), 0);
    ASSERT_GT(arena.runUntil([&] {
      wm.KillAllEnemies();
      return WaveManager::WaveComplete;
    }),
              0);
    EXPECT_EQ(wm.spawnCount, wm.spawnLimit) << "the wave ends once all its zombies are dead";
    arena.frames(kAfterWaveFrames);
    // Closing the store starts the next wave and hides the screen again for the next round of the
    // loop. When it stays shut, the wave check at the top of the loop proves that the director
    // went on by itself.
    if (store.activeSelf()) {
      opened.push_back(wave);
      wm.ClosedWeaponScreen();
    }
  }
  EXPECT_EQ(opened, (std::vector<int>{3, 6}));
  EXPECT_EQ(wm.CurrentWave, 7);
}

TEST_F(WaveEnd, AfterWave50NoWaveComesEvenWhenBeginNextWaveIsCalled) {
  wm->CurrentWave = 50;
  clearWave();
  ASSERT_EQ(afterTheWave(50), Next::GameComplete);
  const int spawned = wm->runStats.enemiesSpawned;
  // WaveComplete is still up on the game complete screen, as RiotWaveEnd checks, and is down after
  // these calls. They clear the flag without starting a wave, and ten seconds of frames bring no
  // enemy.
  wm->BeginNextWave();
  wm->BeginNextWave();
  arena.frames(10 * 60);
  EXPECT_EQ(wm->CurrentWave, 50);
  EXPECT_FALSE(wm->spawn);
  EXPECT_EQ(wm->runStats.enemiesSpawned, spawned);
  EXPECT_FALSE(WaveManager::WaveComplete);
}

TEST_F(WaveEnd, TheEndOfAWaveIsHandledOnceAndTellsThePlayerModel) {
  buildWaveHud(arena.world, *wm);
  auto& model = arena.world.createObject("PlayerModel").addComponent<gravelock::PlayerModel>();
  // The model is hooked up by hand before any frame runs, so that it is in place when the wave
  // ends.
  gravelock::PlayerModel::PM = model;
  model.Character = *arena.player;
  clearWave();
  EXPECT_FALSE(wm->EnemiesLeftParent->activeSelf());
  EXPECT_FALSE(wm->WaveCounter->enabled());
  EXPECT_FALSE(wm->EnemiesToKill->enabled());
  EXPECT_FALSE(wm->spawn);
  EXPECT_TRUE(wm->EnemiesSpawnedForCount.empty());
  EXPECT_EQ(wm->WeightUsed, 0);
  // Stale checks of the last spawning frames come due after the end; none handles it again.
  arena.frames(kAfterWaveFrames + 120);
  EXPECT_EQ(wm->runStats.wavesCleared, 1);
  EXPECT_EQ(wm->runStats.storeOpenings, 1);
  // A second handling of the end would have scheduled the store again, so no such call may still
  // be pending.
  EXPECT_FALSE(wm->isInvoking("ShowShopWindow"));
  EXPECT_EQ(model.evaluations.size(), 1u) << "the model evaluates the wave once";
  EXPECT_EQ(wm->runStats.enemiesKilled, wm->runStats.enemiesSpawned)
      << "each death counted once, however often the enemies were struck";
}

// Counts the full-screen adverts asked for; one is ready when the test says so.
class CountingAdverts final : public gl::Adverts {
 public:
  explicit CountingAdverts(bool ready) : ready_(ready) {}
  bool isReady(gl::AdvertKind kind, std::string_view placement) const override {
    return ready_ && kind == gl::AdvertKind::FullScreen && placement == gl::kGameScreenPlacement;
  }
  // Ignores the callback it is given, so the stage screen has to appear without waiting for the
  // advert to report back.
  void show(gl::AdvertKind kind, std::string_view placement, gl::AdvertCallback) override {
    if (kind == gl::AdvertKind::FullScreen && placement == gl::kGameScreenPlacement) ++*shown_;
  }
  // Shared because setAdverts takes over the object itself; the test keeps its own copy of this
  // pointer and can still read the count afterwards.
  std::shared_ptr<int> shown_ = std::make_shared<int>(0);

 private:
  bool ready_;
};

struct AdvertCase {
  int wave;
  bool handler;
  bool ready;
  int adverts;
};
void PrintTo(const AdvertCase& c, std::ostream* os) {
  *os << "wave " << c.wave << (c.handler ? ", advert handler" : ", no handler")
      << (c.ready ? ", advert ready" : "");
}
class StageAdverts : public WaveEnd, public testing::WithParamInterface<AdvertCase> {};

TEST_P(StageAdverts, AskForAFullScreenAdvertOnlyWithTheHandlerAndShowTheScreenEitherWay) {
  const AdvertCase& c = GetParam();
  gl::OutsideServices services(arena.world);
  auto adverts = std::make_unique<CountingAdverts>(c.ready);
  const std::shared_ptr<int> shown = adverts->shown_;
  services.setAdverts(std::move(adverts));
  gl::GameObject& handler = arena.world.createObject("AdvertHandler");
  // The object exists in every case and just the component is missing without a handler, which
  // leaves AdvertHandler::instance as the arena's reset put it.
  if (c.handler)
    gravelock::AdvertHandler::instance = handler.addComponent<gravelock::AdvertHandler>();
  wm->CurrentWave = c.wave;
  clearWave();
  const Next next = afterTheWave(c.wave);
  EXPECT_EQ(next, c.wave == 50 ? Next::GameComplete : Next::StageComplete) << nameOf(next);
  EXPECT_EQ(*shown, c.adverts);
}

// The first two cases ask for one advert; taking away either the ready advert or the handler
// brings the count to 0, while the screen is still expected.
INSTANTIATE_TEST_SUITE_P(Screens, StageAdverts,
                         testing::Values(AdvertCase{20, true, true, 1},
                                         AdvertCase{50, true, true, 1},
                                         AdvertCase{20, true, false, 0},
                                         AdvertCase{20, false, true, 0},
                                         AdvertCase{50, false, true, 0}));

// Slot and completion marks of each finished wave; a special inmate earns none of them.
struct AchievementCase {
  bool zombie;
  int wave;
  int slot;  // -1: none
  int mark;  // -1: none
};
void PrintTo(const AchievementCase& c, std::ostream* os) {
  *os << (c.zombie ? "zombie" : "riot") << " wave " << c.wave;
}
class WaveAchievements : public testing::TestWithParam<AchievementCase> {};

TEST_P(WaveAchievements, AreEarnedByTheWaveFinishedAndNotBySpecialInmates) {
  const AchievementCase& c = GetParam();
  // Each pass builds its own arena, whose constructor and destructor reset the class-level arrays,
  // so nothing earned in one pass shows up in the other.
  for (const bool special : {true, false}) {
    TinyArena arena;
    gravelock::UIManager::ZombieMode = c.zombie;
    WaveManager& wm = arena.standard();
    arena.frames(1);
    if (special) {
      CharacterStats::CharacterSpriteID = 40;
      arena.player->Special = true;
    }
    wm.CurrentWave = c.wave;
    // Called directly, with no enemies fought, so what is earned depends on the wave number, the
    // mode and the inmate alone.
    wm.FinishedWave();
    std::vector<int> earned;
    for (size_t k = 0; k < 10; ++k)
      if (AchievementManager::Achievements[k] == 1) earned.push_back(static_cast<int>(k));
    std::vector<int> marks;
    for (size_t k = 0; k < AchievementHandler::completedallgameID.size(); ++k)
      if (AchievementHandler::completedallgameID[k] == 1) marks.push_back(static_cast<int>(k));
    const std::vector<int> none;
    // The condition groups as (special || c.slot < 0). Riot wave 50 therefore expects slot 5 and
    // mark 1 from an ordinary inmate, and two empty lists from a special one.
    EXPECT_EQ(earned, special || c.slot < 0 ? none : std::vector<int>{c.slot}) << special;
    EXPECT_EQ(marks, special || c.mark < 0 ? none : std::vector<int>{c.mark}) << special;
    if (!special && c.mark >= 0) {
      const std::vector<int> stored =
          arena.prefs.getIntArray(gravelock::PrefKeys::completedallgameID);
      // Stops the test when the stored array is too short, before the next line indexes it.
      ASSERT_GT(stored.size(), static_cast<size_t>(c.mark));
      EXPECT_EQ(stored[static_cast<size_t>(c.mark)], 1) << "the marks are stored";
    }
  }
}

// In riot mode the slot is the wave divided by ten, 10 giving 1 and 50 giving 5, and just wave 50
// leaves a mark. Zombie mode earns at 50 and 100 instead. Waves 9 and 49 check that nothing comes
// one wave early.
INSTANTIATE_TEST_SUITE_P(
    Waves, WaveAchievements,
    testing::Values(AchievementCase{false, 9, -1, -1}, AchievementCase{false, 10, 1, -1},
                    AchievementCase{false, 20, 2, -1}, AchievementCase{false, 30, 3, -1},
                    AchievementCase{false, 40, 4, -1}, AchievementCase{false, 50, 5, 1},
                    AchievementCase{true, 10, -1, -1}, AchievementCase{true, 49, -1, -1},
                    AchievementCase{true, 50, 6, -1}, AchievementCase{true, 100, 7, 2}));

}  // namespace
}  // namespace gltest
