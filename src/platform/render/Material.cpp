/*
 * Finds a material's float parameters by name and turns them into amounts for drawing. Setting,
 * getting and testing all go through slot(); values are stored as given and clamped only when an
 * amount is read.
 */
#include "platform/render/Material.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/Log.h"

namespace gl {
namespace {

void reportUnknown(std::string_view name) {
  // Shared by all materials, so a name is logged once whether a set or a get meets it first.
  static std::vector<std::string> reported;
  if (std::find(reported.begin(), reported.end(), name) != reported.end()) return;
  reported.emplace_back(name);
  log("Material: no float parameter named '" + std::string(name) + "'");
}

}  // namespace

template <class Self>
auto* Material::slot(Self& self, std::string_view name) {
  // Gives the null return the same pointer type as the others, as auto* deduction requires.
  decltype(&self.grayScale_) none = nullptr;
  if (name == kGrayScale) return &self.grayScale_;
  if (name == kEffectAmount) return &self.effectAmount_;
  if (name == kColourAmount) return &self.colourAmount_;
  return none;
}

void Material::setFloat(std::string_view name, float value) {
  if (float* s = slot(*this, name)) {
    *s = value;
    return;
  }
  reportUnknown(name);
}

float Material::getFloat(std::string_view name) const {
  if (const float* s = slot(*this, name)) return *s;
  reportUnknown(name);
  return 0.0f;
}

bool Material::hasFloat(std::string_view name) const {
  return slot(*this, name) != nullptr;
}

float Material::greyAmount() const {
  return 1.0f - std::clamp(grayScale_, 0.0f, 1.0f);
}
float Material::flashAmount() const {
  return std::clamp(effectAmount_, 0.0f, 1.0f);
}
// A stored 2 clamps to 1 and gives 0; 0.25 gives 0.75.
float Material::tintAmount() const {
  return 1.0f - std::clamp(colourAmount_, 0.0f, 1.0f);
}

}  // namespace gl
