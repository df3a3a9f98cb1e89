#pragma once
// The scale the desktop and the player's environment give the windows, taken only where the
// table window still fits the screen it opens on: QT_SCALE_FACTOR, QT_SCREEN_SCALE_FACTORS,
// QT_FONT_DPI and the desktop's own DPI (Xft.dpi on X11) come from text anyone may set, and a
// factor of 0 or 1e9 leaves no window to play in, a factor of 20 one larger than the screen.

#include <QByteArray>
#include <QSize>
#include <QString>

#include <optional>

class QScreen;

namespace massstab {

// Below half, the placement list's 13-pixel lines are too small to read.
constexpr double Kleinster = 0.5;
// The table window's client area with room for a title bar and a border, at a scale of 1.
constexpr int TischBreite = 955 + 16;
constexpr int TischHoehe = 637 + 40;

struct Schirm {
    QSize frei;           // its available geometry in the window system's own pixels
    double dpi = 96;      // the window system's own logical DPI for it (Xft.dpi on X11)
    double basisDpi = 96; // the DPI of a scale of 1
    QString name;
    int nummer = 0; // its place among the screens, as QT_SCREEN_SCALE_FACTORS counts them
};

// The environment's values; unset ones are empty.
struct Werte {
    QByteArray scaleFactor;
    QByteArray screenScaleFactors;
    QByteArray fontDpi;
};

// What is refused, and the scale the table then has.
struct Urteil {
    bool scaleFactor = false;
    bool screenScaleFactors = false;
    bool fontDpi = false;
    bool desktopDpi = false;
    double faktor = 1;

    bool abgelehnt() const { return scaleFactor || screenScaleFactors || fontDpi || desktopDpi; }
};

// The largest scale at which the table fits the screen; never below 1, which is always taken.
double groesster(const Schirm& schirm);

// Judges the values as Qt combines them: a screen's factor from QT_SCREEN_SCALE_FACTORS stands in
// for the DPI's, QT_FONT_DPI for the desktop's DPI, and QT_SCALE_FACTOR multiplies the result.
// Qt takes no screen or DPI factor below 1.
Urteil pruefe(const Werte& werte, const Schirm& schirm);

// Checks the values for schirm after the application is made and before any window is; where
// one is refused, says so on stderr and starts the program anew without it (at the base DPI in
// place of the desktop's), as Qt reads them only at its start. argv is main's.
void durchsetzen(QScreen* schirm, char** argv);

} // namespace massstab
