#pragma once

#include "formats/Bytes.h"

#include <cstddef>
#include <cstdint>

namespace tessaline::generators {

// SplitMix64: tiny, fast and the same on every platform, so a seed names one input for good.
// Generated sections must never depend on std::rand or on the standard distributions, whose
// output differs between library implementations.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : state_(seed) {}

    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // Uniform in [0, bound); bound 0 gives 0.
    std::uint32_t below(std::uint32_t bound) {
        return static_cast<std::uint32_t>(((next() >> 32) * bound) >> 32);
    }

    // Uniform in [lo, hi], both included; lo <= hi.
    int between(int lo, int hi) {
        return lo + static_cast<int>(below(static_cast<std::uint32_t>(hi - lo + 1)));
    }

    bool percent(int p) { return static_cast<int>(below(100)) < p; }

    std::uint8_t byte() { return static_cast<std::uint8_t>(next() >> 56); }

private:
    std::uint64_t state_;
};

inline Bytes RandomBytes(Rng& rng, std::size_t count) {
    Bytes out(count);
    for (auto& b : out)
        b = rng.byte();
    return out;
}

} // namespace tessaline::generators
