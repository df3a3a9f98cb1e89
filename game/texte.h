#pragma once
// Every text line the placement list shows, and the amount padding that lines them up.
// Texts are UTF-8; wherever a length matters it is counted in characters, not bytes.

#include <cstdint>
#include <string>
#include <string_view>

namespace cyl {

inline constexpr std::string_view KopfPlatzierungen = "Platzierungen:";
inline constexpr std::string_view KopfGewonnen = "Gewonnen hat:";
inline constexpr std::string_view NichtsGewonnen = "        Leider nichts gewonnen!";
inline constexpr std::string_view RienNeVaPlus = "Rien ne va plus!";
inline constexpr std::string_view KapitalFrage = "Dein Spielkapital:";
inline constexpr int BezeichnungMax = 30;

// Number of characters (code points) in a UTF-8 text.
std::size_t zeichenAnzahl(std::string_view utf8);
// The first n characters of a UTF-8 text.
std::string ersteZeichen(std::string_view utf8, std::size_t n);

// Two blanks in front for each character short of five; five or more come back unchanged.
std::string formatieren(std::string_view zahl);
// formatieren of the plain decimal of n.
std::string betrag(std::int64_t n);

// amount + " € " + name: stake, repeat and win lines.
std::string einsatzZeile(std::int64_t betrag, std::string_view name);
// "9x " ... " €  auf Serie 0/2/3" and its two siblings; feld is 157..159.
std::string serienZeile(int feld, std::int64_t einsatz);
std::string rueckzugZeile(std::string_view name);

} // namespace cyl
