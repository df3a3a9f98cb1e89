#pragma once
// Where the winning numbers come from. The game takes one source for its whole life;
// tests hand in a seeded or scripted one.

#include <cstdint>
#include <random>

namespace cyl {

class Zahlenquelle {
public:
    virtual ~Zahlenquelle() = default;
    // A number 0..36, each with the same chance.
    virtual int ziehe() = 0;
};

class Zufall : public Zahlenquelle {
public:
    Zufall(); // seeded once from the clock
    explicit Zufall(std::uint64_t seed);
    int ziehe() override;

private:
    std::mt19937_64 m_gen;
    // Rejection sampling inside the distribution: no modulo bias.
    std::uniform_int_distribution<int> m_verteilung{0, 36};
};

} // namespace cyl
