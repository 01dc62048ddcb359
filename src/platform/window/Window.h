// The desktop window: SDL video, a renderer, fullscreen toggling and the quit request.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

union SDL_Event;
struct SDL_Window;
struct SDL_Renderer;

namespace gl {

class Window {
 public:
  // Opens a resizable window; returns nullptr (with a log line) when there is no display.
  static std::unique_ptr<Window> open(const std::string& title, int width, int height);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Handles the window's own events (close, F11) and passes every event to the listeners.
  // Returns false once the user asked to quit.
  bool pollEvents();
  void toggleFullscreen();
  void present();

  SDL_Window* sdlWindow() const { return window_.get(); }
  SDL_Renderer* sdlRenderer() const { return renderer_.get(); }
  void addEventListener(std::function<void(const SDL_Event&)> listener);

 private:
  struct WindowDeleter {
    void operator()(SDL_Window* w) const;
  };
  struct RendererDeleter {
    void operator()(SDL_Renderer* r) const;
  };
  Window() = default;
  std::unique_ptr<SDL_Window, WindowDeleter> window_;
  std::unique_ptr<SDL_Renderer, RendererDeleter> renderer_;
  std::vector<std::function<void(const SDL_Event&)>> listeners_;
  bool fullscreen_ = false;
};

}  // namespace gl
