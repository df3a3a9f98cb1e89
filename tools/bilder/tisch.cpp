/*
 * Paints the betting table from the button catalogue, so that the drawn cells lie where the
 * buttons are. The edges of the large buttons are first bundled into common grid lines, and each
 * button is then snapped to them as a Zelle. zeichneTisch paints in layers: felt, coloured cells,
 * lines, lettering, and last the series fields straight from their button rectangles.
 * beideGroessen calls it once per scale, and the fonts must be loaded by then.
 */
#include "tisch.h"

#include "katalog.h"
#include "zeichnen.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace werk {

namespace {

// The window shows the picture at this place; the buttons are in window coordinates.
constexpr int bildLinks = 32;
constexpr int bildOben = 32;
// Logical size; the @2x picture has 696 x 898 pixels.
const QSize tischGroesse(348, 449);

const QColor filzFarbe(14, 104, 48);
const QColor linienFarbe(246, 244, 232);
const QColor rotHell(214, 34, 40);
const QColor rotDunkel(160, 14, 22);
const QColor schwarzHell(52, 52, 52);
const QColor schwarzDunkel(14, 14, 14);
const QColor nullHell(38, 150, 74);
const QColor nullDunkel(18, 110, 50);

// Fields above 48 are kept out of the grid, as their edges would add lines of their own or shift
// the averages.
bool gross(int feld)
{
    return feld <= 48; // numbers, simple chances, columns and dozens own a cell each
}

// Button edges that meet at one table line lie a few pixels apart, because the
// buttons were laid out by hand; one line per bundle of such edges.
std::vector<int> buendeln(std::vector<int> werte)
{
    std::sort(werte.begin(), werte.end());
    std::vector<int> linien;
    std::size_t anfang = 0;
    for (std::size_t i = 1; i <= werte.size(); ++i) {
        // The extra pass with i equal to the size closes the last group; testing it first keeps
        // werte[i] in range.
        if (i == werte.size() || werte[i] - werte[i - 1] > 4) {
            long summe = 0;
            for (std::size_t k = anfang; k < i; ++k)
                summe += werte[k];
            // Rounding down instead of cutting towards zero treats negative positions like the
            // others. They do occur: a button at the window's x = 32 has its left line at -1.
            linien.push_back(static_cast<int>(std::floor(double(summe) / double(i - anfang))));
            anfang = i;
        }
    }
    return linien;
}

int naechste(const std::vector<int>& linien, int wert)
{
    // The list must not be empty, since the result is dereferenced. On a tie the first line wins,
    // which is the smaller one in the ascending lists from buendeln.
    return *std::min_element(linien.begin(), linien.end(), [wert](int a, int b) {
        return std::abs(a - wert) < std::abs(b - wert);
    });
}

// One field of the table: the line pixels that enclose it, in picture coordinates.
struct Zelle {
    int feld;
    int links, oben, rechts, unten;
    // With lines at 10 and 20, innen covers pixels 11 to 19 and mitLinien covers 10 to 20.
    QRectF innen() const { return QRectF(links + 1, oben + 1, rechts - links - 1, unten - oben - 1); }
    QRectF mitLinien() const { return QRectF(links, oben, rechts - links + 1, unten - oben + 1); }
};

std::vector<Zelle> zellenAusKatalog()
{
    std::vector<int> xs, ys;
    for (const cyl::Knopf& k : cyl::knoepfe()) {
        if (!gross(k.feld))
            continue;
        // Lines lie just outside the button: one pixel before it and the first pixel after it. A
        // button at left 50 with width 20 gives 17 and 38.
        xs.push_back(k.rect.left - 1 - bildLinks);
        xs.push_back(k.rect.left + k.rect.width - bildLinks);
        ys.push_back(k.rect.top - 1 - bildOben);
        ys.push_back(k.rect.top + k.rect.height - bildOben);
    }
    const std::vector<int> spalten = buendeln(xs);
    const std::vector<int> zeilen = buendeln(ys);
    std::vector<Zelle> zellen;
    for (const cyl::Knopf& k : cyl::knoepfe()) {
        if (!gross(k.feld))
            continue;
        zellen.push_back({k.feld,
                          naechste(spalten, k.rect.left - 1 - bildLinks),
                          naechste(zeilen, k.rect.top - 1 - bildOben),
                          naechste(spalten, k.rect.left + k.rect.width - bildLinks),
                          naechste(zeilen, k.rect.top + k.rect.height - bildOben)});
    }
    return zellen;
}

// Recovers the scale from the target image, since a drawing is not told it: 696 / 348 = 2.
double skalaVon(QPainter& p)
{
    return p.device()->width() / double(tischGroesse.width());
}

void filz(QPainter& p)
{
    const double skala = skalaVon(p);
    // Grain at device resolution, so the @2x felt is finer and not just blown up.
    QImage korn(tischGroesse * skala, QImage::Format_RGB32);
    // The fixed seed restarts the sequence on each call, so the felt comes out the same in every
    // run.
    Rauschen r(0x5eed1u);
    for (int y = 0; y < korn.height(); ++y) {
        auto* zeile = reinterpret_cast<QRgb*>(korn.scanLine(y));
        for (int x = 0; x < korn.width(); ++x) {
            // The sum of two random numbers makes small deviations more common than large ones; v
            // lies between -5 and 5. Green takes all of it, red and blue about half, so the grain
            // varies mostly in brightness of the green.
            const double v = (r.naechstes() + r.naechstes() - 1.0) * 5.0;
            zeile[x] = qRgb(qBound(0, int(filzFarbe.red() + v * 0.5), 255),
                            qBound(0, int(filzFarbe.green() + v), 255),
                            qBound(0, int(filzFarbe.blue() + v * 0.6), 255));
        }
    }
    // The grain has device resolution but is drawn into the logical rectangle, so the painter's
    // scale puts one grain pixel on each device pixel.
    p.drawImage(QRectF(QPointF(0, 0), tischGroesse), korn);

    // A lamp above the middle of the table.
    QRadialGradient licht(QPointF(tischGroesse.width() * 0.5, tischGroesse.height() * 0.42),
                          tischGroesse.height() * 0.75);
    licht.setColorAt(0.0, QColor(255, 255, 210, 26));
    licht.setColorAt(0.55, QColor(0, 0, 0, 0));
    licht.setColorAt(1.0, QColor(0, 0, 0, 70));
    p.fillRect(QRectF(QPointF(0, 0), tischGroesse), licht);
}

void flaeche(QPainter& p, const QRectF& r, const QColor& hell, const QColor& dunkel)
{
    QLinearGradient g(r.topLeft(), r.bottomRight());
    g.setColorAt(0.0, hell);
    g.setColorAt(1.0, dunkel);
    p.fillRect(r, g);
    // A faint sheen along the top edge, like lacquer.
    QLinearGradient glanz(r.topLeft(), QPointF(r.left(), r.top() + r.height() * 0.45));
    glanz.setColorAt(0.0, QColor(255, 255, 255, 40));
    glanz.setColorAt(1.0, QColor(255, 255, 255, 0));
    // The sheen ends where its gradient reaches alpha 0, so it leaves no visible edge across the
    // field.
    p.fillRect(QRectF(r.left(), r.top(), r.width(), r.height() * 0.45), glanz);
}

void beschriften(QPainter& p, const QRectF& r, const QString& text, const QFont& f, const QColor& farbe,
                 double schatten = 0.8)
{
    p.setFont(f);
    // The shadow goes under the text, mostly downwards; a value of 0 leaves it out.
    if (schatten > 0) {
        p.setPen(QColor(0, 0, 0, 120));
        p.drawText(r.translated(schatten * 0.6, schatten), Qt::AlignCenter, text);
    }
    p.setPen(farbe);
    p.drawText(r, Qt::AlignCenter, text);
}

void raute(QPainter& p, const QRectF& r, const QColor& hell, const QColor& dunkel)
{
    const QPointF m = r.center();
    // Half the width and height of the diamond, which thus spans 66 by 60 percent of the cell.
    const double hb = r.width() * 0.33;
    const double hh = r.height() * 0.30;
    QPainterPath pfad;
    pfad.moveTo(m.x(), m.y() - hh);
    pfad.lineTo(m.x() + hb, m.y());
    pfad.lineTo(m.x(), m.y() + hh);
    pfad.lineTo(m.x() - hb, m.y());
    pfad.closeSubpath();
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 90));
    p.drawPath(pfad.translated(0.8, 1.4));
    QLinearGradient g(QPointF(m.x() - hb, m.y() - hh), QPointF(m.x() + hb, m.y() + hh));
    g.setColorAt(0.0, hell);
    g.setColorAt(1.0, dunkel);
    p.setBrush(g);
    p.setPen(QPen(linienFarbe, 1.0, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    p.drawPath(pfad);
    p.restore();
}

// Lines are whole pixels: a filled 1-pixel rectangle stays sharp at both scales.
void umrandung(QPainter& p, const Zelle& z)
{
    // The right and bottom of this QRectF lie one past the last line pixel, hence the - 1 below. A
    // line shared by two cells is painted twice, which changes nothing because linienFarbe is
    // opaque.
    const QRectF r = z.mitLinien();
    p.fillRect(QRectF(r.left(), r.top(), r.width(), 1), linienFarbe);
    p.fillRect(QRectF(r.left(), r.bottom() - 1, r.width(), 1), linienFarbe);
    p.fillRect(QRectF(r.left(), r.top(), 1, r.height()), linienFarbe);
    p.fillRect(QRectF(r.right() - 1, r.top(), 1, r.height()), linienFarbe);
}

void serienfeld(QPainter& p, const cyl::Rechteck& k)
{
    // The half pixel centres the 1-pixel pen on the pixel row just outside the button, the same
    // place the cell lines take, so the frame stays sharp.
    const QRectF r(k.left - bildLinks - 0.5, k.top - bildOben - 0.5, k.width + 1, k.height + 1);
    p.save();
    p.setBrush(QColor(0, 30, 10, 80));
    p.setPen(QPen(linienFarbe, 1.0));
    p.drawRoundedRect(r, 4, 4);
    p.setPen(QPen(QColor(255, 255, 255, 60), 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(r.adjusted(2, 2, -2, -2), 2.5, 2.5);
    p.restore();
}

void zeichneTisch(QPainter& p)
{
    filz(p);
    const std::vector<Zelle> zellen = zellenAusKatalog();

    const QFont zahlSchrift = schrift(slabFamilie(), 17);
    const QFont nullSchrift = schrift(slabFamilie(), 21);
    const QFont chanceSchrift = schrift(slabFamilie(), 13);
    const QFont dutzendSchrift = schrift(slabFamilie(), 12);

    // Only the numbers get a coloured ground; fields 37 to 48 keep the bare felt.
    for (const Zelle& z : zellen) {
        const QRectF innen = z.innen();
        if (z.feld == 0) {
            flaeche(p, innen, nullHell, nullDunkel);
        } else if (z.feld <= 36) {
            if (cyl::istRot(z.feld))
                flaeche(p, innen, rotHell, rotDunkel);
            else
                flaeche(p, innen, schwarzHell, schwarzDunkel);
        }
    }
    for (const Zelle& z : zellen)
        umrandung(p, z);

    static const std::map<int, QString> chancen{
        {39, QStringLiteral("PAIR")}, {40, QStringLiteral("IMPAIR")}, {41, QStringLiteral("PASSE")}, {42, QStringLiteral("MANQUE")}};
    // Fields 43 to 45 match no branch and stay without lettering. The index z.feld - 46 stays
    // within 0 to 2, because zellenAusKatalog delivers no field above 48.
    for (const Zelle& z : zellen) {
        const QRectF innen = z.innen();
        if (z.feld == 0) {
            beschriften(p, innen, QStringLiteral("0"), nullSchrift, linienFarbe, 1.0);
        } else if (z.feld <= 36) {
            beschriften(p, innen.translated(0, -0.5), QString::number(z.feld), zahlSchrift, linienFarbe);
        } else if (z.feld == 37) {
            raute(p, innen, rotHell, rotDunkel);
        } else if (z.feld == 38) {
            raute(p, innen, schwarzHell, schwarzDunkel);
        } else if (z.feld <= 42) {
            beschriften(p, innen, chancen.at(z.feld), chanceSchrift, linienFarbe);
        } else if (z.feld >= 46) {
            static const char* const dutzend[] = {"12P", "12M", "12D"};
            beschriften(p, innen, QString::fromLatin1(dutzend[z.feld - 46]), dutzendSchrift, linienFarbe);
        }
    }

    // These buttons are not part of the grid, so their rectangles are used as they are, without
    // snapping.
    for (const cyl::Knopf& k : cyl::knoepfe())
        if (k.feld >= cyl::FeldSerie023)
            serienfeld(p, k.rect);
}

} // namespace

void tischZeichnen(const QString& bilderVerzeichnis)
{
    beideGroessen(bilderVerzeichnis, QStringLiteral("Image1"), tischGroesse, zeichneTisch);
}

} // namespace werk
