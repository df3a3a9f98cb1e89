#pragma once
// Fonts and colours shared by the windows.

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QString>

class QAbstractButton;
class QPainter;
class QWidget;

namespace stil {

// Starts the system's font configuration loading on a thread of its own; called before the
// application is made, it loads beside the application's start instead of after it.
void schriftenVorbereiten();
// Loads the embedded fonts on a thread of their own, once the application is made; later
// calls do nothing.
void schriftenLaden();
// For tests: the loading holds until the main thread first waits for it, so that it ends as
// late as it can.
void schriftenSpaetLaden();
// Returns once the embedded fonts are loaded, loading them if nobody started that: before
// the first text is measured or laid out, on every thread.
void ladeSchriften();

// While the first windows are made, the game's text font is the application's: a line edit
// lays out its first, empty text in the application's font before it takes its own, and the
// desktop's font would cost a font of its own before the first paint. Once they are made,
// the desktop's font is the application's again, for Qt's hints, menus and title bars.
void alsGrundschrift();
void desktopSchriftZurueck();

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
// Shades of the two, as near as they can be, that keep small text readable (4.5 : 1 as
// drawn, antialiased edges included): the dialog's blue under yellow text, the list's teal
// on its light green.
inline const QColor DialogblauLesbar{47, 101, 247};
inline const QColor TealLesbar{0, 96, 96};
// The classic light system colours, wherever a window names one.
inline const QColor Knopfflaeche{212, 208, 200};
inline const QColor Titelleiste{10, 36, 106};
// The mark of the control that holds the keyboard focus, on light and on dark ground.
inline const QColor FokusDunkel{10, 36, 106};
inline const QColor FokusHell{255, 255, 160};

QString ausUtf8(const std::string& s);

// Gives a control one colour for a role, the same whether its window is active or disabled.
void faerbe(QWidget* w, QPalette::ColorRole rolle, const QColor& farbe);

// The classic light palette, complete in every group, so nothing of the desktop's theme
// shows through: light or dark, high contrast or not, the game looks the same.
QPalette grundfarben();
// Gives a window the game's own palette; its controls take it from there.
void eigeneFarben(QWidget* fenster);
// The contrast of two colours as the readability rules count it, 1 to 21.
double kontrast(const QColor& a, const QColor& b);
// Draws a frame round the inside of a control while it holds the keyboard focus: 2 px of
// `aussen` at its edge and 2 px of `innen` inside those. The two differ at least 9 : 1, so
// whatever colour the control's face or its surroundings have, one of them stands out 3 : 1
// (the two-colour frame of WCAG's technique C40): a gradient round a control, a picture under
// it or a face in a desktop's colours cannot hide it.
void zeigeFokus(QWidget* w, const QColor& aussen, const QColor& innen);
// The dark or the light partner of a frame colour.
QColor gegenfarbe(const QColor& farbe);
inline void zeigeFokus(QWidget* w, const QColor& farbe)
{
    zeigeFokus(w, farbe, gegenfarbe(farbe));
}
// The same frame outside the control, over the decoration round it: 2 px of `innen` along its
// edge, 2 px of `aussen` round those. For a scroll area, whose inside its view covers, and for
// a control framed by a gradient that no colour stands out on all round.
void zeigeFokusAussen(QWidget* w, const QColor& innen, const QColor& aussen);
// For a check box or a radio button: that frame outside, round its indicator and its text
// alike, with `aussen` outermost; the style's own focus marks inside it are left out.
void zeigeFokusUmAuswahl(QAbstractButton* w, const QColor& aussen);
// Paints that frame within `r`, for a control that draws its own.
void maleFokus(QPainter& p, const QRect& r, const QColor& aussen, const QColor& innen);
// Width of each of the frame's two bands.
constexpr int FokusBreite = 2;

} // namespace stil
