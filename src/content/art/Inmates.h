// The 45 inmates' looks: skin by the game's `Ethnic` table, the rest rolled from the art seed.
#pragma once

#include <array>
#include <cstdint>

#include "content/art/Figure.h"

namespace gravelock::art {

// As `CharacterStats` numbers it.
enum class Ethnic : uint8_t { White = 0, Hispanic = 1, Brown = 2, DarkerBrown = 3 };

constexpr int kRegularInmates = 40;
constexpr int kInmates = 45;

// The tone of inmate `id`: the game's table for 0..39; our choice for the special inmates, whose
// tone the game leaves to the level author.
Ethnic inmateEthnic(int id);
Color skinOf(Ethnic tone);
const char* ethnicName(Ethnic tone);

// Every inmate's figure for a seed; the special inmates 40..44 are the same for every seed.
std::array<Figure, kInmates> inmateFigures(uint64_t seed);

}  // namespace gravelock::art
