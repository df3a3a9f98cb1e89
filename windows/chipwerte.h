#pragma once
// The chip values of the stake dialog, in their order on it: each is a button there and a
// step of the amount. A new value is one more row.

#include <array>

struct Chipwert {
    int euro;
    const char* text; // the button's caption, UTF-8
};

inline constexpr auto Chipwerte = std::to_array<Chipwert>({
    {2, "   2 €"},
    {5, "   5 €"},
    {10, "  10 €"},
    {100, "100 €"},
});

// The chip chosen when the program starts.
inline constexpr int ChipAmAnfang = 5;

// Position of a value among the chips, -1 for none.
constexpr int chipNummer(int euro)
{
    for (int i = 0; i < static_cast<int>(Chipwerte.size()); ++i)
        if (Chipwerte[static_cast<std::size_t>(i)].euro == euro)
            return i;
    return -1;
}
static_assert(chipNummer(ChipAmAnfang) >= 0, "the chip chosen at start is one of the chips");
