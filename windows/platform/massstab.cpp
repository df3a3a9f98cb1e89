/*
 * Weighs the scale settings from the environment and the desktop's DPI against the size of one
 * screen, and restarts the program when one of them is refused. The judging is kept apart from the
 * acting: pruefe only computes a verdict from plain values, while durchsetzen collects those
 * values, reports each refusal, changes the environment and replaces the process. Both use the
 * same parsers, so the reason printed agrees with the verdict. Built without CYLINDOR_QPA,
 * durchsetzen does nothing.
 */
#include "massstab.h"

#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QStringList>
#include <QtMath>
#if defined(CYLINDOR_QPA)
#include <qpa/qplatformscreen.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace massstab {

namespace {

// A factor as text: a finite number above 0, or nothing.
std::optional<double> zahl(const QByteArray& text)
{
    bool ok = false;
    const double wert = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(wert) || wert <= 0)
        return std::nullopt;
    return wert;
}

// QT_FONT_DPI, which Qt reads as a whole number.
std::optional<double> dpiWert(const QByteArray& text)
{
    bool ok = false;
    // toInt refuses "96.5" and numbers too large for an int.
    const int wert = text.trimmed().toInt(&ok);
    if (!ok || wert <= 0)
        return std::nullopt;
    return wert;
}

bool passt(double faktor, const Schirm& schirm)
{
    return faktor >= Kleinster && faktor <= groesster(schirm);
}

struct Bildschirmfaktor {
    // False condemns the whole list. True with no faktor means the list is sound but leaves this
    // screen to the DPI.
    bool lesbar = true;
    std::optional<double> faktor; // the entry for this screen, if there is one
};

// QT_SCREEN_SCALE_FACTORS: "2;1.5" counts the screens in Qt's order, "HDMI-1=2;DP-1=1" names them.
Bildschirmfaktor bildschirmfaktor(const QByteArray& text, const Schirm& schirm)
{
    Bildschirmfaktor b;
    int nummer = 0;
    for (const QByteArray& eintrag : text.split(';')) {
        const qsizetype gleich = eintrag.indexOf('=');
        const std::optional<double> wert = zahl(gleich < 0 ? eintrag : eintrag.mid(gleich + 1));
        // One bad entry spoils the list, even after a match. An empty one counts as bad, so
        // "2;1.5;" is unreadable.
        if (!wert) {
            b.lesbar = false;
            return b;
        }
        const bool fuerIhn = gleich < 0 ? nummer == schirm.nummer
                                        : QString::fromUtf8(eintrag.left(gleich).trimmed()) == schirm.name;
        // The first matching entry wins, and 0.5 is raised to 1.
        if (fuerIhn && !b.faktor)
            b.faktor = std::max(*wert, 1.0);
        ++nummer;
    }
    return b;
}

} // namespace

double groesster(const Schirm& schirm)
{
    const double breit = double(schirm.frei.width()) / TischBreite;
    const double hoch = double(schirm.frei.height()) / TischHoehe;
    // The tighter direction decides: 1920 × 1080 gives min(1.977, 1.595) = 1.595. A screen smaller
    // than the table, or an empty size, gives 1.
    return std::max(std::min(breit, hoch), 1.0);
}

Urteil pruefe(const Werte& werte, const Schirm& schirm)
{
    // Each step leaves u.faktor at a value that fits, so a refused setting falls back to the next
    // source and the later ones are judged against that.
    Urteil u;
    std::optional<double> bildschirm;
    if (!werte.screenScaleFactors.trimmed().isEmpty()) {
        const Bildschirmfaktor b = bildschirmfaktor(werte.screenScaleFactors, schirm);
        if (!b.lesbar || (b.faktor && !passt(*b.faktor, schirm)))
            u.screenScaleFactors = true;
        else
            bildschirm = b.faktor;
    }
    std::optional<double> schrift;
    if (!werte.fontDpi.trimmed().isEmpty()) {
        schrift = dpiWert(werte.fontDpi);
        if (!schrift)
            u.fontDpi = true;
    }
    if (bildschirm) {
        u.faktor = *bildschirm;
    } else {
        const auto dpiFaktor = [&](double dpi) { return std::max(dpi / schirm.basisDpi, 1.0); };
        // On 1920 × 1080, 288 dpi at a base of 96 gives 3, above 1.595. The desktop's DPI then
        // takes over and is judged in turn, so both can be refused in one pass.
        if (schrift && !passt(dpiFaktor(*schrift), schirm)) {
            u.fontDpi = true;
            schrift.reset();
        }
        u.faktor = dpiFaktor(schrift ? *schrift : schirm.dpi);
        if (!schrift && !passt(u.faktor, schirm)) {
            u.desktopDpi = true;
            u.faktor = 1;
        }
    }
    if (!werte.scaleFactor.trimmed().isEmpty()) {
        const std::optional<double> global = zahl(werte.scaleFactor);
        // The product has to fit, not the factor alone: 1.25 is fine on a screen factor of 1 but
        // refused on 1.5, as 1.875 exceeds 1.595.
        if (global && passt(u.faktor * *global, schirm))
            u.faktor *= *global;
        else
            u.scaleFactor = true;
    }
    return u;
}

namespace {

// A figure as German writes it.
QByteArray deutsch(double wert, int stellen)
{
    return QByteArray::number(wert, 'f', stellen).replace('.', ',');
}

// dpi: the value is a resolution, which Qt divides by the base DPI; lesbar: it is a figure at all.
void sage(const char* name, const QByteArray& wert, const Schirm& schirm, bool dpi, bool lesbar)
{
    const QByteArray bereich =
        dpi ? "höchstens " + QByteArray::number(qFloor(groesster(schirm) * schirm.basisDpi)) + " dpi"
            : deutsch(Kleinster, 1) + " bis " + deutsch(groesster(schirm), 2);
    const QByteArray grund = lesbar
                                 ? "damit der Tisch auf den Bildschirm (" + QByteArray::number(schirm.frei.width())
                                       + " × " + QByteArray::number(schirm.frei.height()) + ") passt, braucht es "
                                       + bereich
                                 : QByteArray(dpi ? "das ist keine Auflösung" : "das ist kein Maßstab");
    std::fprintf(stderr, "cylindor: %s=%s wird nicht genommen: %s; das Spiel startet im Maßstab des Desktops.\n",
                 name, wert.trimmed().constData(), grund.constData());
}

// The new start gets none of this start's files: its connection to the display above all.
void nichtsVererben()
{
    // QDir::System is needed for sockets and devices, which QDir::Files alone leaves out.
    const QStringList offen = QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System);
    for (const QString& eintrag : offen) {
        const int fd = eintrag.toInt();
        // 0 to 2 stay open so the new start can still print. The flag acts only when execv
        // succeeds, so after a failure the running game keeps its connections.
        if (fd > 2)
            fcntl(fd, F_SETFD, FD_CLOEXEC);
    }
}

} // namespace

#if defined(CYLINDOR_QPA)
void durchsetzen(QScreen* bildschirm, char** argv)
{
    if (!bildschirm || !bildschirm->handle())
        return;
    const QPlatformScreen* p = bildschirm->handle();
    Schirm schirm;
    // Taken from the platform screen because QScreen's geometry is already divided by the scale
    // being judged.
    schirm.frei = p->availableGeometry().size();
    schirm.dpi = p->logicalDpi().first;
    schirm.basisDpi = p->logicalBaseDpi().first;
    schirm.name = bildschirm->name();
    schirm.nummer = int(QGuiApplication::screens().indexOf(bildschirm));
    Werte werte{qgetenv("QT_SCALE_FACTOR"), qgetenv("QT_SCREEN_SCALE_FACTORS"), qgetenv("QT_FONT_DPI")};
    const Urteil u = pruefe(werte, schirm);
    if (!u.abgelehnt())
        return;
    // All refusals are handled before the one restart.
    if (u.scaleFactor) {
        sage("QT_SCALE_FACTOR", werte.scaleFactor, schirm, false, zahl(werte.scaleFactor).has_value());
        qunsetenv("QT_SCALE_FACTOR");
    }
    if (u.screenScaleFactors) {
        sage("QT_SCREEN_SCALE_FACTORS", werte.screenScaleFactors, schirm, false,
             bildschirmfaktor(werte.screenScaleFactors, schirm).lesbar);
        qunsetenv("QT_SCREEN_SCALE_FACTORS");
    }
    if (u.fontDpi) {
        sage("QT_FONT_DPI", werte.fontDpi, schirm, true, dpiWert(werte.fontDpi).has_value());
        qunsetenv("QT_FONT_DPI");
    }
    if (u.desktopDpi) {
        // The desktop's DPI is no variable of ours; QT_FONT_DPI stands in for it with Qt.
        const QByteArray name = QGuiApplication::platformName() == QLatin1String("xcb") ? "Xft.dpi" : "DPI";
        sage(name.constData(), QByteArray::number(schirm.dpi, 'g', 12), schirm, true, true);
        qputenv("QT_FONT_DPI", QByteArray::number(qRound(schirm.basisDpi)));
    }
    std::fflush(stderr);
    // What is left is taken by construction (unset, or a scale of 1), so the new start comes
    // here no more.
    nichtsVererben();
    // Runs the same executable whatever argv[0] says, with the environment as changed above. It
    // returns only on failure.
    execv("/proc/self/exe", argv);
    std::fprintf(stderr, "cylindor: Neustart im Maßstab des Desktops misslungen; das Spiel startet so.\n");
}
#else
void durchsetzen(QScreen*, char**)
{
}
#endif

} // namespace massstab
