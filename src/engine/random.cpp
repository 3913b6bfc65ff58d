/*
 * All draws share one generator that starts from a fixed seed, so an unseeded run repeats the same
 * sequence.
 */
#include "engine/random.hpp"

namespace engine {

std::mt19937& randomEngine() {
  static std::mt19937 engine(20261229u);
  return engine;
}

void seedRandom(std::uint32_t seed) {
  randomEngine().seed(seed);
}

float random01() {
  return std::uniform_real_distribution<float>(0.f, 1.f)(randomEngine());
}
float randomMinus1To1() {
  return random01() * 2 - 1;
}
int randomInt(int lo, int hi) {
  // An empty range gives lo without drawing, so the sequence does not advance.
  if (hi < lo) return lo;
  return std::uniform_int_distribution<int>(lo, hi)(randomEngine());
}

}  // namespace engine
