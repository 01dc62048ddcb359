/*
 * Builds and owns template trees, kept in one flat list that holds roots and children alike. They
 * are created with a null scene and never enter World's own object list, so its searches and scene
 * unloading pass them by.
 */
#include "platform/runtime/TemplateStore.h"

#include "platform/runtime/GameObject.h"

namespace gl {

TemplateStore::~TemplateStore() {
  // Children before parents would not matter: no destructor follows hierarchy links.
  objects_.clear();
}

GameObject& TemplateStore::create(std::string name) {
  objects_.push_back(std::unique_ptr<GameObject>(new GameObject(world_, nullptr, std::move(name))));
  return *objects_.back();
}

GameObject& TemplateStore::createChild(GameObject& parent, std::string name) {
  GameObject& child = create(std::move(name));
  child.transform().setParent(&parent.transform(), false);
  return child;
}

// Children share the list, so those with a parent are skipped.
GameObject* TemplateStore::find(std::string_view name) const {
  for (const auto& o : objects_)
    if (!o->transform().parent() && o->name() == name) return o.get();
  return nullptr;
}

}  // namespace gl
