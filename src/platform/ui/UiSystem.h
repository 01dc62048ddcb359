// UiSystem: the UI's service and draw pass — lays out the canvases, routes pointers and touches
// to controls, keeps the current selection and its keyboard and gamepad navigation, draws every
// canvas and the frame's immediate-mode text.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/Input.h"
#include "platform/render/DrawPass.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Service.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/TextRenderer.h"
#include "platform/ui/UiComponent.h"
#include "platform/ui/UiPainter.h"

namespace gl {

class Canvas;
class Dropdown;

class UiSystem final : public Service, public DrawPass {
 public:
  static constexpr int kDrawOrder = 100;

  UiSystem();
  // Textures it made go with it: destroy it (or release the renderer) before a renderer it drew on.
  ~UiSystem() override;
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  // World-space canvases reach the screen through the main camera; a world without one views
  // this many units across, centred on the origin.
  static constexpr float kDefaultUnitsAcross = 40.0f;

  // Adds itself to the world's services (after the input service, so it sees this frame's
  // input) and takes in the canvases that already exist; canvases enabled later register
  // themselves.
  void attach(World& world);

  // The screen the UI lays out on between draws and headless; a draw uses its target's size,
  // and with an input service the input's screen size wins.
  void setScreenSize(int width, int height);
  float screenWidth() const { return screenWidth_; }
  float screenHeight() const { return screenHeight_; }

  // Lays out every canvas now; the UI does so itself before handling input and before drawing.
  void layout();
  const std::vector<UiNode>& nodes() const { return nodes_; }

  Selectable* selected() const { return selected_.get(); }
  GameObject* selectedObject() const;
  void setSelected(Selectable* selectable);

  // Whether the mouse pointer was over an element that takes it, as of this frame's input.
  bool pointerOverUi() const { return pointerOverUi_; }

  // Immediate-mode text, drawn above every canvas for this frame only (queue it in a frame
  // step or a late frame step). At a point, the style's alignment places the text around it;
  // in a rectangle, it aligns and wraps inside. Sizes are in pixels.
  void drawText(std::string_view text, Vec2 position, const TextStyle& style);
  void drawText(std::string_view text, const ScreenRect& rect, const TextStyle& style);

  // Frees the textures made for a renderer; call before destroying it.
  void releaseRenderer(SDL_Renderer* renderer);

  void readInput(World& world) override;
  void endFrame(World& world) override;
  int drawOrder() const override { return kDrawOrder; }
  void draw(World& world, RenderTarget& target) override;

  // Called by canvases as they are enabled and disabled.
  void addCanvas(Canvas& canvas);
  void removeCanvas(Canvas& canvas);

 private:
  struct PointerSlot {
    bool used = false;
    int64_t id = 0;
    Ref<Selectable> target;
  };
  struct NavTarget {
    Selectable* selectable;
    int node;
  };
  struct ImmediateText {
    std::string text;
    ScreenRect rect;
    TextStyle style;
  };

  Input* input() const;
  void layoutAll(float screenWidth, float screenHeight);
  void visit(GameObject& object, const UiFrame& parentFrame, const LocalRect& parentRect,
             int parentIndex, float alpha, bool interactable, bool blocks, bool inModal,
             bool isCanvas);
  int hitTest(Vec2 screen) const;
  Selectable* selectableAt(int node) const;
  int nodeOf(const Selectable& s) const;
  bool eligible(const Selectable* s) const;

  void handlePointers(Input& input);
  bool pointerDown(int64_t id, Vec2 position, Input& input);
  void pointerDrag(int64_t id, Vec2 position, Input& input);
  void pointerUp(int64_t id, Vec2 position, Input& input);
  PointerSlot* slotFor(int64_t id);
  void handleNavigation(Input& input);
  void move(Vec2 direction);
  Selectable* findInDirection(const Selectable& from, Vec2 direction) const;
  void overlayChanged();
  TextCache& cacheFor(SDL_Renderer* renderer);

  World* world_ = nullptr;
  std::vector<Ref<Canvas>> canvases_;
  std::vector<Canvas*> sorted_;
  std::vector<UiNode> nodes_;
  std::vector<NavTarget> navTargets_;
  int overlayNode_ = -1;
  InputScope layoutScope_ = kGameplay;
  InputScope lastTop_ = kGameplay;
  Dropdown* openDropdown_ = nullptr;
  int openDropdownNode_ = -1;

  float screenWidth_ = 1920.0f;
  float screenHeight_ = 1080.0f;

  Ref<Selectable> selected_;
  Ref<Selectable> hovered_;
  std::array<PointerSlot, Input::kMaxTouches + 1> pointers_{};
  bool pointerOverUi_ = false;
  Vec2 moveDirection_;
  double nextMoveTime_ = 0.0;

  std::vector<ImmediateText> immediate_;
  size_t immediateCount_ = 0;

  FontLibrary fonts_;
  std::vector<std::unique_ptr<TextCache>> caches_;
  UiPainter painter_;
};

}  // namespace gl
