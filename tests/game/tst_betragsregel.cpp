// Guards the amount rule without a widget: from the field as it stands, each thing that
// reaches it (typed keys, a paste, a drop or an input method's word, a delete, a cursor key,
// a mouse click, the focus coming back, a key that writes nothing) gives the text, the cursor
// and the words the player sees. The amount is never more than the whole euros before the
// first character that is not 0 to 9; digits typed on at the end after a cut stay cut off
// until a delete, a cursor key, the focus or typing over a selection starts afresh. Also
// what came in, told from the text before and after an edit, and the characters the rule
// calls blanks and digits of other scripts, against Qt's own tables.

#include "betragsregel.h"

#include <QChar>
#include <QString>
#include <QTest>

#include <vector>

using namespace cyl::regel;

namespace {

constexpr std::int64_t Hoechstens = 100000;

struct Schritt {
    enum Wie { Tippe,
               Fuege,
               Loesche,
               Cursor,
               Maus,
               Fokus,
               OhneText,
               Setze } wie;
    std::u16string text;
    std::size_t von = 0, bis = 0;
};

Schritt tippe(std::u16string t) { return {Schritt::Tippe, std::move(t)}; }
Schritt fuege(std::u16string t) { return {Schritt::Fuege, std::move(t)}; }
Schritt loesche(std::size_t von, std::size_t bis) { return {Schritt::Loesche, {}, von, bis}; }
Schritt cursor(std::size_t von, std::size_t bis) { return {Schritt::Cursor, {}, von, bis}; }
// A click or a drag with the mouse: the cursor moves, the entry goes on.
Schritt maus(std::size_t von, std::size_t bis) { return {Schritt::Maus, {}, von, bis}; }
const Schritt fokus{Schritt::Fokus, {}};
const Schritt ohneText{Schritt::OhneText, {}};

Feld gehe(Feld f, const Schritt& s)
{
    switch (s.wie) {
    case Schritt::Tippe:
        // Key by key, each over the selection or at the cursor the last one left.
        for (char16_t c : s.text)
            f = wende(f, ueberAuswahl(f, Art::Taste, std::u16string(1, c)), Hoechstens);
        return f;
    case Schritt::Fuege:
        return wende(f, ueberAuswahl(f, Art::AufEinmal, s.text), Hoechstens);
    case Schritt::Loesche:
        return wende(f, {Art::Loeschen, {}, s.von, s.bis}, Hoechstens);
    case Schritt::Cursor:
        return wende(f, {Art::Cursor, {}, s.von, s.bis}, Hoechstens);
    case Schritt::Maus:
        f.anfang = s.von;
        f.ende = s.bis;
        return f;
    case Schritt::Fokus:
        return wende(f, {Art::Fokus, {}, 0, 0}, Hoechstens);
    case Schritt::OhneText:
        return wende(f, {Art::OhneText, {}, 0, 0}, Hoechstens);
    case Schritt::Setze:
        return wende(f, {Art::Setzen, s.text, 0, 0}, Hoechstens);
    }
    return f;
}

const std::string Komma = "Nur ganze Euro, ohne Punkt und Komma";
const std::string Zeichen = "Kein Vorzeichen, nur Ziffern";
const std::string Blank = "Kein Leerzeichen im Betrag";
const std::string Fremd = "Nur die Ziffern 0 bis 9";
const std::string Ziffern = "Nur Ziffern";
const std::string Hoch = "H\u00f6chstens 100000 \u20ac";

// The dialog opens with its amount selected.
const Feld offen{u"0", 0, 1, false, {}};
// "1.5" typed into it: 1 stands, cut, the cursor behind it.
const Feld nachKomma{u"1", 1, 1, true, Komma};

struct Fall {
    const char* name;
    Feld vorher;
    std::vector<Schritt> schritte;
    std::u16string text;
    std::size_t anfang, ende; // the selection after, or the cursor twice
    std::string worte;
};

const std::u16string dreissig = u"123456789012345678901234567890";

const std::vector<Fall> Faelle = {
    // What the player is promised, typed and at once.
    {"1.5 typed", offen, {tippe(u"1.5")}, u"1", 1, 1, Komma},
    {"2,50 typed", offen, {tippe(u"2,50")}, u"2", 1, 1, Komma},
    {"fullwidth comma typed", offen, {tippe(u"2\uFF0C50")}, u"2", 1, 1, Komma},
    {"fullwidth full stop typed", offen, {tippe(u"2\uFF0E50")}, u"2", 1, 1, Komma},
    {"Arabic decimal separator typed", offen, {tippe(u"3\u066B5")}, u"3", 1, 1, Komma},
    {"1.5 pasted", offen, {fuege(u"1.5")}, u"1", 1, 1, Komma},
    {"-5 typed", offen, {tippe(u"-5")}, u"0", 1, 1, Zeichen},
    {"+5 pasted", offen, {fuege(u"+5")}, u"0", 1, 1, Zeichen},
    {"minus sign typed", offen, {tippe(u"\u22125")}, u"0", 1, 1, Zeichen},
    {"2 50 typed", offen, {tippe(u"2 50")}, u"2", 1, 1, Blank},
    {"12 euro pasted", offen, {fuege(u"12 \u20ac")}, u"12", 2, 2, Blank},
    {"Arabic-Indic digits typed", offen, {tippe(u"\u0663\u0665")}, u"0", 1, 1, Fremd},
    {"fullwidth digits pasted", offen, {fuege(u"\uFF13\uFF10")}, u"0", 1, 1, Fremd},
    {"Devanagari digits typed", offen, {tippe(u"\u096B\u0966")}, u"0", 1, 1, Fremd},
    {"a fullwidth digit after ASCII ones", offen, {tippe(u"12\uFF13")}, u"12", 2, 2, Fremd},
    {"1e3 typed", offen, {tippe(u"1e3")}, u"1", 1, 1, Ziffern},
    {"abc pasted", offen, {fuege(u"abc")}, u"0", 1, 1, Ziffern},
    {"1000000 typed", offen, {tippe(u"1000000")}, u"100000", 6, 6, Hoch},
    {"30 digits pasted", offen, {fuege(dreissig)}, u"12345", 5, 5, Hoch},
    {"30 digits typed", offen, {tippe(dreissig)}, u"12345", 5, 5, Hoch},
    {"the largest amount", offen, {tippe(u"100000")}, u"100000", 6, 6, {}},
    {"plain digits", offen, {tippe(u"40")}, u"40", 2, 2, {}},
    // Blanks round text that comes at once are what a copy picks up; typed, they count.
    {"blanks round a paste", offen, {fuege(u" 42 ")}, u"42", 2, 2, {}},
    {"a line break after a paste", offen, {fuege(u"75\n")}, u"75", 2, 2, {}},
    {"no-break and wide spaces round a paste", offen, {fuege(u"\u00A0\u300042\u2009")}, u"42", 2, 2, {}},
    {"a blank typed before", offen, {tippe(u" 42")}, u"0", 1, 1, Blank},
    {"a paste of blanks only is refused", offen, {fuege(u"   ")}, u"0", 1, 1, Blank},
    {"a line break inside a paste", offen, {fuege(u"5\r144098,")}, u"5", 1, 1, Blank},
    // A byte-order mark is a character like any other that is not a digit.
    {"byte-order mark typed before 8", offen, {tippe(u"\uFEFF8")}, u"0", 1, 1, Ziffern},
    {"byte-order mark pasted before 8", offen, {fuege(u"\uFEFF8")}, u"0", 1, 1, Ziffern},
    {"zero-width space pasted inside", offen, {fuege(u"4\u200B5")}, u"4", 1, 1, Ziffern},

    // Digits typed on at the end after a cut stay cut; what starts afresh lets them count.
    {"digits typed on after the cut", offen, {tippe(u"1.57")}, u"1", 1, 1, Komma},
    {"a digit pasted on after the cut", nachKomma, {fuege(u"7")}, u"1", 1, 1, Komma},
    {"Left and End start afresh", nachKomma, {cursor(0, 0), cursor(1, 1), tippe(u"2")}, u"12", 2, 2, {}},
    {"End alone starts afresh", nachKomma, {cursor(1, 1), tippe(u"2")}, u"12", 2, 2, {}},
    {"a mouse click at the end does not", nachKomma, {maus(1, 1), tippe(u"2")}, u"1", 1, 1, Komma},
    {"the focus back starts afresh", nachKomma, {fokus, maus(1, 1), tippe(u"2")}, u"12", 2, 2, {}},
    {"the focus back selects all", nachKomma, {fokus}, u"1", 0, 1, Komma},
    {"Backspace starts afresh", offen, {tippe(u"12.5"), loesche(1, 2), tippe(u"7")}, u"17", 2, 2, {}},
    {"Delete with nothing to delete starts afresh and keeps the words",
     nachKomma,
     {loesche(1, 1)},
     u"1",
     1,
     1,
     Komma},
    {"then digits count again", nachKomma, {loesche(1, 1), tippe(u"2")}, u"12", 2, 2, {}},
    {"the menu's delete of a mouse selection", offen, {tippe(u"12.5"), maus(1, 2), loesche(1, 2), tippe(u"7")}, u"17", 2, 2, {}},
    {"typing over a mouse selection after a cut", offen, {tippe(u"12.5"), maus(1, 2), tippe(u"7")}, u"17", 2, 2, {}},
    {"digits typed before the cut tail", offen, {tippe(u"12.5"), maus(1, 1), tippe(u"3")}, u"132", 2, 2, {}},
    {"a paste over the whole cut amount", nachKomma, {maus(0, 1), fuege(u"25")}, u"25", 2, 2, {}},
    // The three seeds: a paste or word equal to the selected amount after a cut is a new entry.
    {"the same 0 pasted over the selected 0 after abc", offen, {fuege(u"abc"), maus(0, 1), fuege(u"0")}, u"0", 1, 1, {}},
    {"the same 1 committed over the selected 1 after 1e3", offen, {tippe(u"1e3"), maus(0, 1), fuege(u"1")}, u"1", 1, 1, {}},

    // A key or input that writes nothing changes nothing: not the amount, not the words.
    {"a key without text after a cut", nachKomma, {ohneText, tippe(u"0")}, u"1", 1, 1, Komma},
    {"a key without text on plain digits", {u"25", 1, 1, false, {}}, {ohneText}, u"25", 1, 1, {}},

    // Deletes: the cursor stands where the deleted text began.
    {"Delete in the middle", {u"123", 1, 1, false, {}}, {loesche(1, 2)}, u"13", 1, 1, {}},
    {"Backspace in the middle", {u"123", 2, 2, false, {}}, {loesche(1, 2)}, u"13", 1, 1, {}},
    {"a delete clears the words", nachKomma, {loesche(0, 1)}, u"", 0, 0, {}},

    // A digit refused for its size leaves the rest of the amount standing.
    {"9 typed into 12|345", {u"12345", 2, 2, false, {}}, {tippe(u"9")}, u"12345", 2, 2, Hoch},
    {"0 typed behind 10000", {u"10000", 5, 5, false, {}}, {tippe(u"0")}, u"100000", 6, 6, {}},
    {"1 typed behind 10000", {u"10000", 5, 5, false, {}}, {tippe(u"01")}, u"100000", 6, 6, Hoch},
    {"a letter typed into 12|345 cuts the tail", {u"12345", 2, 2, false, {}}, {tippe(u"x")}, u"12", 2, 2, Ziffern},
    {"a paste of digits and a point into 1|5", {u"15", 1, 1, false, {}}, {fuege(u"2.7")}, u"12", 2, 2, Komma},
    {"setting the amount ends the cut", nachKomma, {{Schritt::Setze, u"25"}, tippe(u"0")}, u"250", 3, 3, {}},
    {"typed over the opening's selection", offen, {tippe(u"7")}, u"7", 1, 1, {}},
};

struct Aenderung {
    const char* name;
    Feld vorher;
    std::u16string neu;
    std::size_t pos;
    Art art;
    std::size_t von, bis;
    std::u16string rein;
};

const std::vector<Aenderung> Aenderungen = {
    {"a key at the cursor", {u"12", 1, 1, false, {}}, u"132", 2, Art::Taste, 1, 1, u"3"},
    {"over the selection", {u"125", 1, 2, false, {}}, u"175", 2, Art::Taste, 1, 2, u"7"},
    {"the same text over the selection", {u"0", 0, 1, false, {}}, u"0", 1, Art::AufEinmal, 0, 1, u"0"},
    {"Backspace", {u"123", 2, 2, false, {}}, u"13", 1, Art::Taste, 1, 2, u""},
    {"Delete", {u"123", 1, 1, false, {}}, u"13", 1, Art::Taste, 1, 2, u""},
    {"a paste at the end", {u"1", 1, 1, false, {}}, u"1 42", 4, Art::AufEinmal, 1, 1, u" 42"},
    // A drop lands where the mouse is, not where the cursor stood: told by comparing.
    {"a drop before the cursor", {u"12", 2, 2, false, {}}, u"912", 1, Art::AufEinmal, 0, 0, u"9"},
};

// One row for each case, named as the case is.
template <typename T>
void zeilen(const std::vector<T>& faelle)
{
    QTest::addColumn<int>("fall");
    for (std::size_t i = 0; i < faelle.size(); ++i)
        QTest::newRow(faelle[i].name) << static_cast<int>(i);
}

} // namespace

class BetragsregelTest : public QObject {
    Q_OBJECT

private slots:
    void regel_data();
    void regel();
    void aenderung_data();
    void aenderung();
    void zeichenWieQt();
};

void BetragsregelTest::regel_data()
{
    zeilen(Faelle);
}

void BetragsregelTest::regel()
{
    QFETCH(int, fall);
    const Fall& f = Faelle[static_cast<std::size_t>(fall)];
    Feld feld = f.vorher;
    for (const Schritt& s : f.schritte)
        feld = gehe(feld, s);
    QCOMPARE(QString::fromStdU16String(feld.text), QString::fromStdU16String(f.text));
    QCOMPARE(feld.anfang, f.anfang);
    QCOMPARE(feld.ende, f.ende);
    QCOMPARE(QString::fromStdString(feld.worte), QString::fromStdString(f.worte));
}

void BetragsregelTest::aenderung_data()
{
    zeilen(Aenderungen);
}

void BetragsregelTest::aenderung()
{
    QFETCH(int, fall);
    const Aenderung& a = Aenderungen[static_cast<std::size_t>(fall)];
    const Eingang e = cyl::regel::aenderung(a.vorher, a.neu, a.pos, a.art);
    QCOMPARE(e.art, a.rein.empty() ? Art::Loeschen : a.art);
    QCOMPARE(e.von, a.von);
    QCOMPARE(e.bis, a.bis);
    QCOMPARE(QString::fromStdU16String(e.text), QString::fromStdU16String(a.rein));
}

// The rule's blanks and digits of other scripts are Qt's, unit by unit of the text.
void BetragsregelTest::zeichenWieQt()
{
    for (char32_t u = 0; u <= 0xFFFF; ++u) {
        const auto c = static_cast<char16_t>(u);
        const QChar q(c);
        if (istLeerzeichen(c) != q.isSpace())
            QFAIL(qPrintable(QStringLiteral("U+%1 is a blank to Qt: %2").arg(u, 4, 16, QLatin1Char('0')).arg(q.isSpace())));
        if (istZifferIrgendeinerSchrift(c) != q.isDigit())
            QFAIL(qPrintable(QStringLiteral("U+%1 is a digit to Qt: %2").arg(u, 4, 16, QLatin1Char('0')).arg(q.isDigit())));
        QCOMPARE(istZiffer(c), u >= '0' && u <= '9');
    }
}

QTEST_APPLESS_MAIN(BetragsregelTest)
#include "tst_betragsregel.moc"
