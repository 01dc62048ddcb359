// PhysicsWorld: the 2D physics service, on Box2D.
//
// It keeps one Box2D world per playing scene, steps it at the fixed step, mirrors Rigidbody2D and
// collider components into it, delivers trigger and collision callbacks after each step, and
// answers ray casts and circle overlaps.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "platform/math/Vec2.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Service.h"

class b2Contact;
struct b2BodyDef;

namespace gl {

class Collider2D;
class Component;
class Transform;
class GameObject;
class Rigidbody2D;
struct BodyLink;
struct Collision2D;
struct PhysicsScene;

struct RaycastHit {
  // Valid until the end of the frame; keep a Ref<Collider2D> to hold on to it.
  Collider2D* collider = nullptr;
  Vec2 point;
  Vec2 normal;
  float distance = 0.0f;
  bool valid = false;
  explicit operator bool() const { return valid; }
};

// Made once beside the World, which it joins at construction and leaves at destruction; it must
// be destroyed before the World. Components find it with PhysicsWorld::of(world); without one,
// bodies and colliders simply take no part.
//
// Worlds: a scene's Box2D world is made when its first body appears and destroyed when the
// scene unloads; bodies of different scenes never touch. Gravity is zero, 1 unit is 1 metre, the
// step is the World's fixed step with 8 velocity and 3 position iterations. Bodies never sleep,
// so a body moved through its transform always meets what it now overlaps.
//
// Each fixed step, after the components' fixed steps: transforms moved directly since the last
// step move their bodies; the worlds step; moving bodies write their pose back to their
// transforms; then the callbacks run, to every enabled component of both objects (and of the
// object that carries the Rigidbody2D, when that is a parent): trigger enter once when an
// overlap begins, trigger stay once per step on the steps after, trigger exit when it ends, and
// collision enter when a solid contact begins. Callbacks may deactivate, destroy or switch off
// anything; deliveries to colliders that left the world meanwhile are skipped.
//
// Which pairs touch: solid contacts need at least one dynamic body, as in Box2D. Triggers also
// meet between a kinematic body and a static or kinematic collider (Box2D makes no contact there,
// so the service tests those overlaps itself). Nothing touches unless the layer matrix lets both
// layers collide.
//
// A collider that leaves the world (switched off, its object deactivated or destroyed, its body
// removed) ends its trigger overlaps at once with a trigger exit, to the sides that had the enter
// and are still active. A scene that unloads ends its overlaps silently.
class PhysicsWorld final : public Service {
 public:
  static constexpr int kVelocityIterations = 8;
  static constexpr int kPositionIterations = 3;

  explicit PhysicsWorld(World& world);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The service added to the world, or nullptr.
  static PhysicsWorld* of(const World& world);

  const PhysicsLayers& layers() const { return layers_; }
  // Replacing the layers or changing the matrix re-filters every collider; pairs that may no
  // longer touch end at the next step.
  void setLayers(const PhysicsLayers& layers);
  void setCollision(int layerA, int layerB, bool collide);
  void setCollision(std::string_view layerA, std::string_view layerB, bool collide);
  uint32_t layerMask(std::initializer_list<std::string_view> names) const {
    return layers_.mask(names);
  }

  // Queries see colliders on the layers of the mask that are in the world; triggers too, unless
  // switched off here. Transforms moved since the last step are applied first, unless switched
  // off.
  bool queriesHitTriggers() const { return queriesHitTriggers_; }
  void setQueriesHitTriggers(bool hit) { queriesHitTriggers_ = hit; }
  bool autoSyncTransforms() const { return autoSyncTransforms_; }
  void setAutoSyncTransforms(bool sync) { autoSyncTransforms_ = sync; }
  // Moves the bodies whose transforms were moved directly.
  void syncTransforms();

  // The first collider along the ray within distance. A collider that contains the origin is hit
  // at distance 0, at the origin, with the normal against the ray. A zero direction or distance
  // finds only such a collider.
  RaycastHit raycast(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask = kAllLayers);
  // Fills out with the colliders that overlap the circle, each once, and returns how many;
  // stops when out is full.
  int overlapCircle(Vec2 center, float radius, uint32_t layerMask, std::span<Collider2D*> out);

  // Bodies mirrored in all worlds, and Box2D's contact count (touching or not) summed over them.
  int bodyCount() const;
  int contactCount() const;

  void fixedStep(World& world) override;
  void sceneLoaded(World& world, Scene& scene) override;
  void sceneUnloading(World& world, Scene& scene) override;

 private:
  friend class Rigidbody2D;
  friend class Collider2D;
  class Callbacks;

  struct Event {
    enum class Kind : uint8_t { TriggerEnter, TriggerExit, Collision };
    Kind kind;
    int pointCount = 0;
    Collider2D* a;
    Collider2D* b;
    uint32_t genA;
    uint32_t genB;
    Vec2 normal;  // from a to b
    Vec2 points[2];
    Vec2 velocityA;
    Vec2 velocityB;
  };
  struct TriggerPair {
    Collider2D* a;
    Collider2D* b;
    uint32_t genA;
    uint32_t genB;
    // The object carrying each side's body, when that is not the collider's own.
    Ref<GameObject> bodyObjectA;
    Ref<GameObject> bodyObjectB;
    int64_t beganStep;
    bool alive = true;
    // Which of Box2D's contacts and the service's own kinematic test report the overlap.
    bool byContact = false;
    bool byTest = false;
    bool seenByTest = false;
    bool enteredA = false;
    bool enteredB = false;
  };
  struct TestedOverlap {
    Collider2D* a;
    Collider2D* b;
    uint32_t genA;
    uint32_t genB;
  };
  enum class Callback : uint8_t { Enter, Stay, Exit };

  // Called by the components.
  void attach(Rigidbody2D& body);
  void detach(Rigidbody2D& body);
  void attach(Collider2D& collider);
  void detach(Collider2D& collider);
  void applyBodyType(Rigidbody2D& body);
  void refilter(Collider2D& collider);
  // For a component freed while still in the world: no callbacks, overlaps dropped.
  void forget(Rigidbody2D& body);
  void forget(Collider2D& collider);

  PhysicsScene& sceneFor(Scene& scene);
  void createLinkedBody(PhysicsScene& ps, b2BodyDef& def, BodyLink& link, Transform& t,
                        Component& owner, std::vector<BodyLink*>& list);
  void createBody(Rigidbody2D& body);
  void attachBodyColliders(Rigidbody2D& body);
  bool addFixture(Collider2D& collider, BodyLink& link, Rigidbody2D* body);
  // Takes a collider out of Box2D without any callback.
  void removeFixture(Collider2D& collider);
  void removeLink(BodyLink& link, bool moving);
  void dropScene(PhysicsScene& scene, bool rehome);
  void pushTransforms(PhysicsScene& scene);
  void pullTransforms(PhysicsScene& scene);
  void testKinematicOverlaps(PhysicsScene& scene);

  void contactBegan(b2Contact& contact);
  void contactEnded(b2Contact& contact);
  void deliver(int64_t step);
  void beginPair(Collider2D& a, Collider2D& b, int64_t step, bool byContact);
  void endPair(size_t index);
  // Ends, with exits, every overlap of a collider that has left the world.
  void endStalePairs();
  // The live pair of these two, as they are in the world now; -1 when none.
  int findPair(const Collider2D& a, const Collider2D& b) const;
  void send(Callback what, Collider2D& self, Collider2D& other, GameObject* bodyObject);
  void sendCollision(const Collision2D& collision);
  static bool stale(const Collider2D& c, uint32_t generation);
  // In the world as recorded and not marked for destruction.
  static bool present(const Collider2D& c, uint32_t generation);
  static bool stillOverlap(const Collider2D& a, const Collider2D& b);
  int layerOf(const Collider2D& c) const;
  bool layersMeet(const Collider2D& a, const Collider2D& b) const;
  bool queryable(const Collider2D& c, uint32_t layerMask) const;
  void refilterAll();
  static bool idBefore(const Collider2D& a, const Collider2D& b);

  World& world_;
  PhysicsLayers layers_;
  std::unique_ptr<Callbacks> callbacks_;
  std::vector<std::unique_ptr<PhysicsScene>> scenes_;
  std::vector<Event> events_;
  std::vector<TriggerPair> pairs_;
  std::vector<TestedOverlap> tested_;
  std::vector<Collider2D*> colliderScratch_;
  std::vector<Collider2D*> rehomeScratch_;
  std::vector<Rigidbody2D*> bodyScratch_;
  bool inStep_ = false;
  bool queriesHitTriggers_ = true;
  bool autoSyncTransforms_ = true;
};

}  // namespace gl
