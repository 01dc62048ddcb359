/*
 * Runs one Box2D world per Scene and turns its contacts into component callbacks. Bodies and
 * colliders enter through attach and leave through detach, forget or dropScene. Each fixed step
 * pushes moved transforms into Box2D, steps, reads the results back and tests kinematic overlaps;
 * only then does deliver run callbacks, so that they may change the world freely. Trigger overlaps
 * live in pairs_ from step to step. A collider's generation_ goes up whenever its fixture comes or
 * goes, which is how a queued event or a pair is recognised as out of date.
 */
#include "platform/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cassert>
#include <string>

#include "platform/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/World.h"

namespace gl {

// One Scene's Box2D world with the links of its bodies. Each BodyLink in a list stores its own
// slot there, so the lists must change only together with those indices.
struct PhysicsScene {
  Scene* scene = nullptr;
  std::unique_ptr<b2World> world;
  // Flat lists, so a step walks arrays rather than Box2D's linked list of bodies.
  std::vector<BodyLink*> moving;   // Rigidbody2D bodies, written back after each step
  std::vector<BodyLink*> statics;  // colliders that stand alone
  // How many entries of moving are kinematic. Whatever adds, removes or retypes a body has to
  // adjust it, because at 0 fixedStep leaves out the kinematic overlap test.
  int kinematicCount = 0;
};

namespace {

b2Vec2 toB2(Vec2 v) {
  return {v.x, v.y};
}
Vec2 toVec(const b2Vec2& v) {
  return {v.x, v.y};
}
// addFixture stores the Collider2D in the fixture definition's user data, and this reads it back.
Collider2D* colliderOf(b2Fixture* f) {
  return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
}
// The broad phase is queried directly because its proxies carry the child index, which
// b2World::QueryAABB does not hand to its callback.
const b2BroadPhase& broadPhaseOf(const PhysicsScene& scene) {
  return scene.world->GetContactManager().m_broadPhase;
}

}  // namespace

// Hands Box2D's filter question and contact reports to the service. One instance serves the worlds
// of all scenes. Box2D is locked while it calls these during a step, so the contact methods only
// record what happened.
class PhysicsWorld::Callbacks final : public b2ContactListener, public b2ContactFilter {
 public:
  explicit Callbacks(PhysicsWorld& physics) : physics_(physics) {}
  // Replaces Box2D's 16-bit category filter: our matrix has 32 layers.
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
    return physics_.layersMeet(*colliderOf(a), *colliderOf(b));
  }
  void BeginContact(b2Contact* contact) override { physics_.contactBegan(*contact); }
  void EndContact(b2Contact* contact) override { physics_.contactEnded(*contact); }

 private:
  PhysicsWorld& physics_;
};

PhysicsWorld::PhysicsWorld(World& world)
    : world_(world), callbacks_(std::make_unique<Callbacks>(*this)) {
  events_.reserve(256);
  pairs_.reserve(64);
  tested_.reserve(64);
  colliderScratch_.reserve(32);
  rehomeScratch_.reserve(32);
  world_.addService(*this);
}

// Leaves the World's services first, then empties the scenes from the back; each dropScene call
// erases the scene it is given, which ends the loop. Without rehoming, no object joins a new world
// on the way out, and no exit callbacks are sent.
PhysicsWorld::~PhysicsWorld() {
  world_.removeService(*this);
  while (!scenes_.empty())
    dropScene(*scenes_.back(), false);
  pairs_.clear();
  events_.clear();
}

PhysicsWorld* PhysicsWorld::of(const World& world) {
  return world.findService<PhysicsWorld>();
}

// A layer outside 0 to 31 counts as 0: a collider on layer 40 is filtered and queried as if on
// layer 0. Both filtering and queries go through here, so they agree on it.
int PhysicsWorld::layerOf(const Collider2D& c) const {
  const int layer = c.gameObject().layer();
  return layer >= 0 && layer < PhysicsLayers::kMaxLayers ? layer : 0;
}

bool PhysicsWorld::layersMeet(const Collider2D& a, const Collider2D& b) const {
  return layers_.collides(layerOf(a), layerOf(b));
}

// A collider on layer 2 has bit 4, so a mask of 6 (layers 1 and 2) lets it through and a mask of 3
// does not. Triggers also need queriesHitTriggers_.
bool PhysicsWorld::queryable(const Collider2D& c, uint32_t layerMask) const {
  return (PhysicsLayers::bit(layerOf(c)) & layerMask) != 0 &&
         (queriesHitTriggers_ || !c.settings_.trigger);
}

// Contacts that already exist were filtered under the old matrix, so every fixture has to be
// filtered again after a change.
void PhysicsWorld::setLayers(const PhysicsLayers& layers) {
  layers_ = layers;
  refilterAll();
}

void PhysicsWorld::setCollision(int layerA, int layerB, bool collide) {
  layers_.setCollision(layerA, layerB, collide);
  refilterAll();
}

void PhysicsWorld::setCollision(std::string_view layerA, std::string_view layerB, bool collide) {
  int a = layers_.index(layerA), b = layers_.index(layerB);
  if (a < 0 || b < 0) {
    log("Physics: no collision rule for unknown layers '" + std::string(layerA) + "' and '" +
        std::string(layerB) + "'");
    return;
  }
  setCollision(a, b, collide);
}

void PhysicsWorld::refilterAll() {
  for (auto& ps : scenes_)
    for (b2Body* b = ps->world->GetBodyList(); b; b = b->GetNext())
      for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
        // Only flags the fixture: Box2D asks ShouldCollide again during the next step, ending
        // contacts that are now refused and finding pairs that are now allowed.
        f->Refilter();
      }
}

void PhysicsWorld::refilter(Collider2D& c) {
  if (c.fixture_) c.fixture_->Refilter();
}

// Finds the scene's entry or makes it on first use. The entries are held by unique_ptr, so the
// returned reference and the scene pointers in the links stay good when scenes_ grows.
PhysicsScene& PhysicsWorld::sceneFor(Scene& scene) {
  for (auto& ps : scenes_)
    if (ps->scene == &scene) return *ps;
  auto ps = std::make_unique<PhysicsScene>();
  ps->scene = &scene;
  ps->world = std::make_unique<b2World>(b2Vec2(0.0f, 0.0f));
  // Box2D does not update a contact whose bodies are all asleep or static, so with sleeping off a
  // resting body's contacts keep being checked.
  ps->world->SetAllowSleeping(false);
  ps->world->SetContactListener(callbacks_.get());
  ps->world->SetContactFilter(callbacks_.get());
  ps->moving.reserve(256);
  ps->statics.reserve(64);
  scenes_.push_back(std::move(ps));
  return *scenes_.back();
}

// Does nothing for a body that is already in a world or is switched off, so sceneLoaded and
// dropScene can call it without checking first.
void PhysicsWorld::attach(Rigidbody2D& rb) {
  if (rb.link_.body || !rb.isActiveAndEnabled()) return;
  createBody(rb);
  attachBodyColliders(rb);
}

// Makes the Box2D body and ties it to its transform and owner, in the scene's list of its kind.
void PhysicsWorld::createLinkedBody(PhysicsScene& ps, b2BodyDef& def, BodyLink& l, Transform& t,
                                    Component& owner, std::vector<BodyLink*>& list) {
  def.userData.pointer = reinterpret_cast<uintptr_t>(&l);
  l.body = ps.world->CreateBody(&def);
  l.transform = &t;
  l.owner = &owner;
  l.scene = &ps;
  // Counting the current state as seen keeps the next push from setting the same transform again.
  // The last position and angle are taken from the definition, so pullTransforms compares against
  // the very floats Box2D was given.
  l.seenChange = t.changeCount();
  l.lastPosition = toVec(def.position);
  l.lastAngle = def.angle;
  l.index = static_cast<uint32_t>(list.size());
  list.push_back(&l);
}

// Builds the body from the transform and the stored settings; detach and dropScene save the
// velocities there, so a body that comes back carries on at its old speed. Angles are degrees on
// our side and radians in Box2D: 90 becomes about 1.571.
void PhysicsWorld::createBody(Rigidbody2D& rb) {
  GameObject& o = rb.gameObject();
  assert(o.scene() && "an active object belongs to a scene");
  PhysicsScene& ps = sceneFor(*o.scene());
  Transform& t = o.transform();
  const Rigidbody2D::Settings& s = rb.settings_;
  b2BodyDef def;
  def.type = s.kinematic ? b2_kinematicBody : b2_dynamicBody;
  def.position = toB2(t.position());
  def.angle = t.rotation() * kDegToRad;
  def.linearVelocity = toB2(s.velocity);
  def.angularVelocity = s.angularVelocity * kDegToRad;
  def.linearDamping = s.linearDamping;
  def.angularDamping = s.angularDamping;
  def.fixedRotation = s.fixedRotation;
  def.bullet = s.bullet;
  def.allowSleep = false;
  createLinkedBody(ps, def, rb.link_, t, rb, ps.moving);
  if (s.kinematic) ++ps.kinematicCount;
  rb.physics_ = this;
  // There are no fixtures yet; addFixture applies the mass again for each one that joins.
  rb.applyMass();
}

// The colliders of the body's tree that have no nearer Rigidbody2D join it, leaving wherever
// they stood alone.
void PhysicsWorld::attachBodyColliders(Rigidbody2D& rb) {
  auto& list = colliderScratch_;
  list.clear();
  rb.gameObject().getComponentsInChildren<Collider2D>(list);
  bool moved = false;
  for (Collider2D* c : list) {
    // Only colliders whose nearest body upwards is this one are taken. With a second Rigidbody2D
    // on a child object, that child's colliders belong to the child's body.
    if (!c->isActiveAndEnabled() || c->gameObject().getComponentInParent<Rigidbody2D>() != &rb)
      continue;
    // A collider that already has a fixture stands alone or is on another body. Removing it raises
    // its generation, which makes its running overlaps stale.
    if (c->fixture_) {
      if (c->rigidbody_ == &rb) continue;
      removeFixture(*c);
      moved = true;
    }
    addFixture(*c, rb.link_, &rb);
  }
  // endStalePairs runs exit callbacks, and these may attach another body, which uses the same
  // scratch list; this call must be finished with it by then.
  list.clear();
  if (moved) endStalePairs();
}

// Puts a collider on the nearest body above it, or on a static body of its own if there is none. A
// collider that has a fixture or is switched off is left as it is.
void PhysicsWorld::attach(Collider2D& c) {
  if (c.fixture_ || !c.isActiveAndEnabled()) return;
  if (Rigidbody2D* rb = c.gameObject().getComponentInParent<Rigidbody2D>()) {
    // A switched-off body keeps its colliders out of the world with it.
    if (!rb->isActiveAndEnabled()) return;
    if (!rb->link_.body)
      attach(*rb);  // which takes this collider along
    else
      addFixture(c, rb->link_, rb);
    return;
  }
  GameObject& o = c.gameObject();
  assert(o.scene() && "an active object belongs to a scene");
  PhysicsScene& ps = sceneFor(*o.scene());
  Transform& t = o.transform();
  b2BodyDef def;
  def.type = b2_staticBody;
  def.position = toB2(t.position());
  def.angle = t.rotation() * kDegToRad;
  BodyLink& l = c.standalone_;
  createLinkedBody(ps, def, l, t, c, ps.statics);
  // When no fixture can be made, the static body just created is taken out again, so that no empty
  // body stays in the lists. removeLink comes first because it needs l.scene.
  if (!addFixture(c, l, nullptr)) {
    removeLink(l, false);
    ps.world->DestroyBody(l.body);
    l.body = nullptr;
    l.scene = nullptr;
  }
}

// Makes the fixture on the link's body and records it in the collider. On false the collider's
// fields and generation are unchanged, and the caller deals with a body left without a shape.
bool PhysicsWorld::addFixture(Collider2D& c, BodyLink& link, Rigidbody2D* rb) {
  if (const int layer = c.gameObject().layer(); layer < 0 || layer >= PhysicsLayers::kMaxLayers)
    log("Physics: '" + c.gameObject().name() + "' is on layer " + std::to_string(layer) +
        ", which does not exist; its collider acts as on layer 0");
  b2FixtureDef def;
  // Density only spreads the mass over the shapes; Rigidbody2D sets the total.
  def.density = 1.0f;
  def.friction = c.settings_.friction;
  def.restitution = c.settings_.restitution;
  def.isSensor = c.settings_.trigger;
  def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
  const Transform& t = c.transform();
  // The frame is the collider's pose as seen from the body. With the body at (10, 0) turned 90
  // degrees and the collider at (10, 2) turned 90, the offset (0, 2) turns back to (2, 0) and the
  // relative rotation is 0. A collider on the body's own object keeps the default frame apart from
  // its scale.
  ShapeFrame frame;
  frame.scale = t.lossyScale();
  if (link.transform != &t) {
    const Transform& bt = *link.transform;
    frame.position = rotate(t.position() - bt.position(), -bt.rotation());
    frame.rotation = t.rotation() - bt.rotation();
  }
  b2Fixture* f = c.createFixture(*link.body, def, frame);
  if (!f) return false;
  c.fixture_ = f;
  c.rigidbody_ = rb;
  c.physics_ = this;
  // Counted on joining and on leaving, so a collider that goes out and comes back does not match
  // its old records: 4 becomes 5 on leaving and 6 on return.
  ++c.generation_;
  // Box2D works out the body's mass afresh from density when a fixture is added or destroyed, so
  // the Rigidbody2D's own total has to be applied again.
  if (rb) rb->applyMass();
  return true;
}

// Takes one collider out of its world; pairs it was in become stale but are not ended here, so the
// caller has to settle them.
void PhysicsWorld::removeFixture(Collider2D& c) {
  if (!c.fixture_) return;
  b2Fixture* f = c.fixture_;
  Rigidbody2D* rb = c.rigidbody_;
  // The fields are cleared and the generation raised before Box2D destroys the fixture. Destroying
  // it reports ended contacts to contactEnded, whose findPair then no longer matches this
  // collider's pairs.
  c.fixture_ = nullptr;
  c.rigidbody_ = nullptr;
  c.physics_ = nullptr;
  ++c.generation_;
  if (rb) {
    rb->link_.body->DestroyFixture(f);
    rb->applyMass();
    return;
  }
  // With no Rigidbody2D the body exists for this one collider, so it goes along with the fixture.
  // l.scene is needed by removeLink and DestroyBody and is cleared last.
  BodyLink& l = c.standalone_;
  removeLink(l, false);
  l.scene->world->DestroyBody(l.body);
  l.body = nullptr;
  l.scene = nullptr;
}

// Removes in constant time by moving the last link into the gap. From slots 0 to 3, removing 1
// puts the link from slot 3 into slot 1 and sets its index to 1. For the last link itself this
// changes nothing before the pop. The order of the list is not kept.
void PhysicsWorld::removeLink(BodyLink& l, bool moving) {
  auto& list = moving ? l.scene->moving : l.scene->statics;
  BodyLink* last = list.back();
  list[l.index] = last;
  last->index = l.index;
  list.pop_back();
}

// Trigger exits go out before this returns, unlike forget, which drops the overlaps silently.
void PhysicsWorld::detach(Collider2D& c) {
  removeFixture(c);
  endStalePairs();
}

void PhysicsWorld::detach(Rigidbody2D& rb) {
  BodyLink& l = rb.link_;
  if (!l.body) return;
  b2Body* body = l.body;
  // Saved while the Box2D body still exists; createBody starts from these values when the body is
  // attached again.
  rb.settings_.velocity = toVec(body->GetLinearVelocity());
  rb.settings_.angularVelocity = body->GetAngularVelocity() * kRadToDeg;
  // All colliders are released before DestroyBody, since that frees their fixtures without going
  // through removeFixture.
  for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
    Collider2D& c = *colliderOf(f);
    c.fixture_ = nullptr;
    c.rigidbody_ = nullptr;
    c.physics_ = nullptr;
    ++c.generation_;
  }
  PhysicsScene& ps = *l.scene;
  if (body->GetType() == b2_kinematicBody) --ps.kinematicCount;
  removeLink(l, true);
  ps.world->DestroyBody(body);
  l.body = nullptr;
  l.scene = nullptr;
  rb.physics_ = nullptr;
  // With only the component gone or switched off, the colliders that stay on join a body
  // further up or stand alone.
  if (rb.gameObject().activeInHierarchy()) {
    // attach on a collider can lead to attachBodyColliders, which fills colliderScratch_, so this
    // loop walks a different list.
    auto& list = rehomeScratch_;
    list.clear();
    rb.gameObject().getComponentsInChildren<Collider2D>(list);
    for (Collider2D* c : list)
      attach(*c);
    list.clear();
  }
  // Comes after the rehoming, so the colliders are in their new places when these exit callbacks
  // run.
  endStalePairs();
}

// Removes the collider and marks its pairs dead without any callback. The pairs are not erased,
// because an indexed loop over pairs_ may be running further up the stack; deliver drops them
// later.
void PhysicsWorld::forget(Collider2D& c) {
  removeFixture(c);
  for (TriggerPair& p : pairs_)
    if (p.a == &c || p.b == &c) p.alive = false;
}

// Unlike detach, this saves no velocity, gives the colliders no new home and sends no exits. Pairs
// of the colliders that were on the body are just marked dead.
void PhysicsWorld::forget(Rigidbody2D& rb) {
  BodyLink& l = rb.link_;
  if (!l.body) return;
  for (b2Fixture* f = l.body->GetFixtureList(); f; f = f->GetNext()) {
    Collider2D& c = *colliderOf(f);
    c.fixture_ = nullptr;
    c.rigidbody_ = nullptr;
    c.physics_ = nullptr;
    ++c.generation_;
  }
  PhysicsScene& ps = *l.scene;
  if (l.body->GetType() == b2_kinematicBody) --ps.kinematicCount;
  removeLink(l, true);
  ps.world->DestroyBody(l.body);
  l.body = nullptr;
  l.scene = nullptr;
  rb.physics_ = nullptr;
  for (TriggerPair& p : pairs_)
    if (p.alive && (stale(*p.a, p.genA) || stale(*p.b, p.genB))) p.alive = false;
}

void PhysicsWorld::applyBodyType(Rigidbody2D& rb) {
  b2Body* body = rb.link_.body;
  if (!body) return;
  const b2BodyType type = rb.settings_.kinematic ? b2_kinematicBody : b2_dynamicBody;
  // Returning when the type already fits keeps kinematicCount from being adjusted twice for one
  // change.
  if (body->GetType() == type) return;
  rb.link_.scene->kinematicCount += rb.settings_.kinematic ? 1 : -1;
  // Box2D drops the body's contacts here; those still overlapping are found again at the next
  // step, so trigger overlaps carry on without an exit.
  body->SetType(type);
  rb.applyMass();
}

void PhysicsWorld::sceneLoaded(World& world, Scene& scene) {
  // Normally every body joined as it was enabled; this picks up those enabled before the
  // service existed.
  bodyScratch_.clear();
  world.findObjectsOfType(bodyScratch_);
  // Bodies go first and take their colliders along; the collider pass below then has an effect
  // only on those still without a fixture, since attach ignores the rest.
  for (Rigidbody2D* rb : bodyScratch_)
    if (rb->gameObject().scene() == &scene) attach(*rb);
  bodyScratch_.clear();
  auto& colliders = rehomeScratch_;
  colliders.clear();
  world.findObjectsOfType(colliders);
  for (Collider2D* c : colliders)
    if (c->gameObject().scene() == &scene) attach(*c);
  colliders.clear();
}

void PhysicsWorld::sceneUnloading(World&, Scene& scene) {
  for (auto& ps : scenes_)
    if (ps->scene == &scene) {
      dropScene(*ps, true);
      return;
    }
}

// Everything in the scene's world leaves it without callbacks. Objects that have moved to
// another scene since they joined (kept across loads, or reparented) join that scene's world.
void PhysicsWorld::dropScene(PhysicsScene& ps, bool rehome) {
  bodyScratch_.clear();
  auto& colliders = rehomeScratch_;
  colliders.clear();
  // With rehome false nothing counts as moved, so both lists of objects to attach again stay
  // empty.
  auto moved = [&](const Component& c) { return rehome && c.gameObject().scene() != ps.scene; };
  for (BodyLink* l : ps.moving) {
    auto& rb = static_cast<Rigidbody2D&>(*l->owner);
    rb.settings_.velocity = toVec(l->body->GetLinearVelocity());
    rb.settings_.angularVelocity = l->body->GetAngularVelocity() * kRadToDeg;
    for (b2Fixture* f = l->body->GetFixtureList(); f; f = f->GetNext()) {
      Collider2D& c = *colliderOf(f);
      c.fixture_ = nullptr;
      c.rigidbody_ = nullptr;
      c.physics_ = nullptr;
      ++c.generation_;
      if (moved(c)) colliders.push_back(&c);
    }
    l->body = nullptr;
    l->scene = nullptr;
    rb.physics_ = nullptr;
    if (moved(rb)) bodyScratch_.push_back(&rb);
  }
  for (BodyLink* l : ps.statics) {
    auto& c = static_cast<Collider2D&>(*l->owner);
    c.fixture_ = nullptr;
    c.physics_ = nullptr;
    ++c.generation_;
    l->body = nullptr;
    l->scene = nullptr;
    if (moved(c)) colliders.push_back(&c);
  }
  // Frees the PhysicsScene and its b2World with every body in it. The links had to be cleared
  // before this, and ps must not be used after it.
  std::erase_if(scenes_, [&](const std::unique_ptr<PhysicsScene>& s) { return s.get() == &ps; });
  for (TriggerPair& p : pairs_)
    if (p.alive && (stale(*p.a, p.genA) || stale(*p.b, p.genB))) p.alive = false;
  // Attached only after the old world is gone, bodies before colliders, so that a body which moved
  // takes its colliders with it and the second loop passes over them.
  for (Rigidbody2D* rb : bodyScratch_)
    attach(*rb);
  for (Collider2D* c : colliders)
    attach(*c);
  bodyScratch_.clear();
  colliders.clear();
}

void PhysicsWorld::syncTransforms() {
  for (auto& ps : scenes_)
    pushTransforms(*ps);
}

// Copies into Box2D the transforms written since the last look, recognised by their change count.
// The stored last pose is updated as well, so pullTransforms does not take the move for a result
// of the simulation.
void PhysicsWorld::pushTransforms(PhysicsScene& ps) {
  auto push = [](BodyLink& l) {
    const uint32_t change = l.transform->changeCount();
    if (change == l.seenChange) return;
    l.seenChange = change;
    l.lastPosition = l.transform->position();
    l.lastAngle = l.transform->rotation() * kDegToRad;
    l.body->SetTransform(toB2(l.lastPosition), l.lastAngle);
  };
  for (BodyLink* l : ps.statics)
    push(*l);
  for (BodyLink* l : ps.moving)
    push(*l);
}

// Writes back only what the step changed. Position and rotation are checked apart, so a body that
// merely slides does not have its rotation rewritten through a radian and degree conversion.
// Static bodies are not read back.
void PhysicsWorld::pullTransforms(PhysicsScene& ps) {
  for (BodyLink* l : ps.moving) {
    const Vec2 p = toVec(l->body->GetPosition());
    const float a = l->body->GetAngle();
    const bool moved = p != l->lastPosition;
    const bool turned = a != l->lastAngle;
    if (!moved && !turned) continue;
    Transform& t = *l->transform;
    if (moved) t.setPosition(p);
    if (turned) t.setRotation(a * kRadToDeg);
    l->lastPosition = p;
    l->lastAngle = a;
    // Our own write is not a direct move.
    l->seenChange = t.changeCount();
  }
}

// Moves every scene on by one step, then delivers the callbacks of all of them together. Nothing
// is sent from within Step, where Box2D forbids creating or destroying bodies.
void PhysicsWorld::fixedStep(World& world) {
  const float dt = world.time().fixedDeltaTime;
  tested_.clear();
  for (size_t i = 0; i < scenes_.size(); ++i) {
    PhysicsScene& ps = *scenes_[i];
    pushTransforms(ps);
    // Tells contactEnded whether an ended contact is a result of the simulation or a side effect
    // of a fixture being removed or a body changing type.
    inStep_ = true;
    ps.world->Step(dt, kVelocityIterations, kPositionIterations);
    inStep_ = false;
    pullTransforms(ps);
    if (ps.kinematicCount > 0) testKinematicOverlaps(ps);
  }
  deliver(world.time().fixedStepCount);
}

// Box2D makes no contact unless one body is dynamic; triggers between a kinematic body and a
// static or kinematic collider are found here instead.
void PhysicsWorld::testKinematicOverlaps(PhysicsScene& ps) {
  struct Test {
    const PhysicsWorld* self;
    const b2BroadPhase* broadPhase;
    b2Fixture* fixture;
    int32 child;
    std::vector<TestedOverlap>* out;
    // Called for each proxy whose box meets the queried one; true means carry on. Dynamic bodies
    // are passed over because Box2D makes contacts for them itself, and two solid shapes because
    // only triggers are wanted.
    bool QueryCallback(int32 proxyId) {
      auto* proxy = static_cast<b2FixtureProxy*>(broadPhase->GetUserData(proxyId));
      b2Fixture* other = proxy->fixture;
      b2Body* body = fixture->GetBody();
      b2Body* otherBody = other->GetBody();
      if (otherBody == body || otherBody->GetType() == b2_dynamicBody) return true;
      if (!fixture->IsSensor() && !other->IsSensor()) return true;
      Collider2D* a = colliderOf(fixture);
      Collider2D* b = colliderOf(other);
      if (!self->layersMeet(*a, *b)) return true;
      if (!b2TestOverlap(fixture->GetShape(), child, other->GetShape(), proxy->childIndex,
                         body->GetTransform(), otherBody->GetTransform()))
        return true;
      // Two kinematic bodies find each other once from each side. A fixed order makes both finds
      // the same pair, which deliver can then reduce to one.
      if (idBefore(*b, *a)) std::swap(a, b);
      out->push_back({a, b, a->generation_, b->generation_});
      return true;
    }
  };
  const b2BroadPhase& bp = broadPhaseOf(ps);
  for (BodyLink* l : ps.moving) {
    if (l->body->GetType() != b2_kinematicBody) continue;
    for (b2Fixture* f = l->body->GetFixtureList(); f; f = f->GetNext())
      for (int32 child = 0; child < f->GetShape()->GetChildCount(); ++child) {
        Test test{this, &bp, f, child, &tested_};
        bp.Query(&test, f->GetAABB(child));
      }
  }
}

// Copies what the callbacks will need into the queue. The contact may have changed or gone by the
// time of delivery, and the solver goes on to alter the velocities.
void PhysicsWorld::contactBegan(b2Contact& contact) {
  if (!inStep_) return;
  b2Fixture* fa = contact.GetFixtureA();
  b2Fixture* fb = contact.GetFixtureB();
  Event e{};
  e.a = colliderOf(fa);
  e.b = colliderOf(fb);
  e.genA = e.a->generation_;
  e.genB = e.b->generation_;
  if (fa->IsSensor() || fb->IsSensor()) {
    e.kind = Event::Kind::TriggerEnter;
  } else {
    e.kind = Event::Kind::Collision;
    b2WorldManifold wm;
    contact.GetWorldManifold(&wm);
    e.pointCount = contact.GetManifold()->pointCount;
    // Box2D's normal points from fixture A to fixture B; deliver turns it round for the A side.
    e.normal = toVec(wm.normal);
    for (int i = 0; i < e.pointCount; ++i)
      e.points[i] = toVec(wm.points[i]);
    e.velocityA = toVec(fa->GetBody()->GetLinearVelocity());
    e.velocityB = toVec(fb->GetBody()->GetLinearVelocity());
  }
  events_.push_back(e);
}

// Only triggers have an exit, so the end of a solid contact is ignored.
void PhysicsWorld::contactEnded(b2Contact& contact) {
  b2Fixture* fa = contact.GetFixtureA();
  b2Fixture* fb = contact.GetFixtureB();
  if (!fa->IsSensor() && !fb->IsSensor()) return;
  Collider2D* a = colliderOf(fa);
  Collider2D* b = colliderOf(fb);
  if (inStep_) {
    Event e{};
    e.kind = Event::Kind::TriggerExit;
    e.a = a;
    e.b = b;
    e.genA = a->generation_;
    e.genB = b->generation_;
    events_.push_back(e);
    return;
  }
  // Outside a step Box2D ends contacts as fixtures go or bodies change type; whether the
  // overlap goes on is settled at the next step.
  if (int k = findPair(*a, *b); k >= 0) pairs_[static_cast<size_t>(k)].byContact = false;
}

bool PhysicsWorld::stale(const Collider2D& c, uint32_t generation) {
  return c.generation_ != generation;
}

// Stricter than stale: the collider must also still be alive. Enter, stay and collision callbacks
// ask for this, while ending a pair depends on the generation.
bool PhysicsWorld::present(const Collider2D& c, uint32_t generation) {
  return c.generation_ == generation && c.alive();
}

// Tests each child shape of one collider against each of the other's at their bodies' present
// poses. A collider without a fixture overlaps nothing.
bool PhysicsWorld::stillOverlap(const Collider2D& a, const Collider2D& b) {
  b2Fixture* fa = a.fixture_;
  b2Fixture* fb = b.fixture_;
  if (!fa || !fb) return false;
  for (int32 i = 0; i < fa->GetShape()->GetChildCount(); ++i)
    for (int32 j = 0; j < fb->GetShape()->GetChildCount(); ++j)
      if (b2TestOverlap(fa->GetShape(), i, fb->GetShape(), j, fa->GetBody()->GetTransform(),
                        fb->GetBody()->GetTransform()))
        return true;
  return false;
}

// Ids in creation order, the generation telling apart objects that reused an index.
bool PhysicsWorld::idBefore(const Collider2D& a, const Collider2D& b) {
  const ObjectId x = a.objectId(), y = b.objectId();
  return x.index != y.index ? x.index < y.index : x.generation < y.generation;
}

// Matches the two colliders in either order, since Box2D and the kinematic test may name them
// differently. Both generations have to fit, so an overlap from before a collider left is not
// found again. Returns an index, which stays usable when pairs_ grows.
int PhysicsWorld::findPair(const Collider2D& a, const Collider2D& b) const {
  for (size_t i = 0; i < pairs_.size(); ++i) {
    const TriggerPair& p = pairs_[i];
    if (!p.alive) continue;
    if ((p.a == &a && p.b == &b && p.genA == a.generation_ && p.genB == b.generation_) ||
        (p.a == &b && p.b == &a && p.genA == b.generation_ && p.genB == a.generation_))
      return static_cast<int>(i);
  }
  return -1;
}

namespace {
// Null when the body is on the collider's own object; otherwise that object's components would be
// told twice.
GameObject* bodyObjectOf(const Collider2D& c) {
  Rigidbody2D* rb = c.attachedRigidbody();
  return rb && &rb->gameObject() != &c.gameObject() ? &rb->gameObject() : nullptr;
}
}  // namespace

// Indexed loops throughout: callbacks may add components, and end or mark pairs.
void PhysicsWorld::send(Callback what, Collider2D& self, Collider2D& other,
                        GameObject* bodyObject) {
  // The size is read again on each turn, so components added by a callback are reached too, and
  // delivery stops once a callback has switched the object off.
  auto deliverTo = [&](GameObject& o) {
    for (size_t i = 0; i < o.components().size(); ++i) {
      if (!o.activeInHierarchy()) return;
      Component& c = *o.components()[i];
      if (!c.isActiveAndEnabled()) continue;
      switch (what) {
        case Callback::Enter:
          c.onTriggerEnter(other);
          break;
        case Callback::Stay:
          c.onTriggerStay(other);
          break;
        case Callback::Exit:
          c.onTriggerExit(other);
          break;
      }
    }
  };
  GameObject& own = self.gameObject();
  deliverTo(own);
  // The body's object comes from the pair, which noted it at the start: by the time of the exit
  // the collider may have left that body.
  if (bodyObject && bodyObject != &own) deliverTo(*bodyObject);
}

void PhysicsWorld::sendCollision(const Collision2D& collision) {
  auto deliverTo = [&](GameObject& o) {
    for (size_t i = 0; i < o.components().size(); ++i) {
      if (!o.activeInHierarchy()) return;
      Component& c = *o.components()[i];
      if (c.isActiveAndEnabled()) c.onCollisionEnter(collision);
    }
  };
  GameObject& own = collision.ownCollider->gameObject();
  // Looked up before the first delivery, because a callback there may detach the collider from its
  // body.
  GameObject* bodyObject = bodyObjectOf(*collision.ownCollider);
  deliverTo(own);
  if (bodyObject) deliverTo(*bodyObject);
}

// Records the pair, then sends the enter to a's side and to b's. byContact says whether Box2D or
// the kinematic test reported it; the pair lasts while either source still does.
void PhysicsWorld::beginPair(Collider2D& a, Collider2D& b, int64_t step, bool byContact) {
  TriggerPair p;
  p.a = &a;
  p.b = &b;
  p.genA = a.generation_;
  p.genB = b.generation_;
  p.bodyObjectA = bodyObjectOf(a);
  p.bodyObjectB = bodyObjectOf(b);
  p.beganStep = step;
  p.byContact = byContact;
  p.byTest = !byContact;
  p.seenByTest = !byContact;
  pairs_.push_back(p);
  const size_t i = pairs_.size() - 1;
  // Set before the callback runs: if that callback ends the pair, endPair must know that this side
  // is owed an exit.
  pairs_[i].enteredA = true;
  send(Callback::Enter, a, b, pairs_[i].bodyObjectA.get());
  // The first callback may have ended the pair or removed a collider. Side b then gets no enter,
  // and as enteredB stays false, no exit either. The pair is read by index each time because
  // callbacks can make pairs_ reallocate.
  if (!pairs_[i].alive || !present(a, pairs_[i].genA) || !present(b, pairs_[i].genB)) return;
  pairs_[i].enteredB = true;
  send(Callback::Enter, b, a, pairs_[i].bodyObjectB.get());
}

// Exits go to the sides that had the enter.
void PhysicsWorld::endPair(size_t index) {
  // Works from a copy, as the callbacks may add pairs and move the array. The entry is marked dead
  // first, so a nested endStalePairs does not send the same exits again.
  const TriggerPair p = pairs_[index];
  pairs_[index].alive = false;
  if (p.enteredA) send(Callback::Exit, *p.a, *p.b, p.bodyObjectA.get());
  if (p.enteredB) send(Callback::Exit, *p.b, *p.a, p.bodyObjectB.get());
}

void PhysicsWorld::endStalePairs() {
  for (size_t i = 0; i < pairs_.size(); ++i) {
    const TriggerPair& p = pairs_[i];
    if (p.alive && (stale(*p.a, p.genA) || stale(*p.b, p.genB))) endPair(i);
  }
}

// Handles the step's results in order: Box2D's events, the kinematic test's finds, overlaps that
// are over, and last the stays. Before each callback the colliders are checked again, because an
// earlier one may have removed them.
void PhysicsWorld::deliver(int64_t step) {
  // Dead pairs are erased here, before any callback runs, so the indices used in the loops below
  // keep pointing at the same pairs.
  std::erase_if(pairs_, [](const TriggerPair& p) { return !p.alive; });

  // What Box2D reported, in its order. Nothing is added to events_ meanwhile: Box2D reports
  // only inside a step.
  for (size_t i = 0; i < events_.size(); ++i) {
    const Event e = events_[i];
    switch (e.kind) {
      case Event::Kind::TriggerEnter: {
        if (!present(*e.a, e.genA) || !present(*e.b, e.genB)) break;
        // The overlap may be running already, for instance one found by the kinematic test before
        // the body became dynamic. It then gains a second source but no second enter.
        if (int k = findPair(*e.a, *e.b); k >= 0)
          pairs_[static_cast<size_t>(k)].byContact = true;
        else
          beginPair(*e.a, *e.b, step, true);
        break;
      }
      case Event::Kind::TriggerExit: {
        int k = findPair(*e.a, *e.b);
        if (k < 0) break;
        pairs_[static_cast<size_t>(k)].byContact = false;
        // A pair the kinematic test has reported is kept for now; the loop over all pairs further
        // down decides whether it is over.
        if (!pairs_[static_cast<size_t>(k)].byTest) endPair(static_cast<size_t>(k));
        break;
      }
      case Event::Kind::Collision: {
        Collision2D c;
        c.pointCount = e.pointCount;
        for (int p = 0; p < e.pointCount; ++p)
          c.points[static_cast<size_t>(p)] = e.points[p];
        // Each side gets the contact from its own point of view. With A moving at (3, 0), B at
        // (-1, 0) and the normal (1, 0), A is told normal (-1, 0) and velocity (-4, 0), while B is
        // told (1, 0) and (4, 0).
        if (present(*e.a, e.genA) && present(*e.b, e.genB)) {
          c.collider = e.b;
          c.ownCollider = e.a;
          c.rigidbody = e.b->rigidbody_;
          c.normal = -e.normal;
          c.relativeVelocity = e.velocityB - e.velocityA;
          sendCollision(c);
        }
        // Checked a second time, since the callbacks on A's side may have removed either collider.
        if (present(*e.a, e.genA) && present(*e.b, e.genB)) {
          c.collider = e.a;
          c.ownCollider = e.b;
          c.rigidbody = e.a->rigidbody_;
          c.normal = e.normal;
          c.relativeVelocity = e.velocityA - e.velocityB;
          sendCollision(c);
        }
        break;
      }
    }
  }
  events_.clear();

  // What the service's own kinematic test found, in a fixed order.
  std::sort(tested_.begin(), tested_.end(), [](const TestedOverlap& x, const TestedOverlap& y) {
    if (x.a != y.a) return idBefore(*x.a, *y.a);
    return x.b != y.b && idBefore(*x.b, *y.b);
  });
  // Repeats come from shapes with several children and from two kinematic bodies that found each
  // other.
  tested_.erase(std::unique(tested_.begin(), tested_.end(),
                            [](const TestedOverlap& x, const TestedOverlap& y) {
                              return x.a == y.a && x.b == y.b;
                            }),
                tested_.end());
  // Starts the marks anew, so that after the next loop only overlaps found in this step have
  // seenByTest set.
  for (TriggerPair& p : pairs_)
    p.seenByTest = false;
  for (size_t i = 0; i < tested_.size(); ++i) {
    const TestedOverlap t = tested_[i];
    if (!present(*t.a, t.genA) || !present(*t.b, t.genB)) continue;
    if (int k = findPair(*t.a, *t.b); k >= 0) {
      pairs_[static_cast<size_t>(k)].byTest = true;
      pairs_[static_cast<size_t>(k)].seenByTest = true;
    } else {
      beginPair(*t.a, *t.b, step, false);
    }
  }
  tested_.clear();

  // Overlaps whose colliders left the world end, and so do those nothing reports any more. An
  // overlap may lose its report without ending: Box2D drops a body's contacts when its type
  // changes and finds them again a step or two later, so such pairs are tested directly.
  for (size_t i = 0; i < pairs_.size(); ++i) {
    TriggerPair& p = pairs_[i];
    if (!p.alive) continue;
    // Not found this time, so the test no longer vouches for the pair. If Box2D does not either,
    // the check below ends it unless the layers still meet and the shapes still overlap.
    if (p.byTest && !p.seenByTest) p.byTest = false;
    if (stale(*p.a, p.genA) || stale(*p.b, p.genB) ||
        (!p.byTest && !p.byContact && !(layersMeet(*p.a, *p.b) && stillOverlap(*p.a, *p.b))))
      endPair(i);
  }

  // Stay, once per step, for the overlaps that began on an earlier step.
  for (size_t i = 0; i < pairs_.size(); ++i) {
    const TriggerPair& p = pairs_[i];
    // A pair that began on step 10 had its enter then, and gets its first stay on step 11.
    if (!p.alive || p.beganStep == step) continue;
    Collider2D& a = *p.a;
    Collider2D& b = *p.b;
    // Read before the first send, because p may dangle once a callback has added a pair; the
    // second check goes through pairs_[i] for the same reason.
    GameObject* bodyObjectB = p.bodyObjectB.get();
    if (present(a, p.genA) && present(b, p.genB)) send(Callback::Stay, a, b, p.bodyObjectA.get());
    if (pairs_[i].alive && present(a, pairs_[i].genA) && present(b, pairs_[i].genB))
      send(Callback::Stay, b, a, bodyObjectB);
  }
}

// Returns the nearest collider along the ray over all scenes. One that contains the origin wins
// outright, at distance 0 and with the normal facing back along the ray. This also works with a
// zero direction or distance, making the call a point test.
RaycastHit PhysicsWorld::raycast(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask) {
  if (autoSyncTransforms_) syncTransforms();
  RaycastHit hit;
  const Vec2 dir = direction.normalized();

  // Box2D's ray casts skip shapes that contain the start; the game's hit tests rely on them.
  struct Inside {
    const PhysicsWorld* self;
    const b2BroadPhase* broadPhase;
    b2Vec2 point;
    uint32_t mask;
    Collider2D* found = nullptr;
    bool QueryCallback(int32 proxyId) {
      b2Fixture* f = static_cast<b2FixtureProxy*>(broadPhase->GetUserData(proxyId))->fixture;
      Collider2D* c = colliderOf(f);
      if (!self->queryable(*c, mask) || !f->TestPoint(point)) return true;
      found = c;
      return false;
    }
  };
  for (auto& ps : scenes_) {
    const b2BroadPhase& bp = broadPhaseOf(*ps);
    Inside inside{this, &bp, toB2(origin), layerMask};
    b2AABB box;
    // A box of no size at the origin picks the candidates, and TestPoint then decides on the real
    // shape.
    box.lowerBound = box.upperBound = toB2(origin);
    bp.Query(&inside, box);
    if (inside.found) {
      hit.collider = inside.found;
      hit.point = origin;
      hit.normal = -dir;
      hit.distance = 0.0f;
      hit.valid = true;
      return hit;
    }
  }
  // Written as a negated comparison so that a NaN distance is turned away along with zero and
  // negative ones.
  if (dir == Vec2{} || !(distance > 0.0f)) return hit;

  struct Ray final : b2RayCastCallback {
    const PhysicsWorld* self = nullptr;
    uint32_t mask = 0;
    Collider2D* found = nullptr;
    b2Vec2 point{0.0f, 0.0f};
    b2Vec2 normal{0.0f, 0.0f};
    float fraction = 1.0f;
    float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float at) override {
      Collider2D* c = colliderOf(f);
      // In Box2D's ray cast -1 means ignore this fixture and go on. Returning the hit fraction
      // below shortens the ray to this point, so that only nearer hits are looked for from then
      // on.
      if (!self->queryable(*c, mask)) return -1.0f;
      if (!found || at < fraction) {
        found = c;
        point = p;
        normal = n;
        fraction = at;
      }
      return at;
    }
  };
  const b2Vec2 from = toB2(origin);
  const b2Vec2 to = toB2(origin + dir * distance);
  for (auto& ps : scenes_) {
    Ray ray;
    ray.self = this;
    ray.mask = layerMask;
    ps->world->RayCast(&ray, from, to);
    if (!ray.found) continue;
    // The fraction is a share of the whole ray: 0.25 of a distance of 20 is 5. Each scene is cast
    // at full length, so the distances can be compared, and on a tie the earlier scene's hit
    // stays.
    const float d = ray.fraction * distance;
    if (hit.valid && d >= hit.distance) continue;
    hit.collider = ray.found;
    hit.point = toVec(ray.point);
    hit.normal = toVec(ray.normal);
    hit.distance = d;
    hit.valid = true;
  }
  return hit;
}

// Fills out with the colliders the circle touches, in no set order, and returns how many there
// are. The search stops when out is full; entries past the returned count are not written.
int PhysicsWorld::overlapCircle(Vec2 center, float radius, uint32_t layerMask,
                                std::span<Collider2D*> out) {
  if (autoSyncTransforms_) syncTransforms();
  // The negated comparison refuses a NaN radius as well as a negative one; a radius of 0 is
  // allowed.
  if (out.empty() || !(radius >= 0.0f)) return 0;
  b2CircleShape circle;
  circle.m_radius = radius;
  circle.m_p = toB2(center);
  // The circle's centre is already in world coordinates, so its transform is the identity.
  b2Transform identity;
  identity.SetIdentity();

  struct Overlap {
    const PhysicsWorld* self;
    const b2BroadPhase* broadPhase;
    const b2CircleShape* circle;
    const b2Transform* identity;
    uint32_t mask;
    std::span<Collider2D*> out;
    int count;
    bool QueryCallback(int32 proxyId) {
      auto* proxy = static_cast<b2FixtureProxy*>(broadPhase->GetUserData(proxyId));
      b2Fixture* f = proxy->fixture;
      Collider2D* c = colliderOf(f);
      if (!self->queryable(*c, mask)) return true;
      // A chain has a proxy per segment: report it once.
      if (f->GetShape()->GetChildCount() > 1 &&
          std::find(out.begin(), out.begin() + count, c) != out.begin() + count)
        return true;
      if (!b2TestOverlap(circle, 0, f->GetShape(), proxy->childIndex, *identity,
                         f->GetBody()->GetTransform()))
        return true;
      out[static_cast<size_t>(count++)] = c;
      // Returning false ends the query once the last slot is filled, which keeps the write above
      // within the span.
      return static_cast<size_t>(count) < out.size();
    }
  };
  int count = 0;
  b2AABB box;
  box.lowerBound = toB2(center - Vec2{radius, radius});
  box.upperBound = toB2(center + Vec2{radius, radius});
  for (auto& ps : scenes_) {
    const b2BroadPhase& bp = broadPhaseOf(*ps);
    // The running count goes into each scene's query and back out, so later scenes append to the
    // earlier results.
    Overlap q{this, &bp, &circle, &identity, layerMask, out, count};
    bp.Query(&q, box);
    count = q.count;
    if (static_cast<size_t>(count) == out.size()) break;
  }
  return count;
}

int PhysicsWorld::bodyCount() const {
  size_t n = 0;
  for (const auto& ps : scenes_)
    n += ps->moving.size() + ps->statics.size();
  return static_cast<int>(n);
}

// Counts Box2D's contact objects, which also exist for fixtures whose boxes overlap without the
// shapes touching. Overlaps known only from the kinematic test are not included.
int PhysicsWorld::contactCount() const {
  int n = 0;
  for (const auto& ps : scenes_)
    n += ps->world->GetContactCount();
  return n;
}

}  // namespace gl
