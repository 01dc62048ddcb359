// The inmate as the arena builds him: the object tree the character's code walks (the weapon
// holder's slots in `Weapon` order and the marker after them), every object, template, sprite and
// sound handed to the character, animators that answer the parameters the game sets, the
// short-lived objects going back to the pool, and the HUD's buttons reaching the character.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/arena/ArenaScene.h"
#include "content/arena/ArenaWorld.h"
#include "content/arena/PlayerTemplate.h"
#include "content/art/Weapons.h"
#include "content/sound/GameSoundList.h"
#include "controls/FlipSprite.h"
#include "core/ObjectPool.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/OnScreenButton.h"
#include "platform/ui/OnScreenStick.h"
#include "platform/ui/Text.h"
#include "player/CharacterStats.h"
#include "player/Fists.h"
#include "player/MeleeWeapon.h"
#include "player/WeaponManager.h"
#include "waves/PickedUpCheck.h"

namespace gltest {
namespace {

namespace arena = gravelock::arena;
using gravelock::CharacterStats;

// Doubles as the marker's child index: the weapon slots are numbered from 0 to one less than this,
// and the marker comes straight after them.
constexpr int kSlots = CharacterStats::kWeaponCount;

// Turns a slot index into the name shared by the slot object, its "weapon_" sprite and its "icon_"
// picture. The tests cast the same index to `CharacterStats::Weapon` too, so both enums must
// number the weapons alike.
std::string weaponName(int k) {
  return gravelock::art::weaponName(static_cast<gravelock::art::WeaponKind>(k));
}

// An object with no renderer and one whose renderer has no sprite both give "(none)", so a missing
// picture fails a name comparison with readable text instead of a null dereference.
std::string spriteName(const gl::GameObject& o) {
  const auto* r = o.getComponent<gl::SpriteRenderer>();
  return r && r->sprite() ? r->sprite()->name : std::string("(none)");
}

// Each test gets a freshly loaded arena in which no frame has run, so a test that needs
// first-frame work done steps the frames itself. A constructor can't use the ASSERT macros, which
// is why each test starts by checking `character`.
class PlayerTemplate : public testing::Test {
 protected:
  PlayerTemplate() {
    a.load(arena::kSceneName);
    // Read only after the load: `ArenaWorld` resets the static state when it is built, and the
    // character belongs to the scene loaded above.
    character = CharacterStats::CS.get();
  }

  ArenaWorld a;
  CharacterStats* character = nullptr;
};

TEST_F(PlayerTemplate, TheWeaponHolderHoldsTheThirteenSlotsInWeaponOrderThenTheMarker) {
  ASSERT_NE(character, nullptr);
  gl::GameObject& aiming = *character->AimingGO;
  ASSERT_GT(aiming.transform().childCount(), 0);
  // The holder is found by position, as the first child under the aiming object, so another child
  // put in front of it would make everything below look at the wrong object.
  gl::Transform& holder = aiming.transform().child(0);
  ASSERT_EQ(holder.childCount(), kSlots + 1);
  for (int k = 0; k < kSlots; ++k) {
    gl::GameObject& slot = holder.child(k).gameObject();
    const auto kind = static_cast<CharacterStats::Weapon>(k);
    SCOPED_TRACE(weaponName(k));
    EXPECT_EQ(slot.name(), weaponName(k));
    // The fists take the inmate's hand on their first frame; no frame has run yet.
    EXPECT_EQ(spriteName(slot), "weapon_" + weaponName(k));
    const auto* owned = slot.getComponent<gravelock::PickedUpCheck>();
    ASSERT_NE(owned, nullptr);
    EXPECT_EQ(owned->pickedUp, k == 0) << "only the fists are the level's to give";
    const auto* melee = slot.getComponent<gravelock::MeleeWeapon>();
    // Checked in both directions: a melee slot without the component fails, and so does a gun slot
    // that has one.
    EXPECT_EQ(melee != nullptr, CharacterStats::isMelee(kind));
    if (melee) {
      EXPECT_EQ(melee->whichholder, gravelock::MeleeWeapon::WhichHolder::Player);
      EXPECT_TRUE(melee->Hit && melee->hittext);
      EXPECT_NE(slot.getComponent<gl::AudioSource>(), nullptr) << "the swing plays on it";
      const auto* swings = slot.getComponent<gl::Animator>();
      ASSERT_NE(swings, nullptr);
      // An index of zero or more means the controller knows the parameter. All three triggers are
      // asked of every melee slot, not just the hooks of the fists.
      for (const char* trigger : {"rightHook", "leftHook", "Melee"})
        EXPECT_GE(swings->controller()->parameterIndex(trigger), 0) << trigger;
    }
    EXPECT_EQ(slot.getComponent<gravelock::Fists>() != nullptr, k == 0);
    const auto* flip = slot.getComponent<gravelock::FlipSprite>();
    ASSERT_NE(flip, nullptr);
    EXPECT_TRUE(flip->PlayerGO);
    // Looks at the slot's own flag, so the answer doesn't depend on whether the holder or the
    // player above it is active.
    EXPECT_EQ(slot.activeSelf(), k == 0) << "the fists are in hand when a run starts";
  }
  // With thirteen slots at children 0 to 12, the marker is child 13. A loop over the holder's
  // children that means weapons has to stop at `kSlots`, or it takes the marker for one.
  gl::GameObject& marker = holder.child(kSlots).gameObject();
  EXPECT_EQ(character->Aiming.get(), &marker);
  EXPECT_EQ(spriteName(marker), "aim_marker");

  // The character's list is the slots, in order.
  ASSERT_EQ(character->Weapons.size(), static_cast<size_t>(kSlots));
  // Compares addresses, not names, so the list must hold the very objects under the holder. The
  // size check above keeps the indexing in range.
  for (int k = 0; k < kSlots; ++k)
    EXPECT_EQ(character->Weapons[static_cast<size_t>(k)].get(), &holder.child(k).gameObject());

  const auto* fists = holder.child(0).gameObject().getComponent<gravelock::Fists>();
  // In the order of the hand arrays: index 2, for example, must hold "hand_Brown" and
  // "hand_dead_Brown". Reordering either side gives an inmate the wrong hands.
  const char* tones[] = {"White", "Hispanic", "Brown", "DarkerBrown"};
  for (size_t t = 0; t < 4; ++t) {
    ASSERT_TRUE(fists->EthnicHands[t] && fists->EthnicDeathHands[t]) << tones[t];
    EXPECT_EQ(fists->EthnicHands[t]->name, std::string("hand_") + tones[t]);
    EXPECT_EQ(fists->EthnicDeathHands[t]->name, std::string("hand_dead_") + tones[t]);
  }
}

TEST_F(PlayerTemplate, TheBodyTheEffectsAndTheSecondGunAreWhereTheCharacterLooks) {
  ASSERT_NE(character, nullptr);
  gl::GameObject& player = character->gameObject();
  // Taken by position, so adding a child to the player ahead of this one breaks the lookup.
  gl::GameObject& dying = player.transform().child(0).gameObject();
  EXPECT_EQ(character->DyingGO.get(), &dying) << "first, so the body is the first sprite found";
  ASSERT_NE(character->SpriteGO, nullptr);
  EXPECT_TRUE(character->SpriteGO->transform().isChildOf(dying.transform()))
      << "the dying tilt turns the body";
  // The character keeps direct references to these components; they must be the ones on the
  // visible body, or colour and animation changes would go to something else.
  EXPECT_EQ(character->spriteRenderer.get(),
            character->SpriteGO->getComponent<gl::SpriteRenderer>());
  EXPECT_EQ(character->anim.get(), character->SpriteGO->getComponent<gl::Animator>());
  EXPECT_EQ(character->animGun.get(), character->AimingGO->getComponent<gl::Animator>());
  // The aiming object hangs directly from the player, beside the dying object and not under it, so
  // the tilt of the body doesn't turn the weapons.
  EXPECT_EQ(character->AimingGO->transform().parent(), &player.transform());

  // Pointers to the references, because a braced list can't hold C++ references; nothing is
  // copied. Each object must exist and yet be switched off.
  for (const gl::Ref<gl::GameObject>* hidden :
       {&character->BloodSplat, &character->BloodPool, &character->RevolverSecondGun}) {
    ASSERT_TRUE(*hidden);
    EXPECT_FALSE((*hidden)->activeSelf()) << (*hidden)->name() << " waits to be shown";
  }
  EXPECT_EQ(spriteName(*character->BloodSplat), "blood_splat_00");
  EXPECT_EQ(spriteName(*character->BloodPool), "blood_pool_00");
  ASSERT_TRUE(character->Shadow);
  EXPECT_TRUE(character->Shadow->compareTag("shadow"));
  ASSERT_TRUE(character->bulletSpawn);
  EXPECT_TRUE(character->bulletSpawn->compareTag("bulletSpawn"));

  gl::GameObject& second = *character->RevolverSecondGun;
  // The order of the children matters: the first carries the animator that answers "Shoot", the
  // second marks the muzzle.
  ASSERT_EQ(second.transform().childCount(), 2);
  const auto* kick = second.transform().child(0).gameObject().getComponent<gl::Animator>();
  ASSERT_NE(kick, nullptr);
  EXPECT_GE(kick->controller()->parameterIndex("Shoot"), 0);
  EXPECT_GT(second.transform().child(1).localPosition().y, 0.0f) << "the muzzle is at its tip";

  ASSERT_TRUE(character->PlayerCanvas);
  EXPECT_EQ(character->PlayerCanvas->name(), "PlayerCanvas");
  const auto* canvas = character->PlayerCanvas->getComponent<gl::Canvas>();
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(canvas->mode, gl::CanvasMode::WorldSpace) << "pickup icons show over the inmate";
}

// Upright while alive; when the last life goes the body tilts over from there and ends lying on
// its side.
TEST_F(PlayerTemplate, TheDyingBodyFallsFromStandingOntoItsSide) {
  ASSERT_NE(character, nullptr);
  // Lets the start-up work and the first animation updates run before the upright pose is
  // measured.
  a.frames(2);
  const gl::Transform& look = character->SpriteGO->transform();
  EXPECT_NEAR(look.rotation(), 0.0f, 1e-3f) << "standing";
  // One more than the health left, so the hit is meant to be fatal whatever health the level
  // starts with.
  character->Damaged(character->Health + 1.0f);
  // The next physics step finds no health left.
  for (int f = 0; f < 10 && !character->Dead; ++f)
    a.frames(1);
  // The loop above stops at the first frame that sees the death, within ten at most. The angle
  // below is therefore taken at the very start of the fall, and the 8 degrees allow for the little
  // it has already turned.
  ASSERT_TRUE(character->Dead);
  EXPECT_NEAR(look.rotation(), 0.0f, 8.0f) << "the fall starts where the body stood";
  // 90 frames are a second and a half, by which time the fall must be over. The absolute value
  // below accepts either side, 90 or -90 degrees.
  a.frames(90);
  EXPECT_NEAR(std::abs(look.rotation()), 90.0f, 4.0f) << "lying on its side";
}

TEST_F(PlayerTemplate, TheCharacterHasItsLevelValuesSpritesSoundsAndTemplates) {
  ASSERT_NE(character, nullptr);
  // The expected numbers come from the loaded content, not from constants here, so tuning the
  // level doesn't break the test.
  const gravelock::LevelValues& level = gameAssets()->content.level;
  EXPECT_FLOAT_EQ(character->Stamina, level.characterStats.Stamina);
  EXPECT_FLOAT_EQ(character->greyAmount, level.characterStats.greyAmount);
  EXPECT_FLOAT_EQ(character->PlayerSettings.MoveSpeed, level.player.MoveSpeed);
  EXPECT_FLOAT_EQ(character->PlayerSettings.ColliderSize, level.player.ColliderSize);
  ASSERT_TRUE(character->r);
  EXPECT_EQ(character->r.get(), character->gameObject().getComponent<gl::Rigidbody2D>());
  ASSERT_TRUE(character->collider);

  // The inmate's id is the index into this list, so the order is checked as well as the count.
  ASSERT_EQ(character->CharacterSprites.size(), static_cast<size_t>(CharacterStats::kInmateCount));
  for (int id = 0; id < CharacterStats::kInmateCount; ++id) {
    const auto& s = character->CharacterSprites[static_cast<size_t>(id)];
    ASSERT_NE(s, nullptr) << id;
    EXPECT_EQ(s->name, gravelock::art::inmateSpriteName(id));
  }
  // Components pick an impact sound by index, so the clips must follow the sound list entry by
  // entry. Equal sizes also keep both lookups in the loop in range.
  ASSERT_EQ(character->impact.size(), gravelock::sound::kImpactSounds.size());
  for (size_t k = 0; k < character->impact.size(); ++k) {
    ASSERT_NE(character->impact[k], nullptr) << k;
    EXPECT_EQ(character->impact[k]->name(), gravelock::sound::kImpactSounds[k]);
  }

  // Refers to the character's own member instead of copying it; the character outlives the loop,
  // so the reference stays valid.
  struct Named {
    const char* name;
    const gl::Ref<gl::GameObject>& ref;
  };
  for (const Named& t : {Named{arena::kDodgeHorizontal, character->DodgeHorizontal},
                         Named{arena::kHitText, character->hittext},
                         Named{arena::kImpactSound, character->ImpactSound}}) {
    ASSERT_TRUE(t.ref) << t.name;
    EXPECT_TRUE(t.ref->isTemplate()) << t.name;
    // Finding the same address in the store shows that the character holds the template itself and
    // not a copy spawned from it.
    EXPECT_EQ(a.world.templates().find(t.name), t.ref.get());
  }
  EXPECT_NE(character->hittext->getComponentInChildren<gl::Text>(true), nullptr)
      << "the number is a text element inside";
  EXPECT_NE(character->ImpactSound->getComponent<gl::AudioSource>(), nullptr);

  // The weapon manager sits with the character, and the run starts on the fists.
  auto* weapons = character->gameObject().getComponent<gravelock::WeaponManager>();
  ASSERT_NE(weapons, nullptr);
  // The manager is reached in two ways, through the static reference and as a component beside the
  // character, and both must lead to the same one.
  EXPECT_EQ(gravelock::WeaponManager::WM.get(), weapons);
  EXPECT_EQ(weapons->CS.get(), character);
}

TEST_F(PlayerTemplate, TheAnimatorsPlayWhatTheGameAsksOfThem) {
  ASSERT_NE(character, nullptr);
  a.frames(2);
  gl::Animator& body = *character->anim;
  gl::SpriteRenderer& look = *character->spriteRenderer;
  for (const char* p : {"Walk", "FastWalk", "Stunned", "GetHurt"})
    EXPECT_GE(body.controller()->parameterIndex(p), 0) << p;
  for (const char* p : {"Walk", "FastWalk"})
    EXPECT_GE(character->animGun->controller()->parameterIndex(p), 0) << p;

  // A trigger only asks for the change; the frame that follows lets the animator take it and enter
  // "Hurt".
  body.setTrigger("GetHurt");
  a.frames(1);
  EXPECT_TRUE(body.isInState("Hurt"));
  // Green is 1 in the body's normal tint, so a value under 0.7 shows that the flash has taken
  // green away. Half a second later, after 30 frames, it must be back to exactly 1.
  EXPECT_LT(look.color().g, 0.7f) << "a red flash";
  a.frames(30);
  EXPECT_FLOAT_EQ(look.color().g, 1.0f) << "and back to the body's own colours";

  // The walk bobs the sprite, not the physics body.
  const gl::Vec2 rest = character->SpriteGO->transform().localPosition();
  const gl::Vec2 bodyAt = character->transform().position();
  body.setBool("Walk", true);
  // Starts from the resting height and keeps the peak, since the bob may already be on its way
  // down again at the last step.
  float highest = rest.y;
  for (int f = 0; f < 12; ++f) {
    // Steps this animator alone, for 12 steps or a fifth of a second. A full world frame would
    // also run the character's code, which could change "Walk", and the physics, which could move
    // the body; without them the body's position can be compared exactly.
    body.update(1.0f / 60.0f);
    highest = std::max(highest, character->SpriteGO->transform().localPosition().y);
  }
  EXPECT_GT(highest, rest.y + 0.03f);
  EXPECT_EQ(character->transform().position(), bodyAt);
}

TEST_F(PlayerTemplate, ItsShortLivedObjectsGoBackToThePool) {
  ASSERT_NE(character, nullptr);
  a.frames(1);
  gravelock::ObjectPool& pool = gravelock::ObjectPool::instance(a.world);
  struct Case {
    const gl::Ref<gl::GameObject>& original;
    // Counted after the ten frames every case runs first: the dodge effect has 40 frames in all,
    // about 0.67 seconds, and the other two have 70, about 1.17 seconds.
    int frames;  // how long until it must be back
  };
  for (const Case& c : {Case{character->DodgeHorizontal, 30}, Case{character->hittext, 60},
                        Case{character->ImpactSound, 60}}) {
    SCOPED_TRACE(c.original->name());
    pool.CreatePool(*c.original);
    gl::GameObject& copy = pool.Spawn(*c.original, {3.0f, 2.0f});
    EXPECT_TRUE(copy.activeInHierarchy());
    const gl::Vec2 start = copy.transform().position();
    a.frames(10);
    // Only the hit number has to rise, so it is picked out by address; the other two are checked
    // for recycling alone.
    if (c.original.get() == character->hittext.get()) {
      EXPECT_GT(copy.transform().position().y, start.y) << "the number rises";
    }
    a.frames(c.frames);
    EXPECT_FALSE(copy.activeInHierarchy()) << "recycled";
    // The same address proves reuse, as a newly made copy would have another. This second copy
    // stays out, which doesn't disturb later cases because each spawns from a different original.
    EXPECT_EQ(&pool.Spawn(*c.original, {0.0f, 0.0f}), &copy) << "and handed out again";
  }
}

TEST_F(PlayerTemplate, TheHudsButtonsReachTheCharacterAndTheWeaponManager) {
  ASSERT_NE(character, nullptr);
  // One frame lets the components finish their first-frame work before their buttons are used.
  a.frames(1);
  gl::GameObject* root = character->PlayerHUD.get();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->name(), arena::kPlayersHUD);

  // The fire button (button aiming) holds the fire gate while pressed.
  auto* fire = character->Controls[0]->getComponent<gl::OnScreenButton>();
  ASSERT_NE(fire, nullptr);
  // Calls the event directly, without a touch or a frame, so this checks the wiring from button to
  // character and not the hit test. The effect must be visible as soon as the call returns.
  fire->onPressedChanged.invoke(true);
  EXPECT_TRUE(character->CanShoot);
  fire->onPressedChanged.invoke(false);
  EXPECT_FALSE(character->CanShoot);
  EXPECT_NE(character->Controls[1]->getComponent<gl::OnScreenStick>(), nullptr);

  // The aiming-mode switch flips between the two sets.
  gl::Button* choice = character->ControlChoiceText->gameObject()
                           .transform()
                           .parent()
                           ->gameObject()
                           .getComponent<gl::Button>();
  // The button is looked for on the direct parent of its label, so wrapping the text in another
  // object would break this lookup.
  ASSERT_NE(choice, nullptr);
  // Only zero or not zero matters: zero shows the fire button, `Controls[0]`, and anything else
  // the aiming stick, `Controls[1]`. Comparing with the value at the start lets the test work from
  // either mode, and the second press must bring that mode back.
  const int before = character->ControlType;
  choice->press();
  EXPECT_NE(character->ControlType != 0, before != 0);
  EXPECT_EQ(character->Controls[0]->activeSelf(), character->ControlType == 0);
  EXPECT_EQ(character->Controls[1]->activeSelf(), character->ControlType != 0);
  choice->press();
  EXPECT_EQ(character->ControlType != 0, before != 0);

  // The switches cycle through what is owned.
  auto* weapons = character->gameObject().getComponent<gravelock::WeaponManager>();
  ASSERT_NE(weapons, nullptr);
  ASSERT_EQ(weapons->currentWeaponIndex, 0);
  // Slots 0 and 3 are now the only owned ones, so next must skip 1 and 2 to land on 3, and
  // previous must skip them again to return to 0.
  character->Weapons[3]->getComponent<gravelock::PickedUpCheck>()->pickedUp = true;
  gl::GameObject* switches = character->WeaponSwitches.get();
  ASSERT_NE(switches, nullptr);
  std::vector<gl::Button*> buttons;
  // The buttons come in the order of the object tree, with previous at index 0 and next at index
  // 1; swapping them in the HUD would swap their meaning here.
  switches->getComponentsInChildren(buttons);
  ASSERT_EQ(buttons.size(), 2u) << "previous and next";
  buttons[1]->press();
  EXPECT_EQ(weapons->currentWeaponIndex, 3);
  buttons[0]->press();
  EXPECT_EQ(weapons->currentWeaponIndex, 0);

  // The dodge prompt dodges.
  ASSERT_TRUE(character->DodgeButton);
  // Read just before the press, with no frame in between, so no recovery over time can blur the
  // cost of the dodge.
  const float stamina = character->Stamina;
  character->DodgeButton->press();
  EXPECT_TRUE(character->evading);
  EXPECT_FLOAT_EQ(character->Stamina, stamina - CharacterStats::kDodgeCost);

  // Every icon is the slot's weapon; the selected one is the one shown.
  ASSERT_EQ(character->WeaponUIParent.size(), static_cast<size_t>(kSlots));
  for (int k = 0; k < kSlots; ++k) {
    const gl::Image* icon = character->WeaponUIParent[static_cast<size_t>(k)].get();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->sprite.name, "icon_" + weaponName(k));
  }
  // Depends on the switching above having ended on slot 0; stopping at another weapon would leave
  // that weapon's icon here.
  EXPECT_EQ(character->WeaponGUI.get(), character->WeaponUIParent[0].get());
}

}  // namespace
}  // namespace gltest
