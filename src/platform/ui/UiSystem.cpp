/*
 * Runs the UI in two passes over a flat list of nodes. The input pass lays out the canvases, then
 * handles pointers and after them navigation; the draw pass lays out again for its target and
 * paints. Layout appends a parent before its children and lower canvases before higher ones, so
 * painting walks the list forwards and hit testing walks it backwards. Node indices and the raw
 * pointers beside them hold only until the next layout, whereas selection, hover and presses last
 * across frames and are kept as Refs that are checked for null.
 */
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Camera.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/ModalOverlay.h"
#include "platform/ui/Selectable.h"

namespace gl {
namespace {

// Holding a direction moves the selection once, then again after a pause, then steadily.
constexpr double kMoveRepeatDelay = 0.4;
// A direction held from time 10.0 moves at 10.0, 10.4, 10.52 and 10.64, or on the first frame
// after each of those.
constexpr double kMoveRepeatInterval = 0.12;
constexpr float kMoveThreshold = 0.5f;
constexpr uint64_t kSweepEveryFrames = 30;

}  // namespace

UiSystem::UiSystem() {
  canvases_.reserve(16);
  sorted_.reserve(16);
  nodes_.reserve(512);
  navTargets_.reserve(128);
  immediate_.reserve(32);
}

UiSystem::~UiSystem() {
  // world_ is a plain pointer, so a world that was attached must still exist when this object is
  // destroyed.
  if (world_) world_->removeService(*this);
}

void UiSystem::attach(World& world) {
  world_ = &world;
  world.addService(*this);
  std::vector<Canvas*> existing;
  world.findObjectsOfType(existing);
  for (Canvas* c : existing)
    if (c->isActiveAndEnabled()) addCanvas(*c);
}

void UiSystem::setScreenSize(int width, int height) {
  // A zero or negative size becomes 1, so layout has a positive width and height to work with.
  screenWidth_ = static_cast<float>(std::max(1, width));
  screenHeight_ = static_cast<float>(std::max(1, height));
}

void UiSystem::addCanvas(Canvas& canvas) {
  // Adding a canvas twice does nothing; otherwise it would be laid out, drawn and hit twice.
  for (const Ref<Canvas>& c : canvases_)
    if (c == &canvas) return;
  canvases_.emplace_back(canvas);
}

void UiSystem::removeCanvas(Canvas& canvas) {
  // Entries whose canvas has already gone are dropped along the way.
  std::erase_if(canvases_, [&](const Ref<Canvas>& c) { return c == &canvas || !c; });
}

// Null before a world is set or when it has no input service, so callers have to check.
Input* UiSystem::input() const {
  return world_ ? world_->findService<Input>() : nullptr;
}

GameObject* UiSystem::selectedObject() const {
  Selectable* s = selected_.get();
  return s ? &s->gameObject() : nullptr;
}

void UiSystem::setSelected(Selectable* selectable) {
  // The old flag is cleared before the new one is set, so selecting the current control again
  // leaves it selected. Null clears the selection.
  if (Selectable* old = selected_.get()) old->selected_ = false;
  selected_ = selectable;
  if (selectable) selectable->selected_ = true;
}

void UiSystem::drawText(std::string_view text, Vec2 position, const TextStyle& style) {
  drawText(text, ScreenRect{position.x, position.y, 0.0f, 0.0f}, style);
}

void UiSystem::drawText(std::string_view text, const ScreenRect& rect, const TextStyle& style) {
  // The vector never shrinks; immediateCount_ says how many entries belong to this frame, and
  // readInput sets it back to zero.
  if (immediateCount_ == immediate_.size()) immediate_.emplace_back();
  ImmediateText& t = immediate_[immediateCount_++];
  t.text.assign(text);  // reuses the entry's storage from earlier frames
  t.rect = rect;
  t.style = style;
}

// ---- Layout ----

void UiSystem::layout() {
  if (Input* in = input()) setScreenSize(in->screenWidth(), in->screenHeight());
  layoutAll(screenWidth_, screenHeight_);
}

void UiSystem::layoutAll(float screenWidth, float screenHeight) {
  // Everything derived from the previous layout is dropped here, since old indices and pointers
  // would refer to nodes that no longer exist.
  nodes_.clear();
  navTargets_.clear();
  overlayNode_ = -1;
  openDropdown_ = nullptr;
  openDropdownNode_ = -1;
  const Input* in = input();
  layoutScope_ = in ? in->topScope() : kGameplay;

  sorted_.clear();
  for (const Ref<Canvas>& ref : canvases_) {
    Canvas* c = ref.get();
    if (!c || !c->isActiveAndEnabled()) continue;
    // A canvas inside another lays out as part of it.
    Transform* parent = c->transform().parent();
    if (parent && parent->gameObject().getComponentInParent<Canvas>()) continue;
    sorted_.push_back(c);
  }
  // An insertion sort: stable, and unlike std::stable_sort it needs no buffer from the heap.
  auto before = [](const Canvas* a, const Canvas* b) {
    // The canvas that sorts last is painted on top and hit first. With equal orders, a world-space
    // canvas goes beneath a screen-space one.
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    return a->mode == CanvasMode::WorldSpace && b->mode == CanvasMode::ScreenSpace;
  };
  for (size_t i = 1; i < sorted_.size(); ++i)
    for (size_t j = i; j > 0 && before(sorted_[j], sorted_[j - 1]); --j)
      std::swap(sorted_[j], sorted_[j - 1]);

  // In the gameplay scope every node counts as reachable. In any other scope nodes start out
  // unreachable, and visit turns them on from the matching open overlay downwards.
  const bool nothingModal = layoutScope_ == kGameplay;
  const Camera* camera = world_ ? Camera::main(*world_) : nullptr;
  for (Canvas* c : sorted_) {
    UiFrame frame;
    LocalRect rect;
    if (c->mode == CanvasMode::ScreenSpace) {
      // The canvas space is centred on the screen. A 1920-pixel width at k = 2 gives 960 canvas
      // units, from -480 to 480.
      const float k = c->scaleFor(screenWidth, screenHeight);
      frame.origin = {screenWidth * 0.5f, screenHeight * 0.5f};
      frame.scale = {k, k};
      const float w = screenWidth / k, h = screenHeight / k;
      rect = {-w * 0.5f, -h * 0.5f, w, h};
    } else {
      const UiRect* r = c->gameObject().getComponent<UiRect>();
      const Vec2 size = r ? r->sizeDelta : Vec2{100.0f, 100.0f};
      const Vec2 pivot = r ? r->pivot : Vec2{0.5f, 0.5f};
      const Vec2 p = c->transform().position();
      const Vec2 s = c->transform().lossyScale();
      // Without a usable camera, a 1920 x 1080 screen has 1920 / 40 = 48 pixels per unit, so a
      // canvas at (2, 1) has its origin at (1056, 492).
      float ppu = screenWidth / kDefaultUnitsAcross;
      frame.origin = {screenWidth * 0.5f + p.x * ppu, screenHeight * 0.5f - p.y * ppu};
      if (camera && camera->pixelWidth() > 0 && camera->pixelHeight() > 0) {
        // The camera may be sized for another target than this one (an off-screen shot).
        const float sx = screenWidth / static_cast<float>(camera->pixelWidth());
        const float sy = screenHeight / static_cast<float>(camera->pixelHeight());
        const Vec2 at = camera->worldToScreenPoint(p);
        frame.origin = {at.x * sx, at.y * sy};
        // The vertical ratio alone sets the size on both axes, so elements keep their proportions
        // when the target's shape differs from the camera's; only the position uses both ratios.
        ppu = camera->pixelsPerUnit() * sy;
      }
      frame.scale = {s.x * ppu, s.y * ppu};
      rect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    }
    visit(c->gameObject(), frame, rect, -1, 1.0f, true, true, nothingModal, true);
  }
}

// Adds one object to the node list and then recurses into its active children. Alpha, the
// interaction flags and the modal flag travel down as arguments, so a change made by one object
// reaches its descendants but not its siblings. A root canvas arrives with its frame already
// worked out; a nested one is placed like any other child.
void UiSystem::visit(GameObject& object, const UiFrame& parentFrame, const LocalRect& parentRect,
                     int parentIndex, float alpha, bool interactable, bool blocks, bool inModal,
                     bool isCanvas) {
  UiNode node;
  node.object = &object;
  node.parent = parentIndex;
  node.rect = object.getComponent<UiRect>();
  if (isCanvas) {
    node.frame = parentFrame;
    node.local = parentRect;
  } else {
    const UiRect* r = node.rect;
    // A plain object fills its parent.
    const UiPlacement p = r ? placeInParent(parentRect, r->anchorMin, r->anchorMax, r->pivot,
                                            r->sizeDelta, object.transform().localPosition())
                            : placeInParent(parentRect, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0},
                                            object.transform().localPosition());
    const Vec2 s = object.transform().localScale();
    // The pivot becomes the origin of the child's space, which is why scaling happens about the
    // pivot. Scales multiply on the way down: 2 in the parent and 0.5 here give 1 pixel per unit.
    node.frame.origin = parentFrame.toScreen(p.pivotPosition);
    node.frame.scale = {parentFrame.scale.x * s.x, parentFrame.scale.y * s.y};
    node.local = p.rect;
  }
  node.screen = node.frame.toScreen(node.local);

  if (const CanvasGroup* g = object.getComponent<CanvasGroup>(); g && g->isActiveAndEnabled()) {
    // Groups can only restrict further. Two nested alphas of 0.5 give 0.25, and an inner group
    // can't switch back on what an outer one switched off.
    alpha *= g->alpha;
    interactable = interactable && g->interactable;
    blocks = blocks && g->blocksRaycasts;
  }
  if (const ModalOverlay* m = object.getComponent<ModalOverlay>();
      m && m->isActiveAndEnabled() && m->open() && m->scope() == layoutScope_) {
    inModal = true;
    // The node hasn't been pushed yet, so the current size is the index it is about to get. If
    // several overlays match, the last one visited is kept.
    overlayNode_ = static_cast<int>(nodes_.size());
  }
  node.alpha = alpha;
  node.interactable = interactable;
  node.blocksRaycasts = blocks;
  node.inModal = inModal;
  // Copies the result to the component, which is where code outside the UI system reads its
  // rectangle from.
  if (UiRect* r = node.rect) {
    r->screenRect_ = node.screen;
    r->rect_ = node.local;
    r->frame_ = node.frame;
  }
  const int index = static_cast<int>(nodes_.size());
  nodes_.push_back(node);

  // One object may carry several controls, and each gets its own entry with the same node. The
  // order of entries is layout order, which move relies on when nothing is selected.
  for (const auto& c : object.components()) {
    auto* s = dynamic_cast<Selectable*>(c.get());
    if (!s || !s->alive() || !s->enabled()) continue;
    s->groupsAllow_ = interactable;
    navTargets_.push_back({s, index});
    if (auto* d = dynamic_cast<Dropdown*>(s); d && d->isOpen()) {
      openDropdown_ = d;
      openDropdownNode_ = index;
    }
  }

  // Taken from the local node and not from nodes_, because the recursion pushes more nodes and may
  // reallocate the vector, leaving references into it dangling.
  const UiFrame frame = node.frame;
  const LocalRect rect = node.local;
  for (Transform* child : object.transform().children()) {
    GameObject& o = child->gameObject();
    if (o.alive() && o.activeInHierarchy())
      visit(o, frame, rect, index, alpha, interactable, blocks, inModal, false);
  }
}

// ---- Hit testing ----

int UiSystem::hitTest(Vec2 screen) const {
  const Input* in = input();
  // Going backwards meets the topmost element first. A parent's rectangle doesn't limit its
  // children, so a child that sticks out can still be hit there.
  for (int i = static_cast<int>(nodes_.size()) - 1; i >= 0; --i) {
    const UiNode& n = nodes_[static_cast<size_t>(i)];
    if (!n.inModal || !n.blocksRaycasts || !n.screen.contains(screen)) continue;
    for (const auto& c : n.object->components()) {
      // An element takes the pointer only if one of its components is a visible raycast target;
      // otherwise the search goes on to what lies beneath.
      auto* u = dynamic_cast<UiComponent*>(c.get());
      if (u && u->alive() && u->isActiveAndEnabled() && u->raycastTarget() && u->visibleWith(in))
        return i;
    }
  }
  return -1;
}

// The control a hit belongs to: on the element hit, or the nearest one above it.
Selectable* UiSystem::selectableAt(int node) const {
  const Input* in = input();
  // Parent indices lead up to -1 at a root canvas, which ends the loop. A hit on a label inside a
  // button thus finds the button.
  for (int i = node; i >= 0; i = nodes_[static_cast<size_t>(i)].parent) {
    for (const auto& c : nodes_[static_cast<size_t>(i)].object->components()) {
      auto* s = dynamic_cast<Selectable*>(c.get());
      if (s && s->alive() && s->isActiveAndEnabled() && s->visibleWith(in)) return s;
    }
  }
  return nullptr;
}

// Returns -1 for a control that wasn't part of the last layout, for instance because its object is
// inactive.
int UiSystem::nodeOf(const Selectable& s) const {
  for (const NavTarget& t : navTargets_)
    if (t.selectable == &s) return t.node;
  return -1;
}

// Whether a control may hold the selection: besides its own state, it must be in the last layout
// and inside the reachable part while an overlay is open. Null is accepted and gives false.
bool UiSystem::eligible(const Selectable* s) const {
  if (!s || !s->isActiveAndEnabled() || !s->navigable || !s->isInteractable()) return false;
  const int n = nodeOf(*s);
  return n >= 0 && nodes_[static_cast<size_t>(n)].inModal;
}

// ---- Pointers ----

UiSystem::PointerSlot* UiSystem::slotFor(int64_t id) {
  for (PointerSlot& p : pointers_)
    if (p.used && p.id == id) return &p;
  return nullptr;
}

// The result says whether the UI stops the press, not whether a control reacted to it. A disabled
// control or a plain panel still returns true, so the mouse press is consumed and doesn't reach
// what is behind.
bool UiSystem::pointerDown(int64_t id, Vec2 position, Input& input) {
  if (openDropdown_) {
    // An open list takes the next click wherever it lands: a row chooses, elsewhere closes.
    const int row = openDropdown_->optionAt(position);
    if (row >= 0)
      openDropdown_->choose(row);
    else
      openDropdown_->hide();
    // The rest of this frame must treat the list as dealt with; the next layout finds it again if
    // it is still open.
    openDropdown_ = nullptr;
    return true;
  }
  const int hit = hitTest(position);
  if (hit < 0) return false;
  Selectable* s = selectableAt(hit);
  if (!s || !s->isInteractable()) return true;  // it still stops the pointer
  PointerSlot* slot = slotFor(id);
  if (!slot)
    for (PointerSlot& p : pointers_)
      if (!p.used) {
        slot = &p;
        break;
      }
  // With every slot taken, the press is stopped but no control hears of it.
  if (!slot) return true;
  *slot = PointerSlot{true, id, Ref<Selectable>(s)};
  // A count and not a flag, since two fingers can hold the same control and it stays pressed until
  // both have lifted.
  ++s->pressCount_;
  if (s->navigable) setSelected(s);
  s->onPointerDown(PointerEvent{id, position, &input});
  return true;
}

void UiSystem::pointerDrag(int64_t id, Vec2 position, Input& input) {
  PointerSlot* slot = slotFor(id);
  if (!slot) return;
  // The drag goes to the control that was pressed, wherever the pointer is now. That control may
  // have gone or been disabled since.
  if (Selectable* s = slot->target.get(); s && s->isActiveAndEnabled())
    s->onPointerDrag(PointerEvent{id, position, &input});
}

void UiSystem::pointerUp(int64_t id, Vec2 position, Input& input) {
  PointerSlot* slot = slotFor(id);
  if (!slot) return;
  // The target is read before the slot is cleared, and the slot is cleared before any callback, so
  // it is free again even if the control has gone.
  Selectable* s = slot->target.get();
  *slot = PointerSlot{};
  if (!s) return;
  // This comes before the active check, so a control disabled while held doesn't stay pressed.
  s->pressCount_ = std::max(0, s->pressCount_ - 1);
  if (!s->isActiveAndEnabled()) return;
  // The control always learns of the release, and over tells it whether the pointer was still on
  // it or on something inside it.
  const int hit = hitTest(position);
  const bool over = hit >= 0 && selectableAt(hit) == s;
  s->onPointerUp(PointerEvent{id, position, &input}, over);
}

void UiSystem::handlePointers(Input& input) {
  const PointerState& mouse = input.pointer();
  if (mouse.pressed) {
    if (pointerDown(PointerEvent::kMouse, mouse.position, input)) input.consumePointer();
  } else if (mouse.down) {
    pointerDrag(PointerEvent::kMouse, mouse.position, input);
  }
  // Tested apart from the press, so a click that starts and ends within one frame delivers both.
  // Touches below work the same way.
  if (mouse.released) pointerUp(PointerEvent::kMouse, mouse.position, input);

  const int hoverHit = hitTest(mouse.position);
  // Follows the mouse position whichever device was used last, while the hover highlight shows
  // only when that was keyboard or mouse.
  pointerOverUi_ = hoverHit >= 0;
  Selectable* hover = input.lastDevice() == InputDevice::KeyboardMouse && hoverHit >= 0
                          ? selectableAt(hoverHit)
                          : nullptr;
  if (Selectable* old = hovered_.get(); old && old != hover) old->hovered_ = false;
  hovered_ = hover;
  if (hover) hover->hovered_ = true;
  if (openDropdown_ && input.lastDevice() == InputDevice::KeyboardMouse)
    if (int row = openDropdown_->optionAt(mouse.position); row >= 0) openDropdown_->highlight(row);

  for (const TouchPoint& t : input.touches()) {
    if (t.began)
      pointerDown(t.id, t.position, input);
    else if (t.down)
      pointerDrag(t.id, t.position, input);
    if (t.ended) pointerUp(t.id, t.position, input);
  }
}

// ---- Selection and navigation ----

void UiSystem::overlayChanged() {
  // Keeps the selection if it can still be reached. Otherwise the overlay's first control takes
  // over, or nothing does, and the next direction press then picks one.
  Selectable* current = selected_.get();
  if (eligible(current)) return;
  Selectable* first = nullptr;
  if (overlayNode_ >= 0)
    if (auto* m = nodes_[static_cast<size_t>(overlayNode_)].object->getComponent<ModalOverlay>())
      first = m->firstSelected.get();
  setSelected(eligible(first) ? first : nullptr);
}

Selectable* UiSystem::findInDirection(const Selectable& from, Vec2 direction) const {
  const int fromNode = nodeOf(from);
  if (fromNode < 0) return nullptr;
  const Vec2 origin = nodes_[static_cast<size_t>(fromNode)].screen.center();
  const Vec2 dir{direction.x, -direction.y};  // screen space runs down
  Selectable* best = nullptr;
  float bestScore = 0.0f;
  for (const NavTarget& t : navTargets_) {
    if (t.selectable == &from || !eligible(t.selectable)) continue;
    const Vec2 d = nodes_[static_cast<size_t>(t.node)].screen.center() - origin;
    const float along = dot(d, dir);
    // Drops what lies behind or exactly to the side. It also drops a control with the same centre,
    // which would otherwise divide by zero below.
    if (along <= 0.0f) continue;
    // Favours what lies straight ahead and near: the cosine of the angle over the distance.
    const float score = along / d.lengthSquared();
    // Moving right, a control 100 pixels straight ahead scores 100 / 10000 = 0.01; one at 100
    // across and 100 up scores 100 / 20000 = 0.005, the same as one 200 straight ahead. On a tie
    // the earlier entry stays.
    if (score > bestScore) {
      bestScore = score;
      best = t.selectable;
    }
  }
  return best;
}

void UiSystem::move(Vec2 direction) {
  // An open list takes every direction, so the selection can't wander off behind it.
  if (openDropdown_) {
    static_cast<Selectable*>(openDropdown_)->onMove(direction);
    return;
  }
  Selectable* current = selected_.get();
  // With no usable selection, the first press only selects the first eligible control in layout
  // order; its direction doesn't matter.
  if (!eligible(current)) {
    for (const NavTarget& t : navTargets_)
      if (eligible(t.selectable)) {
        setSelected(t.selectable);
        return;
      }
    return;
  }
  // The control is asked first, and by returning true it keeps the direction for itself and the
  // selection stays.
  if (current->onMove(direction)) return;
  if (Selectable* next = findInDirection(*current, direction)) setSelected(next);
}

void UiSystem::handleNavigation(Input& input) {
  const InputScope scope = input.topScope();
  const float h = input.axis(InputAxis::Horizontal, scope);
  const float v = input.axis(InputAxis::Vertical, scope);
  Vec2 direction;
  // Only the stronger axis counts, and a tie goes to the horizontal. For example, h = 0.6 and v =
  // -0.8 give (0, -1), so diagonals never occur.
  if (std::fabs(h) >= std::fabs(v)) {
    if (std::fabs(h) > kMoveThreshold) direction = {h > 0 ? 1.0f : -1.0f, 0.0f};
  } else if (std::fabs(v) > kMoveThreshold) {
    direction = {0.0f, v > 0 ? 1.0f : -1.0f};
  }
  const double now = world_->time().unscaledTime;
  if (direction == Vec2{}) {
    // Forgetting the direction on release makes the next push move at once instead of waiting for
    // the repeat time.
    moveDirection_ = {};
  } else if (direction != moveDirection_) {
    move(direction);
    moveDirection_ = direction;
    nextMoveTime_ = now + kMoveRepeatDelay;
  } else if (now >= nextMoveTime_) {
    move(direction);
    // Counted from now and not from the missed time, so a long frame causes one move and not a
    // burst.
    nextMoveTime_ = now + kMoveRepeatInterval;
  }

  // An open list has priority over the selection and needs no eligibility check for Submit. A
  // button is consumed only if the control reports that it used it.
  Selectable* focus = openDropdown_ ? openDropdown_ : selected_.get();
  if (input.pressed(InputButton::Submit, scope) && focus &&
      (focus == openDropdown_ || eligible(focus)))
    if (focus->onSubmit()) input.consume(InputButton::Submit);
  if (input.pressed(InputButton::Cancel, scope) && focus && focus->isActiveAndEnabled())
    if (focus->onCancel()) input.consume(InputButton::Cancel);
}

// ---- Frame ----

void UiSystem::readInput(World& world) {
  world_ = &world;
  // Cleared here and not in draw, so text queued later in the frame is still there for each draw
  // of that frame.
  immediateCount_ = 0;
  // Has to come first: hit tests, overlayChanged and navigation all read the nodes it builds.
  layout();
  Input* in = input();
  if (!in) return;
  // Compared once per frame, so an overlay that opens or closes moves the selection before this
  // frame's input is handled.
  if (in->topScope() != lastTop_) {
    lastTop_ = in->topScope();
    overlayChanged();
  }
  handlePointers(*in);
  handleNavigation(*in);
}

void UiSystem::endFrame(World& world) {
  if (world.time().frameCount % kSweepEveryFrames != 0) return;
  for (auto& c : caches_)
    c->sweep(static_cast<uint64_t>(world.time().frameCount));
}

// Each renderer has its own cache, made on first use. The caches sit behind unique_ptr, so a
// returned reference survives growth of the vector.
TextCache& UiSystem::cacheFor(SDL_Renderer* renderer) {
  for (auto& c : caches_)
    if (c->renderer() == renderer) return *c;
  caches_.push_back(std::make_unique<TextCache>(renderer, fonts_));
  return *caches_.back();
}

void UiSystem::releaseRenderer(SDL_Renderer* renderer) {
  std::erase_if(caches_, [renderer](const auto& c) { return c->renderer() == renderer; });
}

void UiSystem::draw(World& world, RenderTarget& target) {
  world_ = &world;
  if (!target.renderer || target.width <= 0 || target.height <= 0) return;
  setScreenSize(target.width, target.height);
  // This replaces the layout that input used, possibly at another size, which is why readInput
  // lays out afresh before its hit tests.
  layoutAll(screenWidth_, screenHeight_);
  const Input* in = input();
  painter_.begin(target.renderer, cacheFor(target.renderer),
                 static_cast<uint64_t>(world.time().frameCount));

  // All tints are set before the first drawUi call, so it doesn't matter where in the draw order a
  // control's graphic sits.
  for (const NavTarget& t : navTargets_)
    if (Graphic* g = t.selectable->lookGraphic())
      g->setTint(t.selectable->colors.of(t.selectable->state()));

  // Nodes outside an open overlay are still drawn; inModal limits input only.
  for (const UiNode& n : nodes_) {
    for (const auto& c : n.object->components()) {
      auto* u = dynamic_cast<UiComponent*>(c.get());
      if (u && u->alive() && u->isActiveAndEnabled() && u->visibleWith(in)) u->drawUi(painter_, n);
    }
  }
  // Drawn after all nodes, so the list lies above every canvas, in line with pointerDown offering
  // it the click first.
  if (openDropdown_)
    openDropdown_->drawList(painter_, nodes_[static_cast<size_t>(openDropdownNode_)].alpha);
  for (size_t i = 0; i < immediateCount_; ++i) {
    const ImmediateText& t = immediate_[i];
    painter_.drawText({}, static_cast<int>(i), t.text, t.rect, t.style);
  }
}

}  // namespace gl
