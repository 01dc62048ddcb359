// ItemSpawner: drops pickups around dying enemies and throws one in from outside each wave.
#pragma once

#include <vector>

#include "platform/runtime/World.h"

namespace gravelock {

class ItemSpawner : public gl::Component {
  GL_COMPONENT(ItemSpawner)

  using ItemList = std::vector<gl::Ref<gl::GameObject>>;

  // The current item spawner.
  static gl::Ref<ItemSpawner> i;
  // Items for resource rooms, kept within 0..5 (the player model raises and lowers it).
  static int ItemAmount;
  // The current spawner's `Items`, for resource rooms.
  static ItemList ItemsStatic;

  // Entries 0 to 3 come from outside, 5 and above are enemy drops.
  ItemList Items;
  // Each child is a place where an item from outside may appear.
  gl::Ref<gl::Transform> ItemSpawnPos;

  // One or two enemy drops around the position; around the spawner itself when the position is
  // the origin.
  void Spawn(gl::Vec2 position);
  // One item from outside at one of the places under `ItemSpawnPos`.
  void SpawnOutsideInmates();

  static constexpr int kMaxItemAmount = 5;
  static constexpr int kFirstDropItem = 5;
  static constexpr int kOutsideItems = 4;
  static constexpr float kDropRadius = 5.0f;

  // One line in the log for a spawner that cannot place anything, once for the process.
  static bool toldTooFewItems;
  static bool toldNoSpawnPlaces;

 protected:
  void onCreated() override;
  void onFrameStep() override;
};

}  // namespace gravelock
