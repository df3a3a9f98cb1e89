/*
 * Gives a screen reader a view of the hand-painted controls, the picture buttons and marked
 * labels, and tells it when their text changes. Qt asks the factory for an interface by class
 * name; the interface then reads its text from the live widget at each query, so nothing is copied
 * that could go stale. The factory has to be installed before a control is first queried, because
 * Qt caches the interface it gets. The reporting functions are separate from this: whoever changes
 * a text or a list calls them after the change.
 */
#include "zugang.h"

#include "bausteine.h"
#include "digitalclock.h"
#include "leddisplay.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QDBusConnection>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLabel>
#include <QListWidget>

namespace {

// Marks a plain label that shows a changing text under a fixed name (the status line).
constexpr const char* AnzeigeMarke = "zugangAnzeige";

QString inhalt(const QWidget* w)
{
    // The newline counts as a character: the lines "12" and "7" give "12\n7", four characters
    // long, and the offsets in the text interface count the same way.
    if (auto* s = qobject_cast<const TextSpalte*>(w))
        return s->zeilen().join(QLatin1Char('\n'));
    if (auto* u = qobject_cast<const DigitalClock*>(w))
        return u->text();
    if (auto* l = qobject_cast<const LedDisplay*>(w))
        return l->text();
    if (auto* l = qobject_cast<const QLabel*>(w))
        return l->text();
    return {};
}

// A control that only shows text: its name says what it is, its text what it shows now.
// The spin counter also gives its number as a value.
class Lesetext : public QAccessibleWidget, public QAccessibleTextInterface, public QAccessibleValueInterface {
public:
    Lesetext(QWidget* w, QAccessible::Role rolle, bool zeilen, bool zahl)
        : QAccessibleWidget(w, rolle)
        , m_zeilen(zeilen)
        , m_zahl(zahl)
    {
    }

    // The result is a bare pointer, so each cast must name the exact base: with several bases,
    // each one lies at its own address within the object.
    void* interface_cast(QAccessible::InterfaceType typ) override
    {
        if (typ == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        // Every object of this class inherits the value interface, but only one built with `zahl`
        // admits to it; the others leave the answer to the base class.
        if (typ == QAccessible::ValueInterface && m_zahl)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(typ);
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return inhalt(widget());
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        // Needed because the factory gives most of these controls the EditableText role, which
        // alone would suggest that the user can type there.
        s.readOnly = true;
        s.multiLine = m_zeilen;
        return s;
    }

    // Text: read only, no caret, no selection.
    void selection(int, int* start, int* ende) const override { *start = *ende = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override { }
    void removeSelection(int) override { }
    void setSelection(int, int, int) override { }
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override { }
    QString text(int start, int ende) const override
    {
        const QString t = inhalt(widget());
        // The end is settled first, since it is the upper bound for the start. With "12:34", (3,
        // -1) gives "34", and (7, 9) becomes (5, 5) and gives an empty text.
        if (ende < 0 || ende > t.size())
            ende = t.size();
        start = qBound(0, start, ende);
        return t.mid(start, ende - start);
    }
    int characterCount() const override { return static_cast<int>(inhalt(widget()).size()); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override { }
    QString attributes(int, int* start, int* ende) const override
    {
        *start = 0;
        *ende = characterCount();
        return {};
    }

    // Value: the number the counter shows.
    QVariant currentValue() const override { return inhalt(widget()).toInt(); }
    void setCurrentValue(const QVariant&) override { }
    // The range is only announced: the current value is not clamped to it, and a text that is no
    // number reads as 0.
    QVariant maximumValue() const override { return 9999; }
    QVariant minimumValue() const override { return 0; }
    QVariant minimumStepSize() const override { return 1; }

private:
    bool m_zeilen;
    bool m_zahl;
};

// A picture: a button with a press action and its key when it acts as one, else a graphic.
class Bildzugang : public QAccessibleWidget {
public:
    // The role is fixed here, once. A picture that becomes a button later keeps the graphic's role
    // and offers no press action until a new interface is made.
    explicit Bildzugang(Bild* b)
        : QAccessibleWidget(b, b->istKnopf() ? QAccessible::Button : QAccessible::Graphic)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Accelerator)
            return taste();
        return QAccessibleWidget::text(t);
    }
    QStringList actionNames() const override
    {
        return role() == QAccessible::Button ? QStringList{pressAction()} : QStringList{};
    }
    void doAction(const QString& name) override
    {
        if (name == pressAction() && role() == QAccessible::Button)
            bild()->klicken();
    }
    QStringList keyBindingsForAction(const QString& name) const override
    {
        if (name == pressAction() && !taste().isEmpty())
            return {taste()};
        return {};
    }

private:
    Bild* bild() const { return static_cast<Bild*>(widget()); }
    QString taste() const { return bild()->taste().toString(QKeySequence::NativeText); }
};

// Qt calls this with the object's own class name and then with those of its base classes, until an
// interface comes back. Qt owns the result.
QAccessibleInterface* fabrik(const QString& klasse, QObject* objekt)
{
    if (!objekt || !objekt->isWidgetType())
        return nullptr;
    auto* w = static_cast<QWidget*>(objekt);
    if (klasse == QLatin1String("TextSpalte"))
        return new Lesetext(w, QAccessible::EditableText, true, false);
    if (klasse == QLatin1String("DigitalClock"))
        return new Lesetext(w, QAccessible::EditableText, false, false);
    if (klasse == QLatin1String("LedDisplay"))
        return new Lesetext(w, QAccessible::EditableText, false, true);
    // The cast also succeeds for a class derived from Bild, so the name is compared too: such an
    // object is taken only when Qt's search reaches Bild itself.
    if (auto* b = qobject_cast<Bild*>(w); b && klasse == QLatin1String("Bild"))
        return new Bildzugang(b);
    if (klasse == QLatin1String("QLabel") && objekt->property(AnzeigeMarke).toBool())
        return new Lesetext(w, QAccessible::StatusBar, false, false);
    return nullptr;
}

// An interface made before the control was marked would stay in Qt's cache; drop it.
void markiere(QWidget* w, const char* marke)
{
    // The property is set before the query, because the factory reads it only while it makes an
    // interface.
    w->setProperty(marke, true);
    if (QAccessibleInterface* alt = QAccessible::queryAccessibleInterface(w))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(alt));
}

} // namespace

namespace zugang {

std::future<void> busVorbereiten()
{
    const QString plattform = QGuiApplication::platformName();
    // The future returned here has no shared state: dropping it waits for nothing, but calling
    // get() or wait() on it is not allowed.
    if (!plattform.startsWith(QLatin1String("xcb")) && !plattform.startsWith(QLatin1String("wayland")))
        return {};
    return std::async(std::launch::async, [] { QDBusConnection::sessionBus(); });
}

void einrichten()
{
    static const bool eingerichtet = [] {
        QAccessible::installFactory(fabrik);
        return true;
    }();
    Q_UNUSED(eingerichtet);
}

void alsStatuszeile(QLabel* label)
{
    einrichten();
    markiere(label, AnzeigeMarke);
}

void setzeText(QLabel* label, const QString& text)
{
    // Read before setText, after which the label no longer knows its old text.
    const QString alt = label->text();
    if (alt == text)
        return;
    label->setText(text);
    meldeText(label, alt, text);
}

void meldeText(QObject* anzeige, const QString& alt, const QString& neu)
{
    if (alt == neu)
        return;
    // Reports the whole text as replaced from position 0, not just the part that differs.
    QAccessibleTextUpdateEvent e(anzeige, 0, alt, neu);
    QAccessible::updateAccessibility(&e);
}

void meldeZeilen(QListWidget* liste, int ab)
{
    // Qt keeps the list's line interfaces current only while an assistive tool listens.
    if (!QAccessible::isActive())
        return;
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(liste);
    if (!iface)
        return;
    // One event stands for the whole list here, instead of one for each line.
    if (ab <= 0) {
        QAccessibleEvent e(liste, QAccessible::ObjectReorder);
        QAccessible::updateAccessibility(&e);
        return;
    }
    QAccessibleTableInterface* tabelle = iface->tableInterface();
    // The lines must already be in the list: with `ab` 3 and five lines, 3 and 4 are reported;
    // with `ab` 5, none.
    for (int zeile = ab; tabelle && zeile < liste->count(); ++zeile) {
        if (QAccessibleInterface* z = tabelle->cellAt(zeile, 0)) {
            QAccessibleEvent e(z, QAccessible::ObjectCreated);
            QAccessible::updateAccessibility(&e);
        }
    }
}

} // namespace zugang
