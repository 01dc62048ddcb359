/*
 * Keeps a flat list of pending calls, each naming a component by id and pointing at an entry of
 * its class's table, which must therefore outlive the call. Cancelling clears the entry pointer
 * and leaves the element in place, so the indices runDue is walking do not shift; dropTree and
 * runDue erase the cleared elements at their end.
 */
#include "platform/runtime/Invoker.h"

#include <algorithm>

#include "platform/runtime/Component.h"
#include "platform/runtime/GameObject.h"

namespace gl {
namespace {
// The cast is unchecked, which holds because schedule takes its ids from components.
Component* resolveComponent(ObjectId id) {
  return static_cast<Component*>(Registry::resolve(id));
}
}  // namespace

void Invoker::schedule(Component& component, const InvokeTable::Entry& entry, double dueTime) {
  pending_.push_back({component.objectId(), &entry, dueTime});
}

void Invoker::cancel(const Component& component) {
  for (Pending& p : pending_)
    if (p.component == component.objectId()) p.entry = nullptr;
}

void Invoker::cancel(const Component& component, std::string_view name) {
  for (Pending& p : pending_)
    if (p.entry && p.component == component.objectId() && p.entry->name == name) p.entry = nullptr;
}

bool Invoker::pending(const Component& component) const {
  return std::any_of(pending_.begin(), pending_.end(), [&](const Pending& p) {
    return p.entry && p.component == component.objectId();
  });
}

bool Invoker::pending(const Component& component, std::string_view name) const {
  return std::any_of(pending_.begin(), pending_.end(), [&](const Pending& p) {
    return p.entry && p.component == component.objectId() && p.entry->name == name;
  });
}

void Invoker::dropTree(const GameObject& root) {
  for (Pending& p : pending_) {
    if (!p.entry) continue;
    Component* c = resolveComponent(p.component);
    // A component that no longer resolves has no object to test against the tree. Its call stays
    // listed until due, when runDue discards it without calling anything.
    if (!c) continue;
    const Transform& t = c->transform();
    if (&c->gameObject() == &root || t.isChildOf(root.transform())) p.entry = nullptr;
  }
  std::erase_if(pending_, [](const Pending& p) { return !p.entry; });
}

void Invoker::runDue(double now) {
  const size_t count = pending_.size();
  for (size_t i = 0; i < count; ++i) {
    // Copied out: a call may schedule more and move the vector.
    Pending p = pending_[i];
    if (!p.entry || p.due > now) continue;
    // Cleared before the call, so the operation sees itself as no longer pending and can schedule
    // itself again without the new request being wiped.
    pending_[i].entry = nullptr;
    if (Component* c = resolveComponent(p.component)) p.entry->call(*c);
  }
  std::erase_if(pending_, [](const Pending& p) { return !p.entry; });
}

}  // namespace gl
