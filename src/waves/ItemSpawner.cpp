/*
 * Places pooled copies of the templates in Items: Spawn scatters one or two around a point,
 * SpawnOutsideInmates puts one at a child of ItemSpawnPos. Both check first that their random
 * ranges are not empty, and log once if they are. The newest spawner created takes over the static
 * reference, list and count.
 */
#include "waves/ItemSpawner.h"

#include "core/ObjectPool.h"
#include "platform/Log.h"
#include "player/CharacterStats.h"

namespace gravelock {

gl::Ref<ItemSpawner> ItemSpawner::i;
int ItemSpawner::ItemAmount = 0;
ItemSpawner::ItemList ItemSpawner::ItemsStatic;
bool ItemSpawner::toldTooFewItems = false;
bool ItemSpawner::toldNoSpawnPlaces = false;

void ItemSpawner::onCreated() {
  i = *this;
  ItemsStatic = Items;
  ItemAmount = 0;
}

void ItemSpawner::onFrameStep() {
  // Other code changes the count directly, so it is pulled back into range once a frame and can be
  // outside it in between.
  if (ItemAmount < 0) ItemAmount = 0;
  if (ItemAmount > kMaxItemAmount) ItemAmount = kMaxItemAmount;
}

void ItemSpawner::Spawn(gl::Vec2 position) {
  // A special player gets no enemy drops at all.
  if (const CharacterStats* player = CharacterStats::CS.get(); player && player->Special) return;
  const int count = static_cast<int>(Items.size());
  // The drops are entries 5 and above; without them the draw below has no range.
  if (count <= kFirstDropItem) {
    if (!toldTooFewItems) {
      toldTooFewItems = true;
      gl::log("ItemSpawner: Items needs at least 6 entries to drop anything");
    }
    return;
  }
  gl::Random& random = world().random();
  const gl::Vec2 base = position == gl::Vec2{} ? transform().position() : position;
  const int drops = random.range(1, 3);
  for (int n = 0; n < drops; ++n) {
    // The upper bound is excluded: with 8 Items this draws 5, 6 or 7.
    const int k = random.range(kFirstDropItem, count);
    const gl::Vec2 offset = random.insideUnitCircle() * kDropRadius;
    // An empty entry uses up its drop without a replacement.
    if (gl::GameObject* item = Items[static_cast<size_t>(k)].get())
      ObjectPool::instance(world()).Spawn(*item, base + offset);
  }
}

void ItemSpawner::SpawnOutsideInmates() {
  const gl::Transform* places = ItemSpawnPos.get();
  const int placeCount = places ? places->childCount() : 0;
  if (static_cast<int>(Items.size()) < kOutsideItems || placeCount == 0) {
    if (!toldNoSpawnPlaces) {
      toldNoSpawnPlaces = true;
      gl::log(
          "ItemSpawner: nothing thrown in from outside: it needs 4 Items and a place under "
          "ItemSpawnPos");
    }
    return;
  }
  gl::Random& random = world().random();
  // Draws 0 to 3, which the size check above has made valid indices.
  const int k = random.range(0, kOutsideItems);
  const int place = random.range(0, placeCount);
  if (gl::GameObject* item = Items[static_cast<size_t>(k)].get())
    ObjectPool::instance(world()).Spawn(*item, places->child(place).position());
}

}  // namespace gravelock
