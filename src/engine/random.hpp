// The one source of chance: seeded, so that the same seed and touches replay the same game.
#pragma once

#include <cstdint>
#include <random>

namespace engine {

std::mt19937& randomEngine();
void seedRandom(std::uint32_t seed);
float randomMinus1To1();
float random01();
// A whole number from lo to hi, both included.
int randomInt(int lo, int hi);

}  // namespace engine
