/*
 * Builds the display lines in layers: code points are counted, amounts padded by that count, then
 * joined to a name or series text.
 */
#include "texte.h"

#include "katalog.h"

namespace cyl {

namespace {
// UTF-8 continuation bytes have the form 10xxxxxx, so "€" (E2 82 AC) counts once.
bool folgeByte(unsigned char c)
{
    return (c & 0xC0) == 0x80;
}
} // namespace

std::size_t zeichenAnzahl(std::string_view utf8)
{
    std::size_t n = 0;
    for (unsigned char c : utf8)
        n += folgeByte(c) ? 0 : 1;
    return n;
}

std::string ersteZeichen(std::string_view utf8, std::size_t n)
{
    std::size_t zeichen = 0, i = 0;
    for (; i < utf8.size(); ++i) {
        if (!folgeByte(static_cast<unsigned char>(utf8[i]))) {
            // Stopping only at the next lead byte keeps the nth character's continuation bytes.
            if (zeichen == n)
                break;
            ++zeichen;
        }
    }
    return std::string(utf8.substr(0, i));
}

std::string formatieren(std::string_view zahl)
{
    const std::size_t laenge = zeichenAnzahl(zahl);
    // "7" gets 8 blanks, "1234" gets 2, empty text none; the upper bound also keeps the unsigned 5
    // - laenge from wrapping.
    const std::size_t blanks = laenge >= 1 && laenge < 5 ? 2 * (5 - laenge) : 0;
    return std::string(blanks, ' ') + std::string(zahl);
}

std::string betrag(std::int64_t n)
{
    return formatieren(std::to_string(n));
}

std::string einsatzZeile(std::int64_t b, std::string_view name)
{
    return betrag(b) + " € " + std::string(name);
}

std::string serienZeile(int f, std::int64_t einsatz)
{
    switch (f) {
    case FeldSerie023: return "9x " + betrag(einsatz) + " €  auf Serie 0/2/3";
    case FeldSerie5810: return "6x " + betrag(einsatz) + " €  auf Serie 5/8";
    // Every value but the two above lands here.
    default: return "5x " + betrag(einsatz) + " €  auf Orphelins";
    }
}

std::string rueckzugZeile(std::string_view name)
{
    return std::string(name) + " zurückgenommen!";
}

} // namespace cyl
