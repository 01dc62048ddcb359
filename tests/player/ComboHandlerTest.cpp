/*
 * Checks the combo that kills build up: how long it lasts, what the display shows and when a
 * streak brings up a banner. ComboRig wires the display, the banner template and the sprites onto
 * a player, and its kill() stands in for an enemy's death by changing the shared count and
 * refilling the timer. Stepping the rig then lets the character's own code count down, refresh the
 * texts and spawn banners, which are found again by their tag.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "frontend/Tutorial.h"
#include "platform/ui/Image.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/Text.h"
#include "player/CharacterStats.h"
#include "player/PlayerRig.h"
#include "records/Stats.h"

namespace gltest {
namespace {

using gravelock::CharacterStats;

// A player with the combo display, the banner template and six banner sprites.
struct ComboRig : PlayerRig {
  // The combo display starts inactive, so it shows only once the character turns it on. The
  // sprites get distinct names, which lets a test tell which one a banner took.
  ComboRig() {
    cs->ComboGO = child("ComboGO", nullptr, false);
    cs->ComboText = child("ComboText", &*cs->ComboGO).addComponent<gl::Text>();
    cs->ComboParent = child("ComboParent", &*cs->ComboGO).addComponent<gl::Text>();
    cs->ComboTimerEB = child("ComboTimer").addComponent<gl::ProgressBar>();
    gl::GameObject& banner = world().templates().create("KillStreak");
    banner.setTag("Banner");
    gl::GameObject& picture = world().templates().create("Picture");
    picture.transform().setParent(&banner.transform(), false);
    picture.addComponent<gl::Image>();
    cs->KillStreakGO = banner;
    for (size_t k = 0; k < cs->Killstreaks.size(); ++k) {
      auto sprite = std::make_shared<gl::Sprite>();
      sprite->name = "streak" + std::to_string(k);
      cs->Killstreaks[k] = sprite;
    }
    gravelock::Tutorial::AllowComboCountdown = true;
  }
  // What a kill does to the combo.
  void kill() {
    CharacterStats::Combo += 1;
    // Refilling the timer is what keeps a combo going; raising the count alone would let the old
    // countdown end it.
    cs->ComboTimer = CharacterStats::kComboTime;
  }
  std::vector<gl::GameObject*> banners() {
    std::vector<gl::GameObject*> out;
    world().findAllWithTag("Banner", out);
    return out;
  }
  gl::Color textColour() const { return cs->ComboText->color; }
};

TEST(ComboHandler, KillsUnderFourSecondsApartKeepTheCombo) {
  ComboRig rig;
  rig.start();
  rig.kill();
  rig.seconds(3.9f);
  EXPECT_EQ(CharacterStats::Combo, 1);
  rig.kill();
  EXPECT_EQ(CharacterStats::Combo, 2);
  rig.steps(1);
  EXPECT_TRUE(rig.cs->ComboGO->activeSelf()) << "shown from two kills on";
  EXPECT_EQ(rig.cs->ComboText->text(), "2");
  // The bar runs from 40 for a combo of about four seconds, so one unit is a tenth of a second.
  EXPECT_EQ(rig.cs->ComboTimerEB->maxValue, 40);
  EXPECT_EQ(rig.cs->ComboTimerEB->current(), 40) << "shown before it falls";
  rig.seconds(4.1f);
  EXPECT_EQ(CharacterStats::Combo, 0) << "4.1 s after the last kill it is over";
  EXPECT_FALSE(rig.cs->ComboGO->activeSelf());
  EXPECT_EQ(rig.cs->highestCombo, 2);
  EXPECT_EQ(gravelock::Stats::Combo, 2) << "the best of the run stays";
}

TEST(ComboHandler, WithoutTheCountdownAComboNeverExpires) {
  ComboRig rig;
  // The rig's constructor turns the countdown on, so it has to be switched off after the rig is
  // built.
  gravelock::Tutorial::AllowComboCountdown = false;
  rig.start();
  rig.kill();
  rig.kill();
  rig.seconds(10.0f);
  EXPECT_EQ(CharacterStats::Combo, 2);
  EXPECT_FLOAT_EQ(rig.cs->ComboTimer, CharacterStats::kComboTime);
}

TEST(ComboHandler, EachStreakShowsItsBannerOnceAndTheTextsTurnBackOneKillLater) {
  const int thresholds[] = {4, 8, 12, 16, 20, 25};
  ComboRig rig;
  rig.cs->OrangeColour = gl::Color::hex(0xFF8000);
  rig.start();
  size_t shown = 0;
  // Runs two kills past the last threshold of 25, so turning back from orange is checked after the
  // final streak too.
  for (int kill = 1; kill <= 27; ++kill) {
    rig.kill();
    rig.steps(2);
    const int* hit = std::find(std::begin(thresholds), std::end(thresholds), kill);
    const bool streak = hit != std::end(thresholds);
    if (streak) ++shown;
    // Banners stay in the world during the loop, so their number equals the streaks passed so far.
    // At 9 kills, with 4 and 8 behind, there are two.
    ASSERT_EQ(rig.banners().size(), shown) << "kill " << kill;
    EXPECT_EQ(rig.textColour() == rig.cs->OrangeColour, streak) << "kill " << kill;
    EXPECT_EQ(rig.cs->ComboParent->color == rig.cs->OrangeColour, streak) << "kill " << kill;
    if (streak) {
      // The position of the threshold is also the index of its sprite: 12 kills is the third entry
      // and takes Killstreaks[2].
      const auto k = static_cast<size_t>(hit - std::begin(thresholds));
      gl::GameObject* banner = rig.banners().back();
      const auto* picture = banner->transform().child(0).gameObject().getComponent<gl::Image>();
      EXPECT_EQ(picture->sprite.name, rig.cs->Killstreaks[k]->name) << "kill " << kill;
    }
  }
}

}  // namespace
}  // namespace gltest
