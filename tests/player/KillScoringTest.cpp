// A kill's rewards: the points of the combo, the floating score where the enemy fell, and the
// cash coin that flies to the player and pays when it touches them.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/audio/AudioService.h"
#include "platform/kit/SoundManager.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"
#include "player/CoinController.h"
#include "waves/TinyArena.h"

namespace gltest {
namespace {

using gravelock::CharacterStats;
using gravelock::CoinController;
using gravelock::ObjectPool;
using gravelock::WaveManager;

// The fraction matters: 7.5 is exact as a float, and a payout or HUD text cut to a whole number
// would show 7 and fail.
constexpr float kCashToGive = 7.5f;

// A player who cannot die, the players' HUD canvas, a camera off the origin, the reward
// templates the level gives the character, and an enemy to be killed.
struct KillRewards : testing::Test {
  TinyArena arena;
  gl::PhysicsWorld physics{arena.world};  // leaves the world before it goes
  gl::AudioService audio{arena.world, {.output = gl::AudioOutput::Silent}};
  gl::UiSystem ui;
  gl::Camera* camera = nullptr;
  gl::GameObject* hud = nullptr;
  gravelock::attackPlayer* enemy = nullptr;

  void SetUp() override {
    gl::GameObject& eye = arena.world.createObject("Main Camera");
    eye.setTag("MainCamera");
    eye.transform().setPosition({2, 1});
    camera = &eye.addComponent<gl::Camera>();
    // The orthographic size is half the height, so the view is 22.5 units high and 22.5 * 1280 /
    // 720 = 40 wide, or 32 pixels to a unit.
    camera->setOrthographicSize(11.25f);  // 40 units across
    camera->setPixelSize(1280, 720);
    ui.attach(arena.world);
    // Must match the camera's pixel size, since the HUD test feeds a UI rectangle's screen
    // position straight into the camera's screenToWorldPoint.
    ui.setScreenSize(1280, 720);
    hud = &arena.world.createObject("PlayersHUD");
    hud->addComponent<gl::Canvas>();

    gl::GameObject& p = arena.addPlayer();
    p.addComponent<gl::Rigidbody2D>().setKinematic(true);
    p.addComponent<gl::CircleCollider2D>(0.5f);
    arena.player->Health = 1e9f;

    gl::TemplateStore& store = arena.world.templates();
    gl::GameObject& score = store.create("ScoreCollectedText");
    // A colour other than white, so that the check for white text can pass only if the kill sets
    // the colour itself.
    score.addComponent<gl::Text>("", 40.0f, true).color = gl::Color::hex(0x123456);
    arena.player->ScoreCollectedText = score;
    gl::GameObject& coin = store.create("CashCoin");
    coin.addComponent<gl::Rigidbody2D>().setKinematic(true);
    // With the player's radius of 0.5, the two touch once their centres are within 0.85 units. As
    // a trigger the coin reports the touch without pushing the player.
    coin.addComponent<gl::CircleCollider2D>(0.35f).setTrigger(true);
    coin.addComponent<CoinController>();
    arena.player->CashCoin = coin;
    gl::GameObject& text = store.create("CoinText");
    text.addComponent<gl::UiRect>();
    store.createChild(text, "Amount").addComponent<gl::Text>();
    arena.player->coinText = text;

    gravelock::attackPlayer& original = arena.enemyTemplate({.name = "Guard"});
    // Relies on the record at the back being the Guard's, so it has to follow enemyTemplate before
    // another template is added.
    arena.records.back().CashToGive = kCashToGive;
    enemy = &ObjectPool::instance(arena.world).Spawn(original, {0, 0});
    // The character's run start comes with its first frame.
    arena.frames(1);
    // Moved only after the frame has run, so no update can carry the enemy off before a test kills
    // it. The tests compare against exactly (6, 4), away from the spawn point.
    enemy->transform().setPosition({6, 4});
  }

  // The tests expect exactly one entry per kill, and none without a kill, so the CashCoin template
  // must not turn up in this search.
  std::vector<CoinController*> coinsOut() {
    std::vector<CoinController*> coins;
    arena.world.findObjectsOfType(coins);
    return coins;
  }

  // Stands in for a kill: the coin comes from the same pool and template, but its cash is set here
  // because no enemy supplies it. The reference stays usable after collection, as the pooled coin
  // is deactivated and not destroyed.
  CoinController& dropCoin(gl::Vec2 at) {
    gl::GameObject& coin = ObjectPool::instance(arena.world).Spawn(*arena.player->CashCoin, at);
    CoinController& c = *coin.getComponent<CoinController>();
    c.Cash = kCashToGive;
    return c;
  }
};

struct ComboCase {
  float multiplier;
  int kills;
  const char* lastText;  // the last kill's points as shown
  int score;             // every kill's points, each truncated, added up
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ComboCase. It names the case in failure messages.
void PrintTo(const ComboCase& c, std::ostream* os) {
  *os << c.kills << " kills at x" << c.multiplier;
}
class ComboScoring : public KillRewards, public testing::WithParamInterface<ComboCase> {};

TEST_P(ComboScoring, TheNthKillIsWorthTenTimesNAtTheMultiplierWithACoinEach) {
  const ComboCase& c = GetParam();
  WaveManager::ScoreMultiplier = c.multiplier;
  // No frame runs between the kills or before the checks, so the combo timer still holds its full
  // 40 and the coins still lie where they dropped.
  for (int k = 0; k < c.kills; ++k)
    enemy->PlayerComboHandler();
  EXPECT_EQ(CharacterStats::Combo, c.kills);
  EXPECT_FLOAT_EQ(arena.player->ComboTimer, 40.0f);
  EXPECT_EQ(CharacterStats::Score, c.score);
  EXPECT_EQ(WaveManager::ScoreTotal, c.score);
  ASSERT_EQ(hud->transform().childCount(), c.kills) << "one floating score per kill";
  // New scores are appended to the HUD, so the last child belongs to the last kill. The count
  // asserted above keeps the index in range.
  const gl::Text* last = hud->transform().child(c.kills - 1).gameObject().getComponent<gl::Text>();
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->text(), c.lastText);
  EXPECT_EQ(last->color, gl::Color::white());
  EXPECT_EQ(last->transform().localScale(), (gl::Vec2{1, 1}));
  const std::vector<CoinController*> coins = coinsOut();
  ASSERT_EQ(coins.size(), static_cast<size_t>(c.kills));
  for (const CoinController* coin : coins) {
    EXPECT_FLOAT_EQ(coin->Cash, kCashToGive);
    EXPECT_EQ(coin->transform().position(), (gl::Vec2{6, 4}));
  }
}

// At 1.25 the kills are worth 12.5, 25 and 37.5. The text keeps the fraction, but the score adds
// 12 + 25 + 37 = 74, where truncating only the sum would give 75.
INSTANTIATE_TEST_SUITE_P(Kills, ComboScoring,
                         testing::Values(ComboCase{3.0f, 3, "90", 30 + 60 + 90},
                                         ComboCase{1.25f, 3, "37.5", 12 + 25 + 37},
                                         ComboCase{1.0f, 5, "50", 150}));

TEST_F(KillRewards, TheScoreFloatsOnTheHudWhereTheEnemyFell) {
  enemy->PlayerComboHandler();
  ASSERT_EQ(hud->transform().childCount(), 1);
  // The score's rectangle has no settled place on screen until the layout has run, so this comes
  // before screenRect is read.
  ui.layout();
  const gl::UiRect* rect = hud->transform().child(0).gameObject().getComponent<gl::UiRect>();
  ASSERT_NE(rect, nullptr);
  const gl::Vec2 shownAt = camera->screenToWorldPoint(rect->screenRect().center());
  // The sideways shift may reach 0.2 units either way; the extra 0.001 allows for rounding on the
  // trip from world to screen and back. The height has no random part: 4 + 0.4.
  EXPECT_NEAR(shownAt.x, 6.0f, 0.2f + 1e-3f) << "a little to the side at random";
  EXPECT_NEAR(shownAt.y, 4.4f, 1e-3f) << "just above the enemy";
}

TEST_F(KillRewards, ASpecialInmatesKillAddsNoScoreComboOrCoin) {
  CharacterStats::CharacterSpriteID = 44;
  arena.player->Special = true;
  enemy->PlayerComboHandler();
  EXPECT_EQ(CharacterStats::Combo, 0);
  EXPECT_EQ(arena.player->ComboTimer, 0.0f);
  EXPECT_EQ(CharacterStats::Score, 0);
  EXPECT_EQ(WaveManager::ScoreTotal, 0);
  EXPECT_EQ(hud->transform().childCount(), 0);
  EXPECT_TRUE(coinsOut().empty());
}

// A coin flies to the player from within five units, or from anywhere once the wave is over,
// and pays when it touches them; otherwise it stays where it fell.
struct MagnetCase {
  float distance;
  bool waveComplete;
  bool collected;
};
void PrintTo(const MagnetCase& c, std::ostream* os) {
  *os << c.distance << " units" << (c.waveComplete ? ", wave complete" : "");
}
class CoinMagnet : public KillRewards, public testing::WithParamInterface<MagnetCase> {};

TEST_P(CoinMagnet, FliesToThePlayerOnlyWhenNearOrOnceTheWaveIsComplete) {
  const MagnetCase& c = GetParam();
  WaveManager::WaveComplete = c.waveComplete;
  // (0.6, 0.8) has length 1, so the coin lies exactly the given distance from the origin, where
  // the player is expected to stand: 4.5 gives (2.7, 3.6).
  const gl::Vec2 at{c.distance * 0.6f, c.distance * 0.8f};
  CoinController& coin = dropCoin(at);
  arena.frames(3 * 60);
  if (c.collected) {
    EXPECT_FLOAT_EQ(arena.player->Cash, kCashToGive);
    EXPECT_FALSE(coin.gameObject().activeInHierarchy()) << "back in the pool";
  } else {
    EXPECT_EQ(arena.player->Cash, 0.0f);
    // Exact equality, so even a slight drift over the 180 frames fails.
    EXPECT_EQ(coin.transform().position(), at);
    // Set while the coin is already lying there, so a coin that read the flag only when it spawned
    // would never come.
    WaveManager::WaveComplete = true;
    arena.frames(2 * 60);
    EXPECT_FLOAT_EQ(arena.player->Cash, kCashToGive) << "the wave's end calls every coin in";
  }
}

// 4.5 and 7 lie on either side of the five-unit reach, and 12 is well beyond it, so only the
// completed wave can bring that coin in.
INSTANTIATE_TEST_SUITE_P(Distances, CoinMagnet,
                         testing::Values(MagnetCase{4.5f, false, true},
                                         MagnetCase{7.0f, false, false},
                                         MagnetCase{12.0f, true, true}));

TEST_F(KillRewards, ACollectedCoinPlaysItsSoundAndShowsItsCashOnTheHud) {
  gl::GameObject& manager = arena.world.createObject("SoundManager");
  gl::AudioSource& source = manager.addComponent<gl::AudioSource>();
  // Otherwise the source might start by itself, and isPlaying would prove nothing about the coin.
  source.setPlayOnAwake(false);
  const std::vector<float> ding(gl::AudioClip::kSampleRate, 0.25f);  // a second long
  manager.addComponent<gl::SoundManager>().coinSound = gl::AudioClip::fromFloat("coin", ding);
  // One unit away is within reach but not yet touching, so the coin has to fly a little before it
  // pays. The clip lasts long enough to be still playing after the ten frames.
  dropCoin({1, 0});
  arena.frames(10);
  EXPECT_FLOAT_EQ(arena.player->Cash, kCashToGive);
  EXPECT_TRUE(source.isPlaying());
  ASSERT_EQ(hud->transform().childCount(), 1);
  gl::Transform& text = hud->transform().child(0);
  EXPECT_EQ(text.localPosition(), (gl::Vec2{}));
  EXPECT_EQ(text.localScale(), (gl::Vec2{0.7f, 0.7f}));
  EXPECT_EQ(text.child(0).gameObject().getComponent<gl::Text>()->text(), "7.5");
}

TEST_F(KillRewards, ACoinReusedFromThePoolCanBeCollectedAgain) {
  CoinController& first = dropCoin({1, 0});
  arena.frames(10);
  ASSERT_FLOAT_EQ(arena.player->Cash, kCashToGive);
  // The coin must be back in the pool before the next drop, or the pool would have to hand out a
  // different one.
  ASSERT_FALSE(first.gameObject().activeInHierarchy());
  CoinController& again = dropCoin({1, 0});
  ASSERT_EQ(&again, &first) << "the pool hands out the same coin";
  arena.frames(10);
  // 7.5 + 7.5 = 15: a coin that still counted as collected would leave 7.5, and one that paid on
  // several frames of contact would give more.
  EXPECT_FLOAT_EQ(arena.player->Cash, 2 * kCashToGive);
  EXPECT_FALSE(again.gameObject().activeInHierarchy());
}

}  // namespace
}  // namespace gltest
