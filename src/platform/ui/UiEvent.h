// UiEvent: the listener list behind a button's click and a slider's or drop-down's change.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace gl {

using ListenerId = uint32_t;

template <class... Args>
class UiEvent {
 public:
  UiEvent() = default;
  // A copy (of a copied button) gets listeners of its own, whose handles the copy machinery
  // redirects into the copied tree.
  UiEvent(const UiEvent& other) : nextId_(other.nextId_) {
    listeners_.reserve(other.listeners_.size());
    for (const auto& l : other.listeners_)
      if (!l->removed) listeners_.push_back(std::make_shared<Listener>(*l));
  }
  UiEvent& operator=(const UiEvent&) = delete;

  // A plain function. Copies of the event call the same function.
  ListenerId addListener(std::function<void(Args...)> call) {
    return add({}, [call = std::move(call)](Component*, Args... args) { call(args...); });
  }
  // An operation of a component, held by handle: in a copy of an object tree it calls the
  // copy's counterpart, and it is skipped once the component is gone.
  template <class T>
  ListenerId addListener(T& target, void (T::*operation)(Args...)) {
    return add(
        Ref<Component>(static_cast<Component&>(target)),
        [operation](Component* c, Args... args) { (static_cast<T*>(c)->*operation)(args...); });
  }
  // Safe while the event is being invoked: a removed listener is not called again.
  void removeListener(ListenerId id) {
    for (auto& l : listeners_)
      if (l->id == id) l->removed = true;
    compact();
  }
  void removeAllListeners() {
    for (auto& l : listeners_)
      l->removed = true;
    compact();
  }
  size_t listenerCount() const {
    size_t n = 0;
    for (const auto& l : listeners_)
      n += !l->removed;
    return n;
  }

  // Listeners run in the order they were added; those added meanwhile wait for the next call.
  void invoke(Args... args) {
    ++invoking_;
    for (size_t i = 0, n = listeners_.size(); i < n; ++i) {
      // Held while it runs: it may remove itself or add others.
      std::shared_ptr<Listener> l = listeners_[i];
      if (l->removed) continue;
      Component* target = nullptr;
      if (l->bound) {
        target = l->target.get();
        if (!target) continue;
      }
      l->call(target, args...);
    }
    --invoking_;
    compact();
  }

 private:
  struct Listener {
    ListenerId id;
    bool bound;
    bool removed;
    Ref<Component> target;
    std::function<void(Component*, Args...)> call;
  };

  ListenerId add(Ref<Component> target, std::function<void(Component*, Args...)> call) {
    const bool bound = static_cast<bool>(target);
    listeners_.push_back(
        std::make_shared<Listener>(Listener{nextId_, bound, false, target, std::move(call)}));
    return nextId_++;
  }
  void compact() {
    if (invoking_ == 0) std::erase_if(listeners_, [](const auto& l) { return l->removed; });
  }

  std::vector<std::shared_ptr<Listener>> listeners_;
  ListenerId nextId_ = 1;
  int invoking_ = 0;
};

}  // namespace gl
