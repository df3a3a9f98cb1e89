#pragma once
// Fonts and colours shared by the windows.

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QString>

class QWidget;

namespace stil {

// Loads the embedded fonts once; later calls do nothing.
void ladeSchriften();

// The table's rounded sans (stands in for "Eras Demi ITC") and the slab serif ("Rockwell").
QFont eras(int pixel, bool fett = true, bool kursiv = false);
QFont rockwell(int pixel, bool fett = true, bool kursiv = false);
// The plain system sans ("MS Sans Serif"): DejaVu Sans, which Debian's fontconfig brings.
QFont systemSans(int pixel, bool fett = true, bool kursiv = false);

inline const QColor Tischgruen{0, 128, 0};
inline const QColor Gelb{255, 255, 0};
inline const QColor Teal{0, 128, 128};
inline const QColor Navy{0, 0, 128};
inline const QColor Olive{128, 128, 0};
inline const QColor Listengruen{192, 220, 192};
inline const QColor Dialogblau{48, 104, 255};

QString ausUtf8(const std::string& s);

// Gives a control one colour for a role, the same whether its window is active or disabled.
void faerbe(QWidget* w, QPalette::ColorRole rolle, const QColor& farbe);

} // namespace stil
