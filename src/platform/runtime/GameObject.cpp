#include "platform/runtime/GameObject.h"

#include "platform/runtime/World.h"

namespace gl {

GameObject::GameObject(World& world, Scene* scene, std::string name)
    : world_(&world), scene_(scene), name_(std::move(name)) {
  attach(std::make_unique<Transform>());
}

// Components are freed with the object; the engine has already detached it and run callbacks.
GameObject::~GameObject() = default;

void GameObject::setActive(bool active) {
  if (activeSelf_ == active || destroyed_) return;
  activeSelf_ = active;
  if (!isTemplate()) world_->refreshActivity(*this);
}

void GameObject::attach(std::unique_ptr<Component> component) {
  Component& c = *component;
  c.gameObject_ = this;
  c.serial_ = world_->nextSerial_++;
  if (!transform_) transform_ = static_cast<Transform*>(&c);
  components_.push_back(std::move(component));
  if (!isTemplate()) world_->registerComponent(c);
}

}  // namespace gl
