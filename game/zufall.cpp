/*
 * Draws from a 64-bit Mersenne Twister whose state advances per call; equal seeds repeat the
 * sequence.
 */
#include "zufall.h"

#include <chrono>

namespace cyl {

Zufall::Zufall()
    : m_gen(static_cast<std::uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count()))
{
}

Zufall::Zufall(std::uint64_t seed)
    : m_gen(seed)
{
}

int Zufall::ziehe()
{
    return m_verteilung(m_gen);
}

} // namespace cyl
