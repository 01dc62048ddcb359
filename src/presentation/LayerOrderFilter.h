// LayerOrderFilter: one recorded bound of a sorting layer's order range in the tile map.
#pragma once

#include <string>

namespace gravelock {

class LayerOrderFilter {
 public:
  std::string key;
  int order = 0;
};

}  // namespace gravelock
