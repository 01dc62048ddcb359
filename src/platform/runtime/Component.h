// Component: the base of every behaviour, with the lifecycle callbacks, timed invocations and
// routines that the engine loop drives.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/runtime/Object.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Routine.h"

namespace gl {

class GameObject;
class Transform;
class World;
class InvokeTable;
class Collider2D;
struct Collision2D;

class Component : public Object {
 public:
  ~Component() override;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  World& world() const;

  // A disabled component keeps its object but gets no steps (its routines go on, as they belong
  // to the object's activity).
  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  bool isActiveAndEnabled() const;

  // Timed invocations of this component's own operations, by the names its class registers.
  void invoke(std::string_view name, float delaySeconds);
  void cancelInvoke();
  void cancelInvoke(std::string_view name);
  bool isInvoking() const;
  bool isInvoking(std::string_view name) const;

  // Starts a routine owned by this component; it runs at once up to its first wait. Routines are
  // abandoned when the object becomes inactive or is destroyed.
  RoutineHandle startRoutine(Routine routine);
  void stopRoutine(RoutineHandle handle);
  void stopAllRoutines();

  virtual const char* typeName() const = 0;
  virtual std::unique_ptr<Component> clone() const = 0;
  // The operations that may be invoked by name; none unless the class registers some.
  virtual const InvokeTable* invokeTable() const { return nullptr; }

  // Physics contacts, delivered after the world step to every component of both objects.
  virtual void onTriggerEnter(Collider2D& /*other*/) {}
  virtual void onTriggerStay(Collider2D& /*other*/) {}
  virtual void onTriggerExit(Collider2D& /*other*/) {}
  virtual void onCollisionEnter(const Collision2D& /*collision*/) {}

 protected:
  Component() = default;
  // A clone keeps only what the author set: the enabled flag and the derived class's fields.
  Component(const Component& other) : Object(other), enabled_(other.enabled_) {}

  virtual void onCreated() {}
  virtual void onEnabled() {}
  virtual void onFirstFrame() {}
  virtual void onFixedStep() {}
  virtual void onFrameStep() {}
  virtual void onLateFrameStep() {}
  virtual void onDisabled() {}
  virtual void onDestroyed() {}

 private:
  friend class World;
  friend class GameObject;
  friend class RoutineScheduler;

  GameObject* gameObject_ = nullptr;
  uint64_t serial_ = 0;        // creation order, for first-frame calls
  uint32_t routineEpoch_ = 0;  // bumped on deactivation and stopAllRoutines
  bool enabled_ = true;
  bool created_ = false;
  bool enabledCalled_ = false;  // onEnabled ran and onDisabled has not yet
  bool started_ = false;        // onFirstFrame ran; once per lifetime
  bool queuedForStart_ = false;
  bool destroyed_ = false;
};

}  // namespace gl

// Declares the type name and the clone operation that every component class needs.
#define GL_COMPONENT(Type)                                  \
 public:                                                    \
  const char* typeName() const override {                   \
    return #Type;                                           \
  }                                                         \
  std::unique_ptr<::gl::Component> clone() const override { \
    return std::make_unique<Type>(*this);                   \
  }                                                         \
                                                            \
 public:
