#pragma once
// What a screen reader needs from the windows beyond the names each control gets where it is
// made. The hand-painted controls (permanence columns, clock, spin counter), the status line
// and the picture buttons get accessibility interfaces of their own; changes are reported,
// so that assistive tools hear of a new capital, a new list line or a new number.

#include <future>

class QLabel;
class QListWidget;
class QObject;
class QString;
class QWidget;

namespace zugang {

// Qt's bridge to screen readers on X11 and Wayland is made at the first control that is named
// and waits there for the session bus (where no bus runs, for D-Bus to start one). Called once
// the application exists, this connects on a thread of its own, so that the table's making
// finds the connection ready; on other platforms it does nothing. Keep the result while the
// application lives: dropping it waits until the attempt to connect is over.
std::future<void> busVorbereiten();

// Installs the interfaces of our own controls. Call before the first window is made;
// later calls do nothing.
void einrichten();

// A label that shows a changing text under a fixed name (the status line): read as a status bar.
void alsStatuszeile(QLabel* label);

// Sets a label's text and reports the change.
void setzeText(QLabel* label, const QString& text);
// Reports that a control's text changed from alt to neu.
void meldeText(QObject* anzeige, const QString& alt, const QString& neu);
// Reports the lines of a list from line `ab` on as new; 0 means the whole list is new.
void meldeZeilen(QListWidget* liste, int ab);

} // namespace zugang
