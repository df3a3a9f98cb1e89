#pragma once
// The table by keyboard. The arrow keys move the focus from bet button to bet button by their
// places on the table; Enter and Space open the focused field as a click does. Only one bet
// button is in the tab chain at a time, so Tab enters and leaves the table in one step.
// Whenever the table takes input again, the focus goes back to where it was, or to the field
// that was opened last.

#include <QObject>
#include <QPointer>

#include <map>
#include <vector>

class QWidget;
class Setzknopf;

namespace tischtastatur {

enum class Richtung { Links,
                      Rechts,
                      Hoch,
                      Runter };

// The button that the arrow key leads to from button `von`: of the buttons lying that way on
// the table, the nearest, where a sideways offset weighs less than distance along the arrow.
// `von` itself when none lies that way.
int nachbar(int von, Richtung r);

} // namespace tischtastatur

class Tischtastatur : public QObject {
    Q_OBJECT
public:
    // knoepfe: the bet buttons in the catalogue's order of button numbers.
    Tischtastatur(QWidget* tisch, const std::vector<Setzknopf*>& knoepfe);

protected:
    bool eventFilter(QObject* objekt, QEvent* event) override;

private:
    void wirdStopp(Setzknopf* knopf);
    void fokusWechsel(QWidget* neu);

    QWidget* m_tisch;
    std::map<const QObject*, int> m_nummer;
    std::map<int, Setzknopf*> m_knopf;
    Setzknopf* m_stopp = nullptr;
    QPointer<QWidget> m_zuletzt;
};
