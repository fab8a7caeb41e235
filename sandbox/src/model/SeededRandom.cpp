/*
 * Produces a repeatable number sequence by adding a constant to the state and mixing the sum.
 */
#include "model/SeededRandom.h"

namespace sandbox {

std::uint64_t SeededRandom::next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

// Keeps the top 53 bits, which a double holds exactly, so the largest result stays below 1.
double SeededRandom::unit() {
    return static_cast<double>(next() >> 11) / static_cast<double>(1ULL << 53);
}

// A zero bound gives 0 without advancing the sequence.
std::size_t SeededRandom::below(std::size_t bound) {
    return bound == 0 ? 0 : static_cast<std::size_t>(next() % bound);
}

}  // namespace sandbox
