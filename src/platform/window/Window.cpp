/*
 * Owns the SDL window and its renderer, from start-up to shutdown. A window comes only from open,
 * which hands back either a complete object or null, with the deleters undoing what had been
 * built. After that the caller polls events and presents frames in its own loop.
 */
#include "platform/window/Window.h"

#include <SDL.h>

#include "platform/Log.h"
#include "platform/render/Sprite.h"

namespace gl {

void Window::WindowDeleter::operator()(SDL_Window* w) const {
  SDL_DestroyWindow(w);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
void Window::RendererDeleter::operator()(SDL_Renderer* r) const {
  // SDL frees the renderer's textures with it; the sprites' copies must not outlive them.
  Texture::forgetRenderer(r);
  SDL_DestroyRenderer(r);
}

std::unique_ptr<Window> Window::open(const std::string& title, int width, int height) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    log(std::string("Window: no display available (") + SDL_GetError() + ")");
    return nullptr;
  }
  std::unique_ptr<Window> w(new Window());
  w->window_.reset(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    width, height,
                                    SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
  if (!w->window_) {
    log(std::string("Window: couldn't open a window (") + SDL_GetError() + ")");
    // A unique_ptr doesn't call its deleter on null, so the video subsystem has to be released by
    // hand here.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  w->renderer_.reset(SDL_CreateRenderer(w->window_.get(), -1,
                                        SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
  // The second try passes no flags and lets SDL pick any driver, so present may then return
  // without waiting for the display.
  if (!w->renderer_) w->renderer_.reset(SDL_CreateRenderer(w->window_.get(), -1, 0));
  // No manual clean-up here: w goes out of scope, and its deleter closes the window and releases
  // video.
  if (!w->renderer_) {
    log(std::string("Window: couldn't create a renderer (") + SDL_GetError() + ")");
    return nullptr;
  }
  return w;
}

// The renderer goes before its window.
Window::~Window() {
  renderer_.reset();
}

// Listeners can't be removed, so whatever one captures must live as long as events are polled.
// Adding one from inside a listener would invalidate the loop in pollEvents.
void Window::addEventListener(std::function<void(const SDL_Event&)> listener) {
  listeners_.push_back(std::move(listener));
}

bool Window::pollEvents() {
  bool keepRunning = true;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    // A quit request doesn't end the loop; the remaining events still reach the listeners.
    if (e.type == SDL_QUIT) keepRunning = false;
    // Ignoring key repeats makes a held F11 toggle once.
    if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && !e.key.repeat) toggleFullscreen();
    for (auto& l : listeners_)
      l(e);
  }
  return keepRunning;
}

void Window::toggleFullscreen() {
  fullscreen_ = !fullscreen_;
  // The desktop variant covers the screen at its current resolution without changing the display
  // mode; 0 returns to a window.
  SDL_SetWindowFullscreen(window_.get(), fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void Window::present() {
  SDL_RenderPresent(renderer_.get());
}

}  // namespace gl
