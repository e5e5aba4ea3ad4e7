// Fast deterministic random numbers for the simulated detector noise.
#pragma once
#include <cstdint>

namespace TorvaneSim {

// SplitMix64 step: spreads a seed (or a serial number) over 64 bits.
inline uint64_t SplitMix64(uint64_t& state)
{
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Uniform value in [-1, 1) fixed by key alone (per-serial and per-pixel traits).
inline double HashUniform(uint64_t key)
{
    uint64_t s = key;
    return static_cast<double>(SplitMix64(s) >> 11) * (2.0 / 9007199254740992.0) - 1.0;
}

// xoshiro256+: a few nanoseconds per draw, good enough for noise.
class TSimRandom {
public:
    explicit TSimRandom(uint64_t seed = 1) { Seed(seed); }

    void Seed(uint64_t seed)
    {
        uint64_t s = seed;
        for (uint64_t& w : State)
            w = SplitMix64(s);
    }

    uint64_t Next()
    {
        const uint64_t result = State[0] + State[3];
        const uint64_t t = State[1] << 17;
        State[2] ^= State[0];
        State[3] ^= State[1];
        State[1] ^= State[2];
        State[0] ^= State[3];
        State[2] ^= t;
        State[3] = (State[3] << 45) | (State[3] >> 19);
        return result;
    }

    // Uniform in [0, 1).
    double Uniform() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }

    // Approximately standard normal: the sum of four 16-bit uniforms taken
    // from one draw (Irwin-Hall), rescaled to unit variance. Tails stop at
    // about 3.5 sigma, which is of no matter for detector noise.
    float Gauss()
    {
        const uint64_t r = Next();
        const uint32_t sum = static_cast<uint32_t>(r & 0xFFFF) + static_cast<uint32_t>((r >> 16) & 0xFFFF) +
                             static_cast<uint32_t>((r >> 32) & 0xFFFF) + static_cast<uint32_t>(r >> 48);
        constexpr float Scale = 1.7320508f / 65536.0f;  // sqrt(3) / 2^16
        return (static_cast<float>(sum) - 131070.0f) * Scale;
    }

private:
    uint64_t State[4]{};
};

}  // namespace TorvaneSim
