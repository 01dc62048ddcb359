// Timed invocations of a component's own operations by name, in scaled game time.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/runtime/Object.h"

namespace gl {

class Component;
class GameObject;

// The operations of one component class that may be invoked by name. A class registers them
// beside the operations:
//   const gl::InvokeTable* WaveManager::invokeTable() const {
//     static const auto table = gl::InvokeTable::of<WaveManager>({{"NextWave",
//     &WaveManager::NextWave}}); return &table;
//   }
class InvokeTable {
 public:
  struct Entry {
    std::string name;
    std::function<void(Component&)> call;
  };

  template <class T>
  static InvokeTable of(std::initializer_list<std::pair<const char*, void (T::*)()>> operations) {
    InvokeTable table;
    for (const auto& [name, op] : operations)
      table.entries_.push_back({name, [op](Component& c) { (static_cast<T&>(c).*op)(); }});
    return table;
  }

  const Entry* find(std::string_view name) const {
    for (const Entry& e : entries_)
      if (e.name == name) return &e;
    return nullptr;
  }

 private:
  std::vector<Entry> entries_;
};

class Invoker {
 public:
  void schedule(Component& component, const InvokeTable::Entry& entry, double dueTime);
  void cancel(const Component& component);
  void cancel(const Component& component, std::string_view name);
  bool pending(const Component& component) const;
  bool pending(const Component& component, std::string_view name) const;
  // Drops what is pending on the components of an object and its descendants.
  void dropTree(const GameObject& root);
  // Runs, in the order they were scheduled, the invocations due by now that were pending when
  // the call began; those scheduled meanwhile wait for the next call.
  void runDue(double now);
  size_t size() const { return pending_.size(); }
  void clear() { pending_.clear(); }

 private:
  struct Pending {
    ObjectId component;
    const InvokeTable::Entry* entry;  // nullptr once run or cancelled
    double due;
  };
  std::vector<Pending> pending_;
};

}  // namespace gl
