// SortingLayerFilter: how the level tools show and generate one sorting layer of the tile map.
#pragma once

namespace gravelock {

class SortingLayerFilter {
 public:
  int id = 0;
  bool show = true;
  bool allOrder = true;
  int order = 0;
  bool generate = true;
};

}  // namespace gravelock
