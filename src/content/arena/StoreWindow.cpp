// The weapon store between waves: a modal window over the dimmed arena with a card per item —
// picture, name, what it brings, price — in a grid that the pointer, a tap, the arrow keys and
// the d-pad all work, "Submit" buying the selected card and "Cancel" closing the store. Under
// it, on its own canvas that never hides, the notice line of pickups and purchases.
#include "content/arena/StoreWindow.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "content/GameContent.h"
#include "content/arena/RiseAndFade.h"
#include "content/arena/WaveScreens.h"
#include "platform/Log.h"
#include "platform/anim/Animator.h"
#include "platform/input/Input.h"
#include "platform/runtime/TemplateStore.h"
#include "platform/runtime/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/ModalOverlay.h"
#include "platform/ui/NumberFormat.h"
#include "platform/ui/Palette.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"
#include "player/CharacterStats.h"
#include "player/DPadButtons.h"
#include "records/WeaponPurchases.h"
#include "records/WeaponPurchasesManager.h"
#include "records/WeaponStoreManager.h"
#include "waves/WaveManager.h"

namespace gravelock::arena {
namespace {

using gl::Vec2;
using Item = WeaponPurchases::Weapon;

// Above the wave HUD (20) and the store's HUD control (30), like the other screens (40); the
// notice line above the store, so a purchase's notice shows over the dimmed arena.
constexpr int kStoreSortingOrder = 40;
constexpr int kNoticeSortingOrder = 45;

constexpr gl::Color kDim = gl::Color::hex(0x000000, 0.6f);
constexpr gl::Color kPanel = gl::Color::hex(0x15171C);
constexpr gl::Color kCardFace = gl::Color::hex(0x1E2127);
constexpr gl::Color kCardRim = gl::Color::hex(0x2A2E36);
constexpr gl::Color kCaption = gl::Color::hex(0xC9CCD1);
constexpr gl::Color kMuted = gl::Color::hex(0x7D828B);
constexpr gl::Color kGold = gl::Color::hex(0xF2C230);

// The grid: seven columns of cards, weapons in the first row and contraband in the second.
constexpr Vec2 kPanelSize{1600, 800};
constexpr Vec2 kPanelCentre{0, 80};
constexpr Vec2 kCardSize{200, 236};
constexpr float kColumnStep = 218.0f;
constexpr float kFirstColumn = -3.0f * kColumnStep;
constexpr float kWeaponRow = 70.0f;
constexpr float kContrabandRow = -220.0f;
constexpr int kWeaponItems = 7;

// What each card shows. The ammunition lines repeat the store's reserve amounts of the
// character's pickups.
struct CardText {
  Item item;
  const char* name;
  const char* picture;
  const char* ownedLine;  // a weapon the player already carries
  const char* newLine;
};
// clang-format off
constexpr std::array<CardText, WeaponPurchases::kItemCount> kCards = {{
    {Item::Knife,      "KNIFE",         "icon_Knife",      "OWNED",     "MELEE"},
    {Item::Pipe,       "PIPE",          "icon_Pipe",       "OWNED",     "MELEE"},
    {Item::Pistol,     "PISTOL",        "icon_Pistol",     "+150 AMMO", "+150 AMMO"},
    {Item::Machinegun, "ASSAULT RIFLE", "icon_MachineGun", "+100 AMMO", "+100 AMMO"},
    {Item::Shotgun,    "SHOTGUN",       "icon_Shotgun",    "+50 AMMO",  "+50 AMMO"},
    {Item::Sniper,     "SNIPER RIFLE",  "icon_Sniper",     "+50 AMMO",  "+50 AMMO"},
    {Item::Minigun,    "MINIGUN",       "icon_Minigun",    "+300 AMMO", "+300 AMMO"},
    {Item::Needle,     "NEEDLE",        "icon_Needle",     "",          "MELEE DAMAGE x10"},
    {Item::Pills,      "PILLS",         "icon_Pills",      "",          "HEALTH REGEN"},
    {Item::Milk,       "MILK",          "icon_Milk",       "",          "FREE DODGES"},
    {Item::Powder,     "POWDER",        "icon_Powder",     "",          "DOUBLE SPEED"},
}};
// clang-format on

gl::GameObject& element(gl::World& world, const char* name, gl::GameObject& parent, Vec2 at,
                        Vec2 size) {
  gl::GameObject& o = gl::createUiObject(world, name, &parent);
  auto* rect = o.getComponent<gl::UiRect>();
  rect->sizeDelta = size;
  rect->setAnchoredPosition(at);
  return o;
}

gl::Text& label(gl::GameObject& o, std::string_view text, float fontSize, bool bold,
                gl::Color colour, gl::TextAlign align = gl::TextAlign::MiddleCenter) {
  gl::Text& t = o.addComponent<gl::Text>(text, fontSize, bold);
  t.alignment = align;
  t.wrap = false;
  t.color = colour;
  return t;
}

gl::Image& plate(gl::GameObject& o, gl::Color colour, float corner) {
  gl::Image& image = o.addComponent<gl::Image>(colour);
  image.cornerRadius = corner;
  image.raycast = false;
  return image;
}

gl::Image& picture(gl::GameObject& o) {
  gl::Image& image = o.addComponent<gl::Image>();
  image.keepProportions = true;
  image.raycast = false;
  return image;
}

void setSprite(gl::Image& image, const GameAssets& assets, std::string_view name) {
  if (const gl::Sprite* s = assets.atlas.find(name)) image.sprite = *s;
}

// The selection is a lit rim round the card, so its picture and price stay readable.
void rimColours(gl::Button& b) {
  b.colors.normal = kCardRim;
  b.colors.highlighted = gl::Color::hex(0x4A515C);
  b.colors.pressed = gl::Color::hex(0xB4551A);
  b.colors.selected = gl::palette::kAccent;
  b.colors.disabled = gl::Color::hex(0x2A2E36, 0.45f);
}

// ---- Behaviour of the window's pieces ------------------------------------------------------

// The store window's own input: the first card on show is selected whenever the window opens,
// "Cancel" closes it like its close control, "LB" / "RB" jump between the weapons and the
// contraband, and a card that leaves the grid (a bought knife) hands the selection on.
class StoreNavigation final : public gl::Component {
  GL_COMPONENT(StoreNavigation)

  StoreNavigation() = default;
  StoreNavigation(const StoreNavigation&) = default;

  gl::Ref<WaveManager> director;
  std::array<gl::Ref<gl::Button>, WeaponPurchases::kItemCount> cards;
  gl::Ref<gl::Button> close;

 protected:
  void onEnabled() override {
    last_ = 0;
    selectFrom(0);
  }

  void onFrameStep() override {
    gl::UiSystem* ui = world().findService<gl::UiSystem>();
    const gl::Input* input = world().findService<gl::Input>();
    const gl::ModalOverlay* overlay = gameObject().getComponent<gl::ModalOverlay>();
    if (!ui || !input || !overlay || !overlay->open()) return;
    const gl::InputScope scope = overlay->scope();
    if (input->pressed(gl::InputButton::Cancel, scope)) {
      if (WaveManager* wm = director.get()) wm->ClosedWeaponScreen();
      return;
    }
    const gl::Selectable* selected = ui->selected();
    for (int k = 0; k < WeaponPurchases::kItemCount; ++k)
      if (selected && selected == cards[static_cast<size_t>(k)].get()) last_ = k;
    // Two rows, so either shoulder goes to the other one.
    if (input->pressed(gl::InputButton::RB, scope) || input->pressed(gl::InputButton::LB, scope))
      selectFrom(last_ < kWeaponItems ? kWeaponItems : 0);
    else if (!selected || !selected->gameObject().activeInHierarchy())
      selectFrom(last_);
  }

 private:
  // The first card on show from `from` on, wrapping round; the close control when none is.
  void selectFrom(int from) {
    gl::UiSystem* ui = world().findService<gl::UiSystem>();
    if (!ui) return;
    for (int n = 0; n < WeaponPurchases::kItemCount; ++n) {
      const int k = (from + n) % WeaponPurchases::kItemCount;
      gl::Button* card = cards[static_cast<size_t>(k)].get();
      if (card && card->gameObject().activeSelf()) {
        ui->setSelected(card);
        last_ = k;
        return;
      }
    }
    if (gl::Button* b = close.get()) ui->setSelected(b);
  }

  int last_ = 0;
};

// A card's look follows the player's cash and stock every frame it shows: a price the player
// cannot pay turns red and dims the picture, a full stack of a consumable reads "FULL".
class StoreCardLook final : public gl::Component {
  GL_COMPONENT(StoreCardLook)

  StoreCardLook() = default;
  StoreCardLook(const StoreCardLook&) = default;

  gl::Ref<WeaponPurchases> item;
  gl::Ref<gl::Image> face;
  gl::Ref<gl::Image> image;
  gl::Ref<gl::Text> status;
  const CardText* text = nullptr;

 protected:
  void onEnabled() override { refresh(); }
  void onFrameStep() override { refresh(); }

 private:
  void refresh() {
    const WeaponPurchases* p = item.get();
    if (!p || !text) return;
    const bool consumable = WeaponPurchases::isConsumable(p->whichWeapon);
    const int held = p->heldCount();
    const bool full = consumable && held > WeaponPurchases::kMostHeldToBuy;
    const bool canBuy = p->affordable() && !full;
    if (gl::Text* price = p->CostText.get()) price->color = canBuy ? kGold : gl::palette::kDanger;
    if (gl::Image* i = image.get())
      i->color = canBuy ? gl::Color::white() : gl::Color{0.7f, 0.7f, 0.7f, 0.6f};
    if (gl::Image* f = face.get()) f->color = canBuy ? kCardFace : gl::Color::hex(0x17191D);
    gl::Text* line = status.get();
    if (!line) return;
    if (consumable) {
      if (full) {
        line->setText("FULL");
      } else {
        line_.assign("HAVE ");
        gl::formatZeroPadded(digits_, held, 1);
        line_.append(digits_);
        line->setText(line_);
      }
      line->color = full ? kMuted : kCaption;
      return;
    }
    line->setText(owned(p->whichWeapon) ? text->ownedLine : text->newLine);
    line->color = kCaption;
  }

  static bool owned(Item item) {
    const CharacterStats* c = CharacterStats::CS.get();
    if (!c) return false;
    switch (item) {
      case Item::Knife:
        return c->ShowKnife;
      case Item::Pipe:
        return c->ShowPipe;
      case Item::Pistol:
        return c->ShowPistol;
      case Item::Machinegun:
        return c->ShowMachineGun;
      case Item::Shotgun:
        return c->ShowShotgun;
      case Item::Sniper:
        return c->ShowSniper;
      case Item::Minigun:
        return c->ShowMinigun;
      default:
        return false;
    }
  }

  std::string line_;
  std::string digits_;
};

// The store's header lines: the wave just cleared and the player's cash, which flashes red
// while its animation plays "Error".
class StoreHeader final : public gl::Component {
  GL_COMPONENT(StoreHeader)

  StoreHeader() = default;
  StoreHeader(const StoreHeader&) = default;

  gl::Ref<gl::Text> wave;
  gl::Ref<gl::Text> cash;
  gl::Ref<gl::Animator> cashAnim;

 protected:
  void onEnabled() override {
    if (gl::Text* t = wave.get()) {
      const WaveManager* wm = WaveManager::WM.get();
      gl::formatZeroPadded(digits_, wm ? wm->CurrentWave : 0, 1);
      line_.assign("WAVE ").append(digits_).append(" CLEARED  \xC2\xB7  SPEND YOUR CASH");
      t->setText(line_);
    }
    onFrameStep();
  }

  void onFrameStep() override {
    gl::Text* t = cash.get();
    if (!t) return;
    const CharacterStats* c = CharacterStats::CS.get();
    gl::formatZeroPadded(digits_, c ? static_cast<int>(c->Cash) : 0, 1);
    t->setText(digits_);
    const gl::Animator* a = cashAnim.get();
    t->color = a && a->isInState(kErrorState) ? gl::palette::kDanger : kGold;
  }

 public:
  static constexpr const char* kErrorState = "Error";

 private:
  std::string line_;
  std::string digits_;
};

// Idle, and a short shake on "Error".
std::shared_ptr<const gl::AnimatorController> cashShake() {
  static const std::shared_ptr<const gl::AnimatorController> shake = [] {
    gl::AnimatorControllerDef def;
    def.name = "StoreCash";
    def.parameters = {{WeaponPurchases::kErrorTrigger, gl::AnimatorParameterType::Trigger, 0.0f}};
    gl::AnimatorState idle{"Idle", {}, 1.0f};
    gl::AnimatorState error{StoreHeader::kErrorState, {}, 1.0f};
    error.clip.loop = false;
    error.clip.position.keys = {{0.0f, {0, 0}},    {0.05f, {-16, 0}}, {0.1f, {14, 0}},
                                {0.15f, {-10, 0}}, {0.2f, {7, 0}},    {0.25f, {-4, 0}},
                                {0.3f, {0, 0}},    {0.45f, {0, 0}}};
    def.states = {idle, error};
    gl::AnimatorTransition toError;
    toError.to = StoreHeader::kErrorState;
    toError.conditions = {{gl::AnimatorConditionMode::If, WeaponPurchases::kErrorTrigger, 0.0f}};
    toError.canTransitionToSelf = true;
    gl::AnimatorTransition back;
    back.from = StoreHeader::kErrorState;
    back.to = "Idle";
    back.hasExitTime = true;
    def.transitions = {toError, back};
    std::string error_;
    auto made = gl::AnimatorController::create(def, &error_);
    if (!made) gl::log("Arena: the store's cash animation is broken: " + error_);
    return made;
  }();
  return shake;
}

// ---- Building ------------------------------------------------------------------------------

class StoreBuilder {
 public:
  StoreBuilder(gl::World& world, WaveManager& director, const GameAssets& assets)
      : world_(world), director_(director), assets_(assets) {}

  gl::GameObject& build() {
    notices();
    gl::GameObject& root = world_.createObject("WeaponStoreGO");
    root.addComponent<gl::Canvas>().sortingOrder = kStoreSortingOrder;
    gl::ModalOverlay& overlay = root.addComponent<gl::ModalOverlay>();
    StoreNavigation& navigation = root.addComponent<StoreNavigation>();
    navigation.director = director_;
    gl::GameObject& dim = gl::createUiObject(world_, "Dim", &root);
    dim.getComponent<gl::UiRect>()->stretch();
    dim.addComponent<gl::Image>(kDim);
    // An orange rim: the panel on a slightly larger accent plate.
    element(world_, "Rim", root, kPanelCentre, kPanelSize + Vec2{8, 8})
        .addComponent<gl::Image>(gl::palette::kAccent)
        .cornerRadius = 28.0f;
    gl::GameObject& panel = element(world_, "Panel", root, kPanelCentre, kPanelSize);
    panel.addComponent<gl::Image>(kPanel).cornerRadius = 24.0f;

    header(panel);
    section(panel, "WEAPONS", kWeaponRow + kCardSize.y * 0.5f + 26.0f);
    section(panel, "CONTRABAND", kContrabandRow + kCardSize.y * 0.5f + 26.0f);
    for (int k = 0; k < WeaponPurchases::kItemCount; ++k) {
      const bool weapon = k < kWeaponItems;
      const float x =
          kFirstColumn + kColumnStep * static_cast<float>(weapon ? k : k - kWeaponItems);
      navigation.cards[static_cast<size_t>(k)] =
          card(panel, kCards[static_cast<size_t>(k)], {x, weapon ? kWeaponRow : kContrabandRow});
    }
    navigation.close = closeControl(panel);
    overlay.firstSelected = navigation.cards.front();
    root.setActive(false);
    return root;
  }

 private:
  // Its own canvas, always active: the managers' routines and the notice outlive the window.
  void notices() {
    gl::GameObject& root = world_.createObject("WeaponStore");
    root.addComponent<gl::Canvas>().sortingOrder = kNoticeSortingOrder;
    auto& prices = root.addComponent<WeaponPurchasesManager>();
    const auto& level = assets_.content.level.weaponPurchasesManager;
    prices.knifeCost = level.knifeCost;
    prices.pipeCost = level.pipeCost;
    prices.pistolCost = level.pistolCost;
    prices.machinegunCost = level.machinegunCost;
    prices.shotgunCost = level.shotgunCost;
    prices.sniperCost = level.sniperCost;
    prices.minigunCost = level.minigunCost;
    prices.needleCost = level.needleCost;
    prices.pillsCost = level.pillsCost;
    prices.milkCost = level.milkCost;
    prices.powderCost = level.powderCost;
    for (const CardText& c : kCards)
      if (const gl::Sprite* s = assets_.atlas.find(c.picture))
        prices.weapons[static_cast<size_t>(c.item)] = *s;
    prices_ = prices;

    // Above the weapon panel at the bottom of the HUD, and just under the store's panel.
    gl::GameObject& line = gl::createUiObject(world_, kStoreNotice, &root);
    line.getComponent<gl::UiRect>()->anchorAt({0.5f, 0.0f}, {0, 144}, {720, 60});
    plate(line, gl::Color::hex(0x15171C, 0.9f), 30.0f);
    gl::Text& text = label(line, "", 36, true, gl::Color::white());
    line.setActive(false);
    root.addComponent<WeaponStoreManager>().ShopText = text;
  }

  void header(gl::GameObject& panel) {
    const float top = kPanelSize.y * 0.5f;
    const float left = -kPanelSize.x * 0.5f + 48.0f;
    label(element(world_, "Title", panel, {left + 340, top - 70}, {680, 84}), "WEAPON STORE", 68,
          true, gl::palette::kAccent, gl::TextAlign::MiddleLeft);
    gl::Text& wave =
        label(element(world_, "WaveCleared", panel, {left + 340, top - 130}, {680, 40}), "", 28,
              false, kCaption, gl::TextAlign::MiddleLeft);

    // The cash, top right, with the coin before it.
    gl::GameObject& box =
        element(world_, "CashBox", panel, {kPanelSize.x * 0.5f - 250, top - 96}, {404, 120});
    plate(box, gl::Color::hex(0x0E1013), 18.0f);
    label(element(world_, "Caption", box, {-110, 36}, {160, 30}), "YOUR CASH", 22, true, kMuted,
          gl::TextAlign::MiddleLeft);
    gl::GameObject& amount = element(world_, "Cash", box, {0, -14}, {380, 70});
    gl::Image& coin = picture(element(world_, "Coin", amount, {-150, 0}, {52, 52}));
    setSprite(coin, assets_, "coin");
    gl::Text& cash = label(element(world_, "Amount", amount, {30, 0}, {300, 70}), "0", 60, true,
                           kGold, gl::TextAlign::MiddleLeft);
    auto shake = cashShake();
    gl::Animator* anim = shake ? &amount.addComponent<gl::Animator>(std::move(shake)) : nullptr;

    StoreHeader& lines = panel.addComponent<StoreHeader>();
    lines.wave = wave;
    lines.cash = cash;
    if (anim) {
      lines.cashAnim = *anim;
      prices_->CashAnim = *anim;
    }
  }

  void section(gl::GameObject& panel, const char* title, float y) {
    const float left = -kPanelSize.x * 0.5f + 48.0f;
    label(element(world_, title, panel, {left + 200, y}, {400, 34}), title, 26, true, kMuted,
          gl::TextAlign::MiddleLeft);
  }

  gl::Ref<gl::Button> card(gl::GameObject& panel, const CardText& text, Vec2 at) {
    const char* name = kStoreItemButtons[static_cast<size_t>(text.item)];
    gl::GameObject& o = element(world_, name, panel, at, kCardSize);
    gl::Image& rim = o.addComponent<gl::Image>(gl::Color::white());
    rim.cornerRadius = 18.0f;
    gl::Button& buy = o.addComponent<gl::Button>();
    buy.targetGraphic = rim;
    rimColours(buy);

    gl::GameObject& faceObject = gl::createUiObject(world_, "Face", &o);
    faceObject.getComponent<gl::UiRect>()->stretch({6, 6}, {6, 6});
    gl::Image& face = plate(faceObject, kCardFace, 13.0f);
    // A lighter well behind the picture, so dark gun metal stands out from the card.
    plate(element(world_, "Well", o, {0, 50}, {176, 112}), gl::Color::hex(0x30343D), 10.0f);
    gl::Image& image = picture(element(world_, "Picture", o, {0, 50}, {164, 100}));
    label(element(world_, "Name", o, {0, -18}, {190, 30}), text.name, 22, true, gl::Color::white());
    gl::Text& status =
        label(element(world_, "Status", o, {0, -46}, {190, 24}), "", 17, false, kCaption);
    gl::GameObject& price = element(world_, "Price", o, {0, -88}, {180, 44});
    plate(price, gl::Color::hex(0x0E1013), 10.0f);
    setSprite(picture(element(world_, "Coin", price, {-58, 0}, {30, 30})), assets_, "coin");
    gl::Text& cost = label(element(world_, "CostText", price, {16, 0}, {116, 44}), "", 32, true,
                           kGold, gl::TextAlign::MiddleLeft);

    WeaponPurchases& item = o.addComponent<WeaponPurchases>();
    item.whichWeapon = text.item;
    item.BuyButton = buy;
    item.CostText = cost;
    item.weapon = image;
    StoreCardLook& look = o.addComponent<StoreCardLook>();
    look.item = item;
    look.face = face;
    look.image = image;
    look.status = status;
    look.text = &text;
    return buy;
  }

  // Bottom right, beside the contraband: how to play the store, and the control that leaves it
  // and begins the next wave.
  gl::Ref<gl::Button> closeControl(gl::GameObject& panel) {
    const float x = kFirstColumn + kColumnStep * 5.0f + 20.0f;
    label(element(world_, "Keys", panel, {x, -140}, {560, 28}),
          "ENTER / A  BUY        ESC / B  CLOSE", 18, true, kMuted);
    label(element(world_, "RowKeys", panel, {x, -168}, {560, 28}), "Q / E  OR  LB / RB  OTHER ROW",
          18, true, kMuted);
    gl::GameObject& o = element(world_, kStoreCloseButton, panel, {x, -262}, {520, 112});
    gl::Image& faceImage = o.addComponent<gl::Image>(gl::Color::white());
    faceImage.cornerRadius = 18.0f;
    gl::Button& b = o.addComponent<gl::Button>();
    b.colors.normal = gl::Color::hex(0x2A2E36);
    b.colors.highlighted = gl::Color::hex(0x3A404A);
    b.colors.pressed = gl::Color::hex(0xB4551A);
    b.colors.selected = gl::palette::kAccent;
    b.colors.disabled = gl::Color::hex(0x2A2E36, 0.45f);
    gl::GameObject& caption = gl::createUiObject(world_, "Text", &o);
    caption.getComponent<gl::UiRect>()->stretch();
    label(caption, "NEXT WAVE  \xE2\x96\xB6", 44, true, gl::Color::white());
    b.onClick.addListener(director_, &WaveManager::ClosedWeaponScreen);
    return b;
  }

  gl::World& world_;
  WaveManager& director_;
  const GameAssets& assets_;
  gl::Ref<WeaponPurchasesManager> prices_;
};

// ---- Pickup texts and icons ----------------------------------------------------------------

// The icons by PickUpGUI index; the consumable pickup has a badge of its own.
constexpr std::array<const char*, 10> kPickupIcons = {
    "icon_PistolAmmo", "icon_ShotgunAmmo", "icon_SniperAmmo", "icon_MachineGunAmmo",
    "icon_Needle",     "icon_Pills",       "icon_Powder",     "icon_Milk",
    nullptr,           "icon_HealthPack"};

gl::GameObject& uiTemplate(gl::TemplateStore& store, const std::string& name,
                           gl::GameObject* parent, Vec2 size) {
  gl::GameObject& o = parent ? store.createChild(*parent, name) : store.create(name);
  o.addComponent<gl::UiRect>().sizeDelta = size;
  return o;
}

// Rises a little on the player's canvas and fades, back in the pool after a second.
void popupLife(gl::GameObject& o, float riseSpeed) {
  o.addComponent<gl::CanvasGroup>().blocksRaycasts = false;
  auto& life = o.addComponent<RiseAndFade>();
  life.riseSpeed = riseSpeed;
  life.lifetime = 1.0f;
  life.fadeTime = 0.35f;
}

gl::GameObject& pickupText(gl::TemplateStore& store) {
  gl::GameObject& root = uiTemplate(store, "AmmoCollectedText", nullptr, {360, 48});
  label(root, "", 30, true, gl::Color::white());
  popupLife(root, 28.0f);
  return root;
}

gl::GameObject& pickupIcon(gl::TemplateStore& store, const GameAssets& assets, size_t index) {
  const std::string name = "PickUpGUI_" + std::to_string(index);
  gl::GameObject& root = uiTemplate(store, name, nullptr, {48, 48});
  popupLife(root, 36.0f);
  if (const char* sprite = kPickupIcons[index]) {
    gl::Image& image = root.addComponent<gl::Image>();
    image.keepProportions = true;
    image.raycast = false;
    setSprite(image, assets, sprite);
    return root;
  }
  plate(root, gl::palette::kOk, 24.0f);
  gl::GameObject& plus = uiTemplate(store, "Plus", &root, {48, 48});
  label(plus, "+", 40, true, gl::Color::white());
  return root;
}

}  // namespace

gl::GameObject& buildStoreWindow(gl::World& world, WaveManager& director,
                                 const GameAssets& assets) {
  return StoreBuilder(world, director, assets).build();
}

void attachPickupTexts(gl::World& world, CharacterStats& player, const GameAssets& assets) {
  gl::TemplateStore& store = world.templates();
  // Templates outlive the scene: a rebuilt arena takes the ones it made before.
  gl::GameObject* text = store.find("AmmoCollectedText");
  player.AmmoCollectedText = text ? *text : pickupText(store);
  player.PickUpGUI.clear();
  for (size_t k = 0; k < kPickupIcons.size(); ++k) {
    gl::GameObject* icon = store.find("PickUpGUI_" + std::to_string(k));
    player.PickUpGUI.push_back(icon ? *icon : pickupIcon(store, assets, k));
  }
}

}  // namespace gravelock::arena
