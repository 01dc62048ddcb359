// Templates: object trees that content builds once, never active and never stepped, from which
// the game makes copies.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace gl {

class GameObject;
class World;

class TemplateStore {
 public:
  explicit TemplateStore(World& world) : world_(world) {}
  ~TemplateStore();
  TemplateStore(const TemplateStore&) = delete;
  TemplateStore& operator=(const TemplateStore&) = delete;

  // A new root template; add components and children to it freely.
  GameObject& create(std::string name);
  // A child template under parent.
  GameObject& createChild(GameObject& parent, std::string name);
  // The first root template of that name, or nullptr.
  GameObject* find(std::string_view name) const;
  size_t size() const { return objects_.size(); }

 private:
  World& world_;
  std::vector<std::unique_ptr<GameObject>> objects_;
};

}  // namespace gl
