#include "betragsregel.h"

#include <algorithm>

namespace cyl::regel {

namespace {

constexpr std::u16string_view Trenner = u".,\u066B\u066C\u060C\uFF0C\uFF0E\u3001\u3002\uFE50\uFE51\uFE52";
constexpr std::u16string_view Vorzeichen = u"+-\u2212\u2010\u2011\u2012\u2013\u2014\uFE62\uFE63\uFF0B\uFF0D\u207A\u207B\u208A\u208B";
// The zero of every run of ten decimal digits in the basic plane.
constexpr char16_t Nullen[] = {0x0030, 0x0660, 0x06F0, 0x07C0, 0x0966, 0x09E6, 0x0A66, 0x0AE6, 0x0B66, 0x0BE6,
                               0x0C66, 0x0CE6, 0x0D66, 0x0DE6, 0x0E50, 0x0ED0, 0x0F20, 0x1040, 0x1090, 0x17E0,
                               0x1810, 0x1946, 0x19D0, 0x1A80, 0x1A90, 0x1B50, 0x1BB0, 0x1C40, 0x1C50, 0xA620,
                               0xA8D0, 0xA900, 0xA9D0, 0xA9F0, 0xAA50, 0xABF0, 0xFF10};

// Whether `text` with digits only is an amount from 0 to hoechstens.
bool passt(std::u16string_view text, std::int64_t hoechstens)
{
    const std::size_t stellen = std::to_string(hoechstens).size();
    if (text.size() > stellen)
        return false;
    std::int64_t v = 0;
    for (char16_t c : text)
        v = v * 10 + (c - u'0');
    return v <= hoechstens;
}

// Text that comes at once loses the blanks round it, as a copy picks them up; blanks alone
// are one blank, refused like a typed one.
std::u16string ohneRand(std::u16string rein)
{
    std::size_t a = 0, e = rein.size();
    while (a < e && istLeerzeichen(rein[a]))
        ++a;
    while (e > a && istLeerzeichen(rein[e - 1]))
        --e;
    return a == e ? rein.substr(0, 1) : rein.substr(a, e - a);
}

Feld geschrieben(const Feld& f, const Eingang& e, std::int64_t hoechstens)
{
    const std::u16string_view alt = f.text;
    const std::size_t von = std::min(e.von, alt.size());
    const std::size_t bis = std::clamp(e.bis, von, alt.size());
    const std::u16string_view dahinter = alt.substr(bis);
    Feld g = f;
    if (f.abgeschnitten && bis == von && dahinter.empty()) {
        // Added at the end of a cut amount: it belongs to what was cut off.
        g.anfang = g.ende = alt.size();
        return g;
    }
    const std::u16string rein = e.art == Art::AufEinmal ? ohneRand(e.text) : e.text;
    std::u16string text(alt.substr(0, von));
    std::string warum;
    std::size_t i = 0;
    for (; i < rein.size(); ++i) {
        const char16_t c = rein[i];
        if (!istZiffer(c)) {
            warum = grund(c);
            break;
        }
        if (!passt(text + c + std::u16string(dahinter), hoechstens)) {
            warum = hoechstensWorte(hoechstens);
            break;
        }
        text += c;
    }
    g.anfang = g.ende = text.size();
    g.abgeschnitten = !warum.empty();
    g.worte = warum;
    // Refused: the amount ends where the refused character came in. Only digits refused for
    // their size leave the old tail standing, which keeps the amount below what was written.
    if (std::all_of(rein.begin() + static_cast<std::ptrdiff_t>(i), rein.end(), istZiffer))
        text += dahinter;
    if (text.empty() && g.abgeschnitten) {
        text = u"0";
        g.anfang = g.ende = 1;
    }
    g.text = std::move(text);
    return g;
}

} // namespace

bool istZiffer(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

bool istLeerzeichen(char16_t c)
{
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680
           || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

bool istZifferIrgendeinerSchrift(char16_t c)
{
    return std::any_of(std::begin(Nullen), std::end(Nullen), [c](char16_t null) { return c >= null && c < null + 10; });
}

std::string grund(char16_t c)
{
    if (Trenner.find(c) != std::u16string_view::npos)
        return "Nur ganze Euro, ohne Punkt und Komma";
    if (Vorzeichen.find(c) != std::u16string_view::npos)
        return "Kein Vorzeichen, nur Ziffern";
    if (istLeerzeichen(c))
        return "Kein Leerzeichen im Betrag";
    if (istZifferIrgendeinerSchrift(c))
        return "Nur die Ziffern 0 bis 9";
    return "Nur Ziffern";
}

std::string hoechstensWorte(std::int64_t hoechstens)
{
    return "H\u00f6chstens " + std::to_string(hoechstens) + " \u20ac";
}

Feld wende(const Feld& f, const Eingang& e, std::int64_t hoechstens)
{
    Feld g = f;
    switch (e.art) {
    case Art::OhneText:
        return g;
    case Art::Cursor:
        g.anfang = std::min(e.von, f.text.size());
        g.ende = std::clamp(e.bis, g.anfang, f.text.size());
        g.abgeschnitten = false;
        return g;
    case Art::Fokus:
        g.anfang = 0;
        g.ende = f.text.size();
        g.abgeschnitten = false;
        return g;
    case Art::Setzen:
        g.text = e.text;
        g.anfang = g.ende = e.text.size();
        g.abgeschnitten = false;
        g.worte.clear();
        return g;
    case Art::Loeschen:
        break;
    case Art::Taste:
    case Art::AufEinmal:
        if (!e.text.empty())
            return geschrieben(f, e, hoechstens);
        break;
    }
    // Only deleted: what stands is whole again. A delete key that finds nothing to delete
    // still starts the entry afresh, but leaves the words as they are.
    const std::size_t von = std::min(e.von, f.text.size());
    const std::size_t bis = std::clamp(e.bis, von, f.text.size());
    g.text.erase(von, bis - von);
    g.anfang = g.ende = von;
    g.abgeschnitten = false;
    if (bis > von)
        g.worte.clear();
    return g;
}

Eingang ueberAuswahl(const Feld& f, Art art, std::u16string text)
{
    return {art, std::move(text), std::min(f.anfang, f.ende), std::max(f.anfang, f.ende)};
}

Eingang aenderung(const Feld& vorher, std::u16string_view neu, std::size_t pos, Art art)
{
    const std::u16string_view alt = vorher.text;
    // The old text keeps a head and a tail, between them the new text holds what came in.
    // It came in where the selection or the cursor stood, and the cursor now stands behind
    // it, so the tail is the text after the cursor.
    std::size_t vorn = std::min(vorher.anfang, vorher.ende);
    std::size_t hinten = pos <= neu.size() ? neu.size() - pos : 0;
    const bool bekannt = pos <= neu.size() && vorn <= pos && vorn + hinten <= alt.size()
                         && neu.substr(0, vorn) == alt.substr(0, vorn) && alt.ends_with(neu.substr(pos));
    if (!bekannt) {
        // Otherwise by comparing: the longest common tail, then the longest common head.
        hinten = 0;
        while (hinten < std::min(neu.size(), alt.size()) && neu[neu.size() - 1 - hinten] == alt[alt.size() - 1 - hinten])
            ++hinten;
        vorn = 0;
        while (vorn < std::min(neu.size(), alt.size()) - hinten && neu[vorn] == alt[vorn])
            ++vorn;
    }
    std::u16string rein(neu.substr(vorn, neu.size() - hinten - vorn));
    const Art wie = rein.empty() ? Art::Loeschen : art;
    return {wie, std::move(rein), vorn, alt.size() - hinten};
}

} // namespace cyl::regel
