/*
 * Turns drawing functions into PNG files and supplies fonts, noise and colour mixing to them.
 * beideGroessen renders a drawing at scales 1 and 2 and passes both images to speichern. The font
 * family names live in two globals that schriftenLaden fills, so it has to run before any text is
 * drawn. A font that cannot be loaded or a file that cannot be written ends the program with
 * status 1.
 */
#include "zeichnen.h"

#include <QDir>
#include <QFontDatabase>

#include <cstdio>
#include <cstdlib>

namespace werk {

namespace {
// Both names are empty until schriftenLaden has run.
QString g_slab;
QString g_rund;
} // namespace

QImage rendern(QSize logisch, int skala, const Zeichnung& zeichne)
{
    QImage bild(logisch * skala, QImage::Format_ARGB32_Premultiplied);
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    // Lets the drawing work in logical units at either scale.
    p.scale(skala, skala);
    zeichne(p);
    p.end();
    return bild;
}

void speichern(const QImage& bild, const QString& pfad)
{
    // Fully opaque pictures go out without an alpha channel: smaller files.
    const QImage aus = bild.convertToFormat(QImage::Format_ARGB32);
    bool deckend = true;
    for (int y = 0; y < aus.height() && deckend; ++y) {
        const auto* zeile = reinterpret_cast<const QRgb*>(aus.constScanLine(y));
        for (int x = 0; x < aus.width(); ++x)
            if (qAlpha(zeile[x]) != 255) {
                deckend = false;
                break;
            }
    }
    const QImage ziel = deckend ? aus.convertToFormat(QImage::Format_RGB32) : aus;
    // For PNG the quality only steers compression; 0 asks for the smallest file and loses no
    // detail.
    if (!ziel.save(pfad, "PNG", 0)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(pfad));
        std::exit(1);
    }
}

void beideGroessen(const QString& verzeichnis, const QString& name, QSize logisch,
                   const Zeichnung& zeichne)
{
    QDir().mkpath(verzeichnis);
    // The drawing runs twice, so it must give the same picture each time.
    speichern(rendern(logisch, 1, zeichne), verzeichnis + QLatin1Char('/') + name + QLatin1String(".png"));
    speichern(rendern(logisch, 2, zeichne), verzeichnis + QLatin1Char('/') + name + QLatin1String("@2x.png"));
}

void schriftenLaden(const QString& fontVerzeichnis)
{
    auto laden = [&](const char* datei) {
        const int id = QFontDatabase::addApplicationFont(fontVerzeichnis + QLatin1Char('/') + QLatin1String(datei));
        if (id < 0) {
            std::fprintf(stderr, "cannot load font %s from %s\n", datei, qPrintable(fontVerzeichnis));
            std::exit(1);
        }
        return QFontDatabase::applicationFontFamilies(id).value(0);
    };
    g_slab = laden("RobotoSlab-Bold.otf");
    // The regular faces are only registered; their returned names are not kept.
    laden("RobotoSlab-Regular.otf");
    g_rund = laden("Comfortaa-Bold.ttf");
    laden("Comfortaa-Regular.ttf");
}

QString slabFamilie() { return g_slab; }
QString rundFamilie() { return g_rund; }

QFont schrift(const QString& familie, double pixel, bool fett)
{
    QFont f(familie);
    f.setStyleStrategy(QFont::PreferAntialias);
    // Unhinted outlines scale exactly, so the @2x text is the 1x text enlarged.
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setBold(fett);
    // Pixel sizes are whole and must be above 0: 12.4 becomes 12 and 0.3 becomes 1.
    f.setPixelSize(qMax(1, qRound(pixel)));
    return f;
}

// A state of 0 would stay 0 forever, so the seed must not be 0.
double Rauschen::naechstes()
{
    // xorshift32: tiny, and the same sequence on every platform.
    m_zustand ^= m_zustand << 13;
    m_zustand ^= m_zustand >> 17;
    m_zustand ^= m_zustand << 5;
    // The upper 24 bits divided by 2^24 give a value from 0 up to, but not including, 1.
    return (m_zustand >> 8) * (1.0 / 16777216.0);
}

QColor mischen(const QColor& a, const QColor& b, double anteilB)
{
    // Shares outside 0 to 1 yield plain a or b; alpha is blended too.
    const double t = qBound(0.0, anteilB, 1.0);
    return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t,
                            a.greenF() + (b.greenF() - a.greenF()) * t,
                            a.blueF() + (b.blueF() - a.blueF()) * t,
                            a.alphaF() + (b.alphaF() - a.alphaF()) * t);
}

} // namespace werk
