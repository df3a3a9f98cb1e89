#pragma once
// The amount field's rule: what the field holds after each thing that reaches it. The amount
// is never more than the whole euros written before the first character that is not one of
// the digits 0 to 9; that character and all after it are cut off, and so are digits typed on
// at the end after it, until a delete, a cursor key, the focus coming back or typing over a
// selection starts the entry afresh. Text is UTF-16, as the windows hold it.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace cyl::regel {

// The field as it stands: its text (digits 0 to 9 only, or empty), the selection
// [anfang, ende) or the cursor where both are equal, and the words under it (UTF-8).
struct Feld {
    std::u16string text;
    std::size_t anfang = 0;
    std::size_t ende = 0;
    // The amount was cut: digits added at its end belong to what was cut off.
    bool abgeschnitten = false;
    std::string worte;

    bool operator==(const Feld&) const = default;
};

enum class Art {
    Taste,     // a key that writes `text` over [von, bis)
    AufEinmal, // a paste, a drop or an input method's word: `text` over [von, bis)
    Loeschen,  // [von, bis) removed: Backspace, Delete, a cut, the menu's delete
    OhneText,  // a key or input that writes nothing: a modifier, Caps Lock, a dead key
    Cursor,    // the cursor or the selection moved by a key to [von, bis)
    Fokus,     // the focus came back: the whole text is selected
    Setzen,    // the amount set from outside (a step, the opening): `text`
};

struct Eingang {
    Art art = Art::OhneText;
    std::u16string text;
    std::size_t von = 0;
    std::size_t bis = 0;
};

// What `e` does to `f`, for amounts from 0 to hoechstens.
Feld wende(const Feld& f, const Eingang& e, std::int64_t hoechstens);

// `text` written over the selection (or at the cursor) of `f`.
Eingang ueberAuswahl(const Feld& f, Art art, std::u16string text);

// What came in, told from the text before and the text after an edit whose cursor stands
// at `pos` behind what came in; `art` names how it came when something did.
Eingang aenderung(const Feld& vorher, std::u16string_view neu, std::size_t pos, Art art);

bool istZiffer(char16_t c);
// A blank of any script: spaces, tabs, line breaks, wide and no-break spaces.
bool istLeerzeichen(char16_t c);
// A decimal digit of any script, 0 to 9 included.
bool istZifferIrgendeinerSchrift(char16_t c);
// The words the player reads when `c` ends the amount.
std::string grund(char16_t c);
std::string hoechstensWorte(std::int64_t hoechstens);

} // namespace cyl::regel
