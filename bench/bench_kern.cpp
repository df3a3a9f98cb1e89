// How many full cycles of the rules run per second, with no window: on a table with all
// 160 fields placed, one cycle is the new placement at the first field click after a
// settlement, a stake committed on each of the 160 fields, then a spin and its settlement
// with all its list lines. `--smoke` runs a few cycles only and still prints the figure.

#include "spiel.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

using namespace cyl;

// One euro per piece on every field: 157 ordinary fields and 9 + 6 + 5 pieces of the series.
constexpr Geld KostenJeZyklus = 157 + 9 + 6 + 5;

// The capital tops out at EinsatzMax, so a game that has lost most of it is replaced by a
// fresh one before the capital could refuse a stake.
std::unique_ptr<Spiel> neuesSpiel(std::uint64_t seed)
{
    auto spiel = std::make_unique<Spiel>(std::make_unique<Zufall>(seed));
    spiel->bestaetigen(EinsatzMax);
    return spiel;
}

} // namespace

int main(int argc, char** argv)
{
    bool smoke = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--smoke") == 0) {
            smoke = true;
        } else {
            std::fprintf(stderr, "usage: %s [--smoke]\n", argv[0]);
            return 2;
        }
    }
    const long zyklen = smoke ? 200 : 200000;

    std::uint64_t seed = 1;
    auto spiel = neuesSpiel(seed);
    long abgelehnt = 0, neueSpiele = 0;
    std::size_t zeilen = 0;
    Geld gewonnen = 0;
    std::chrono::steady_clock::duration gemessen{};

    for (long i = 0; i < zyklen; ++i) {
        if (spiel->Kapital() < 2 * KostenJeZyklus) {
            spiel = neuesSpiel(++seed);
            ++neueSpiele;
        }
        const Geld vorher = spiel->Kapital();
        const auto start = std::chrono::steady_clock::now();
        for (int f = 0; f < FeldAnzahl; ++f) {
            spiel->feldKlick(f);
            if (spiel->bestaetigen(1) != Spiel::Bestaetigung::Angenommen)
                ++abgelehnt;
        }
        spiel->zufall();
        spiel->zahlFach();
        spiel->auswertung();
        spiel->anzeige_der_Zahl();
        gemessen += std::chrono::steady_clock::now() - start;
        zeilen += spiel->Platzierungsliste().size();
        gewonnen += spiel->Kapital() - vorher + KostenJeZyklus;
    }

    const double sekunden = std::chrono::duration<double>(gemessen).count();
    std::printf("bench_kern: %ld cycles of 160 stakes, spin and settlement in %.3f s: %.0f cycles/s\n", zyklen, sekunden,
                zyklen / sekunden);
    std::printf("            %.1f us per cycle, %.1f list lines per cycle, %ld fresh games, %lld paid back in all\n",
                1e6 * sekunden / zyklen, double(zeilen) / zyklen, neueSpiele, static_cast<long long>(gewonnen));
    if (abgelehnt != 0) {
        std::fprintf(stderr, "bench_kern: %ld stakes refused, the figure is not a full table\n", abgelehnt);
        return 1;
    }
    return 0;
}
