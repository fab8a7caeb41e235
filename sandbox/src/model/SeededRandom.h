#pragma once

#include <cstddef>
#include <cstdint>

namespace sandbox {

// SplitMix64: the same numbers for the same seed on every machine.
class SeededRandom {
  public:
    explicit SeededRandom(std::uint64_t seed) : state_(seed) {}

    std::uint64_t next();
    // Uniform in [0, 1).
    double unit();
    // Uniform in [0, bound).
    std::size_t below(std::size_t bound);

    template <typename Container>
    const auto& pick(const Container& items) {
        return items[below(items.size())];
    }

  private:
    std::uint64_t state_;
};

}  // namespace sandbox
