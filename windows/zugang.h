#pragma once
// What a screen reader needs from the windows. The hand-painted controls (permanence columns,
// clock, spin counter), the status line and the picture buttons get accessibility interfaces
// of their own; every control that shows something gets a German name; changes are reported,
// so that assistive tools hear of a new capital, a new list line or a new number.

class QLabel;
class QListWidget;
class QObject;
class QString;
class QWidget;

namespace zugang {

// The property under which a picture that acts as a button keeps its key (a QKeySequence).
inline constexpr const char* Kuerzel = "kuerzel";

// Installs the interfaces of our own controls. Call before the first window is made;
// later calls do nothing.
void einrichten();

// German names for the controls of the table window, the stake dialog, and a notice or
// the info window. Nothing on screen changes.
void benenneTisch(QWidget* form1);
void benenneDialog(QWidget* form2);
void benenneNotiz(QWidget* notiz);

// Sets a label's text and reports the change.
void setzeText(QLabel* label, const QString& text);
// Reports that a control's text changed from alt to neu.
void meldeText(QObject* anzeige, const QString& alt, const QString& neu);
// Reports the lines of a list from line `ab` on as new; 0 means the whole list is new.
void meldeZeilen(QListWidget* liste, int ab);

} // namespace zugang
