// Choosing where a run starts: the stage buttons that open with the best run, the drop-down of
// stages, the chooser the director reads, and the switch to a zombie run through the loading
// screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/arena/ArenaScene.h"
#include "content/arena/ArenaWorld.h"
#include "content/loading/LoadingScreen.h"
#include "core/PrefKeys.h"
#include "frontend/UIManager.h"
#include "frontend/levelload.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/ProgressBar.h"
#include "waves/ChosenWaveHandler.h"
#include "waves/TinyArena.h"
#include "waves/UpdateStartingWave.h"
#include "waves/WaveManager.h"
#include "waves/WaveUnlockCheck.h"

namespace gltest {
namespace {

using gravelock::ChosenWaveHandler;
using gravelock::UpdateStartingWave;
using gravelock::WaveManager;
using gravelock::WaveUnlockCheck;
namespace Keys = gravelock::PrefKeys;

// The chooser, and a row of five stage buttons under one parent as a menu lays them out.
struct StageRow {
  // The row is inactive while it is filled, so no check starts before its button and parent are in
  // place. Activating it and running one frame starts all five together, with the chooser already
  // in the world.
  explicit StageRow(TinyArena& arena) {
    gl::World& w = arena.world;
    chooser = &w.createObject("ChosenWaveHandler").addComponent<ChosenWaveHandler>();
    gl::GameObject& row = w.createObject("Stages");
    row.setActive(false);
    for (int k = 0; k < 5; ++k) {
      gl::GameObject& o = w.createObject("Stage" + std::to_string(k + 1));
      o.transform().setParent(&row.transform());
      // Added before the check, which reaches the button through `t` and switches its interactable
      // flag.
      o.addComponent<gl::Button>();
      stages.push_back(&o.addComponent<WaveUnlockCheck>());
    }
    row.setActive(true);
    arena.frames(1);
  }
  ChosenWaveHandler* chooser = nullptr;
  std::vector<WaveUnlockCheck*> stages;
};

struct UnlockCase {
  const char* name;
  int stored;  // -1: nothing stored
  // One for the first stage plus one for each full ten rooms of the best run: 25 gives 3 and 30
  // gives 4. At 50 the sum would be 6, but the row has five buttons. With nothing stored the first
  // is still open.
  int open;    // buttons open from the first
  friend void PrintTo(const UnlockCase& c, std::ostream* os) { *os << c.name; }
};

class StageButtons : public testing::TestWithParam<UnlockCase> {};

TEST_P(StageButtons, OpenUpToTheStageTheBestRunReached) {
  TinyArena arena;
  // Must come before the row is built, since the constructor already runs the frame in which the
  // buttons are set.
  if (GetParam().stored >= 0) arena.prefs.setInt(Keys::RoomsHighscore, GetParam().stored);
  StageRow row(arena);
  for (int k = 0; k < 5; ++k) {
    // The test sets no StageID; the check ends up with 0, 10, 20, 30 and 40 by itself.
    EXPECT_EQ(row.stages[static_cast<size_t>(k)]->StageID, 10 * k);
    EXPECT_EQ(row.stages[static_cast<size_t>(k)]->t->interactable, k < GetParam().open)
        << "stage button " << k;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, StageButtons,
                         testing::Values(UnlockCase{"NoneStored", -1, 1},
                                         UnlockCase{"TwentyFive", 25, 3},
                                         UnlockCase{"Thirty", 30, 4}, UnlockCase{"Fifty", 50, 5}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(StageButtons, ChoosingOneStartsAtItsStagesFirstWave) {
  TinyArena arena;
  arena.prefs.setInt(Keys::RoomsHighscore, 50);
  StageRow row(arena);
  const int firstWaves[] = {1, 11, 21, 31, 41};
  for (size_t k = 0; k < row.stages.size(); ++k) {
    row.stages[k]->ChooseWave();
    // The wave is the button's StageID plus one, so 20 gives 21.
    EXPECT_EQ(row.chooser->startingWave, firstWaves[k]);
  }
}

class StageDropDown : public testing::TestWithParam<int> {};

TEST_P(StageDropDown, TheSelectedIndexStartsAtItsStageAndTheListIsEmptied) {
  TinyArena arena;
  auto& chooser = arena.world.createObject("ChosenWaveHandler").addComponent<ChosenWaveHandler>();
  arena.frames(1);
  gl::GameObject& o = arena.world.createObject("StartingWave");
  gl::Dropdown& list = o.addComponent<gl::Dropdown>();
  list.addOptions({"Stage 1", "Stage 2", "Stage 3", "Stage 4", "Stage 5"});
  // The value is set before the updater is added, so its first frame already finds the chosen
  // index.
  list.setValueWithoutNotify(GetParam());
  auto& update = o.addComponent<UpdateStartingWave>();
  arena.frames(1);
  // Index 2 gives 2 * 10 + 1 = 21.
  EXPECT_EQ(chooser.startingWave, GetParam() * 10 + 1) << "on its first frame";
  EXPECT_TRUE(list.options().empty());

  // A value no index can produce, so the check below passes only if UpdateWave really writes. By
  // now the list is empty, yet the selected index still has to give the same wave.
  chooser.ChooseStartingWave(7);
  update.UpdateWave();
  EXPECT_EQ(chooser.startingWave, GetParam() * 10 + 1) << "and when the UI calls it";
}

INSTANTIATE_TEST_SUITE_P(Indices, StageDropDown, testing::Values(0, 2, 4),
                         [](const auto& param) { return "Index" + std::to_string(param.param); });

struct StartCase {
  const char* name;
  bool zombie;
  int chosen;  // 0: no chooser
  int firstWave;
  friend void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }
};

class DirectorStart : public testing::TestWithParam<StartCase> {};

TEST_P(DirectorStart, ARiotRunStartsAtTheChosenWaveAndAZombieRunAtOne) {
  const StartCase c = GetParam();
  TinyArena arena;
  // The flag is static and outlives an arena, so each case sets it, including those that want it
  // off. It has to be set before the director's first frame.
  gravelock::UIManager::ZombieMode = c.zombie;
  if (c.chosen > 0) {
    gl::GameObject& menu = arena.world.createObject("ChosenWaveHandler");
    menu.addComponent<ChosenWaveHandler>().ChooseStartingWave(c.chosen);
  }
  WaveManager& wm = arena.standard();
  // Gives the director a value of its own, which shows who decided: without a chooser a riot run
  // keeps 3, with one it takes 21, and a zombie run goes to 1 whatever was chosen.
  wm.CurrentWave = 3;  // the level's own
  arena.frames(1);
  EXPECT_EQ(wm.CurrentWave, c.firstWave);
}

INSTANTIATE_TEST_SUITE_P(Cases, DirectorStart,
                         testing::Values(StartCase{"RiotChosen", false, 21, 21},
                                         StartCase{"RiotNoChooser", false, 0, 3},
                                         StartCase{"ZombieChosen", true, 21, 1}),
                         [](const auto& param) { return std::string(param.param.name); });

// ---- The zombie level through the loading screen -------------------------------------------

struct SceneFlow {
  SceneFlow() {
    gravelock::loading::registerLoadingScreen(arena.world);
    arena.world.scenes().registerScene(WaveManager::kArenaScene,
                                       [](gl::World& w) { w.createObject("ArenaMarker"); });
    wm = &arena.standard();
    arena.frames(1);
  }
  const std::string& current() { return arena.world.scenes().currentScene()->name(); }
  TinyArena arena;
  WaveManager* wm = nullptr;
};

TEST(LoadZombieLevel, SwitchesToZombieModeAndOpensTheArenaThroughTheLoadingScreen) {
  SceneFlow flow;
  flow.wm->LoadZombieLevel();
  EXPECT_TRUE(gravelock::UIManager::ZombieMode);
  // The preference tells the loading screen which scene to open next. It is written during the
  // call, while the scene itself changes on the following frame.
  EXPECT_EQ(flow.arena.prefs.getString(Keys::LevelToLoad), "GameMode");
  flow.arena.frames(1);
  ASSERT_EQ(flow.current(), gravelock::levelload::kSceneName);

  const gl::GameObject* bar = flow.arena.world.find("Progress");
  ASSERT_NE(bar, nullptr);
  const gl::ProgressBar& progress = *bar->getComponent<gl::ProgressBar>();
  flow.arena.frames(60);
  const int early = progress.current();
  EXPECT_GT(early, 0) << "the bar moves while the screen holds";
  // Two seconds' hold, the load, a frame and one more second.
  flow.arena.frames(60 * 2 - 62);
  EXPECT_EQ(flow.current(), gravelock::levelload::kSceneName);
  EXPECT_GT(progress.current(), early);
  const int frames = flow.arena.runUntil([&] { return flow.current() == "GameMode"; }, 600);
  ASSERT_GT(frames, 0);
  // runUntil returns the frames it took, counted from just before the first hold ends, so anything
  // under 60 would mean that the second hold was skipped.
  EXPECT_GE(frames, 60) << "not before the second hold";
  EXPECT_NE(flow.arena.world.find("ArenaMarker"), nullptr);
}

TEST(LoadZombieLevel, TheLoadingScreenHoldsForRealSecondsEvenInSlowMotion) {
  SceneFlow flow;
  // A killing blow's slow motion, still on when the run ends.
  flow.arena.world.time().timeScale = 0.3f;
  flow.wm->LoadZombieLevel();
  const int frames = flow.arena.runUntil([&] { return flow.current() == "GameMode"; }, 600);
  ASSERT_GT(frames, 0);
  EXPECT_LT(frames, 60 * 4) << "three seconds and a frame or two, not ten";
}

TEST(LoadZombieLevel, FromARiotArenaTheGameRebuildsItForZombies) {
  // Uses the game's own arena scene, as the point is that the rebuilt level comes up in the other
  // mode.
  ArenaWorld a;
  a.load(gravelock::arena::kSceneName);
  a.frames(2);
  ASSERT_NE(WaveManager::WM.get(), nullptr);
  ASSERT_FALSE(WaveManager::WM->ZombieMode);
  WaveManager::WM->LoadZombieLevel();
  a.frames(1);
  ASSERT_EQ(a.world.scenes().currentScene()->name(), "LoadingScreen");
  // Four seconds cover the three of the two holds, with time to spare for the load.
  a.frames(4 * 60);
  ASSERT_EQ(a.world.scenes().currentScene()->name(), "GameMode");
  a.frames(2);
  // The switch replaces the director along with its scene, so it is fetched again through the
  // static after two frames. A reference kept from before the load would point to the old one.
  ASSERT_NE(WaveManager::WM.get(), nullptr);
  EXPECT_TRUE(WaveManager::WM->ZombieMode);
  EXPECT_EQ(WaveManager::WM->CurrentWave, 1);
}

}  // namespace
}  // namespace gltest
