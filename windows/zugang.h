#pragma once
// What a screen reader needs from the windows beyond the names each control gets where it is
// made. The hand-painted controls (permanence columns, clock, spin counter), the status line
// and the picture buttons get accessibility interfaces of their own; changes are reported,
// so that assistive tools hear of a new capital, a new list line or a new number.

class QLabel;
class QListWidget;
class QObject;
class QString;
class QWidget;

namespace zugang {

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
