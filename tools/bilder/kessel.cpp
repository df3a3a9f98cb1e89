/*
 * Paints a roulette wheel with QPainter in layers, back to front, and saves it as one picture per
 * wheel position. The fixed bowl comes first, then the turning disc with pockets, cone and turret,
 * then a sheen, then the ball if asked for, so each layer covers what lies beneath it. The frame
 * number reaches only the disc and the ball; bowl and light stay still from picture to picture.
 * All layers share one centre point and the radii from kessel_geometrie.h, and angles run
 * clockwise from twelve o'clock.
 */
#include "kessel.h"

#include "katalog.h"
#include "kessel_geometrie.h"
#include "zeichnen.h"

#include <QConicalGradient>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>

namespace werk {

namespace g = cyl::kessel;

namespace {

// Gradients, circles and sectors are built round this point, while pt() relies on the geometry
// header's own centre. The two must agree, or lines and balls would sit off the circles.
const QPointF mitte(g::mitte, g::mitte);

// A point between the circles lies inside one ellipse, a point in the hole inside two, so the
// odd-even rule fills the band and leaves the hole empty.
QPainterPath ring(double aussen, double innen)
{
    QPainterPath pfad;
    pfad.addEllipse(mitte, aussen, aussen);
    pfad.addEllipse(mitte, innen, innen);
    pfad.setFillRule(Qt::OddEvenFill);
    return pfad;
}

// A sector of the ring between two angles, clockwise from twelve o'clock.
QPainterPath sektor(double aussen, double innen, double von, double bis)
{
    // QPainterPath counts degrees counter-clockwise from three o'clock.
    const double start = 90.0 - von;
    // Negative means clockwise to Qt. For von 0 and bis 90, start is 90 and spanne is -90, which
    // runs from twelve to three o'clock.
    const double spanne = -(bis - von);
    QPainterPath pfad;
    pfad.arcMoveTo(QRectF(mitte.x() - aussen, mitte.y() - aussen, 2 * aussen, 2 * aussen), start);
    pfad.arcTo(QRectF(mitte.x() - aussen, mitte.y() - aussen, 2 * aussen, 2 * aussen), start, spanne);
    // The inner arc runs backwards, from where the outer one ended to its start. arcTo joins the
    // two with a straight line, which is one side of the sector; closing the path adds the other.
    pfad.arcTo(QRectF(mitte.x() - innen, mitte.y() - innen, 2 * innen, 2 * innen), start + spanne, -spanne);
    pfad.closeSubpath();
    return pfad;
}

// Callers use the same angle here, in sektor() and in QPainter::rotate, so the geometry header has
// to count degrees clockwise from twelve as well.
QPointF pt(double radius, double winkel)
{
    const g::Punkt q = g::punkt(radius, winkel);
    return {q.x, q.y};
}

QColor fachFarbe(int zahl)
{
    // Zero is settled before istRot is asked; whatever is neither zero nor red comes out black.
    if (zahl == 0)
        return QColor(0, 138, 62);
    return cyl::istRot(zahl) ? QColor(196, 22, 28) : QColor(26, 26, 28);
}

// Wood grain: thin arcs of slightly varying tone, the same on every frame.
void maserung(QPainter& p, double aussen, double innen, const QColor& ton, std::uint32_t saat, int anzahl)
{
    // Each arc takes five numbers from the generator in a fixed order: radius, start, length,
    // opacity, pen width. An extra or swapped draw changes every arc after it, and so the whole
    // grain for that seed.
    Rauschen r(saat);
    p.save();
    // Arcs near an edge would spill over it by half their pen width. The clip cuts them off, and
    // restore() lifts it again along with the pen and brush set here.
    p.setClipPath(ring(aussen, innen), Qt::IntersectClip);
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < anzahl; ++i) {
        const double rad = innen + (aussen - innen) * r.naechstes();
        const double start = 360.0 * r.naechstes();
        const double laenge = 20.0 + 160.0 * r.naechstes();
        QColor c = ton;
        c.setAlpha(25 + int(60 * r.naechstes()));
        p.setPen(QPen(c, 0.35 + 0.6 * r.naechstes()));
        // drawArc counts in sixteenths of a degree, so a length of 90 degrees is passed as 1440.
        p.drawArc(QRectF(mitte.x() - rad, mitte.y() - rad, 2 * rad, 2 * rad), int(start * 16),
                  int(laenge * 16));
    }
    p.restore();
}

void schuessel(QPainter& p, bool fein)
{
    // Outer wooden rim.
    QRadialGradient holz(mitte, g::randAussen);
    // Stops are fractions of the gradient's radius, here the outer rim. Dividing a radius by it
    // places a colour exactly on that circle.
    holz.setColorAt(g::randInnen / g::randAussen, QColor(122, 64, 28));
    holz.setColorAt((g::randInnen + 3) / g::randAussen, QColor(168, 98, 48));
    holz.setColorAt(0.975, QColor(118, 60, 26));
    holz.setColorAt(1.0, QColor(58, 28, 12));
    p.setPen(Qt::NoPen);
    p.setBrush(holz);
    p.drawPath(ring(g::randAussen, g::randInnen));
    if (fein)
        maserung(p, g::randAussen - 1, g::randInnen + 1, QColor(70, 32, 10), 11u, 90);

    // The ball track slopes down towards the wheel: lighter up at the rim.
    QRadialGradient bahn(mitte, g::randInnen);
    bahn.setColorAt(g::bahnInnen / g::randInnen, QColor(34, 22, 16));
    bahn.setColorAt(0.93, QColor(66, 42, 28));
    bahn.setColorAt(1.0, QColor(96, 62, 40));
    p.setBrush(bahn);
    p.drawPath(ring(g::randInnen, g::bahnInnen));
    // Brass bead between rim and track.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(214, 170, 80), 1.2));
    // The brush must be off here, or the circle would be filled and cover the track.
    p.drawEllipse(mitte, g::randInnen, g::randInnen);
    p.setPen(QPen(QColor(20, 10, 5, 200), 1.0));
    // Half of the 1.0 pen lies outside its circle, so drawing 0.5 further in keeps the line within
    // the rim.
    p.drawEllipse(mitte, g::randAussen - 0.5, g::randAussen - 0.5);

    // Eight deflectors on the track, alternately along and across it.
    const double r = (g::randInnen + g::bahnInnen) / 2.0;
    for (int i = 0; i < 8; ++i) {
        // Gives 22.5, 67.5 and so on up to 337.5. No frame number enters, so the deflectors stand
        // still while the disc turns.
        const double w = 22.5 + 45.0 * i;
        p.save();
        // Move first, then rotate: afterwards the local y axis runs along the radius, which lets
        // the diamond be drawn upright round (0, 0). In the other order the offset itself would be
        // rotated.
        p.translate(pt(r, w));
        p.rotate(w);
        const bool laengs = i % 2 == 0;
        const double a = laengs ? 3.0 : 6.5; // half width across the track
        const double b = laengs ? 6.8 : 3.0; // half length along the radius
        QPainterPath raute;
        raute.moveTo(0, -b);
        raute.lineTo(a, 0);
        raute.lineTo(0, b);
        raute.lineTo(-a, 0);
        raute.closeSubpath();
        QLinearGradient glanz(QPointF(-a, -b), QPointF(a, b));
        glanz.setColorAt(0.0, QColor(255, 236, 170));
        glanz.setColorAt(0.5, QColor(200, 150, 60));
        glanz.setColorAt(1.0, QColor(120, 80, 24));
        p.setPen(QPen(QColor(70, 44, 10), 0.5));
        p.setBrush(glanz);
        p.drawPath(raute);
        p.restore();
    }
}

void drehteller(QPainter& p, int bild, bool fein)
{
    const double drehung = g::fachWinkel(0, bild); // the zero's angle turns the whole wheel
    const double halb = g::fachbreiteGrad / 2.0;

    // Shadow of the track's edge on the number ring.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 160));
    // One pixel larger than the number ring. The sectors painted next cover all but that narrow
    // dark edge, so this has to come before them.
    p.drawEllipse(mitte, g::zahlenAussen + 1.0, g::zahlenAussen + 1.0);

    for (int i = 0; i < g::bildanzahl; ++i) {
        // The index is a place on the wheel, not the number in it; radfolge translates one into
        // the other.
        const int zahl = g::radfolge[static_cast<std::size_t>(i)];
        const double w = g::fachWinkel(i, bild);
        const QColor farbe = fachFarbe(zahl);
        // Number ring.
        QRadialGradient zr(mitte, g::zahlenAussen);
        zr.setColorAt(g::zahlenInnen / g::zahlenAussen, farbe.darker(125));
        zr.setColorAt(0.93, farbe.lighter(112));
        zr.setColorAt(1.0, farbe.darker(110));
        p.setBrush(zr);
        // fachWinkel gives the middle of the pocket, hence half a width to either side.
        p.drawPath(sektor(g::zahlenAussen, g::zahlenInnen, w - halb, w + halb));
        // Pocket floor, deeper and darker towards its middle.
        QRadialGradient fr(mitte, g::zahlenInnen);
        fr.setColorAt(g::faecherInnen / g::zahlenInnen, farbe.darker(150));
        fr.setColorAt(0.85, farbe.darker(118));
        fr.setColorAt(1.0, farbe.darker(170));
        p.setBrush(fr);
        p.drawPath(sektor(g::zahlenInnen, g::faecherInnen, w - halb, w + halb));
    }

    // Gold lines between the numbers, silver frets between the pockets.
    for (int i = 0; i < g::bildanzahl; ++i) {
        // Each pocket draws just the edge half a width before its middle, so each border is drawn
        // once. It needs a loop of its own: the lines straddle the border, and a neighbouring
        // sector filled later would paint over half of them.
        const double w = g::fachWinkel(i, bild) - halb;
        p.setPen(QPen(QColor(222, 186, 96), 0.7));
        p.drawLine(pt(g::zahlenInnen, w), pt(g::zahlenAussen, w));
        p.setPen(QPen(QColor(40, 40, 44), 1.9, Qt::SolidLine, Qt::RoundCap));
        // The wider dark stroke, shifted by 0.35 degrees, goes under the silver one and shows
        // beside it as a shadow.
        p.drawLine(pt(g::faecherInnen + 0.5, w + 0.35), pt(g::zahlenInnen, w + 0.35));
        p.setPen(QPen(QColor(226, 228, 232), 1.1, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(pt(g::faecherInnen + 0.5, w), pt(g::zahlenInnen, w));
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(222, 186, 96), 1.0));
    p.drawEllipse(mitte, g::zahlenInnen, g::zahlenInnen);
    p.setPen(QPen(QColor(120, 90, 40), 0.8));
    p.drawEllipse(mitte, g::zahlenAussen - 0.4, g::zahlenAussen - 0.4);

    if (fein) {
        const QFont f = schrift(slabFamilie(), 9);
        p.setFont(f);
        for (int i = 0; i < g::bildanzahl; ++i) {
            const int zahl = g::radfolge[static_cast<std::size_t>(i)];
            p.save();
            p.translate(mitte);
            p.rotate(g::fachWinkel(i, bild));
            // With the origin at the centre and the pocket turned to the top, the box starts 1.5
            // inside the outer circle and ends 1.5 short of the inner one. The digits stand with
            // their feet towards the centre.
            const QRectF feld(-9, -g::zahlenAussen + 1.5, 18, g::zahlenAussen - g::zahlenInnen - 3);
            p.setPen(QColor(255, 250, 235));
            p.drawText(feld, Qt::AlignCenter, QString::number(zahl));
            p.restore();
        }
    }

    // Wooden cone in the middle, with a lighter inlay where it turns into the turret.
    QRadialGradient konus(mitte, g::faecherInnen);
    konus.setColorAt(g::konusInnen / g::faecherInnen, QColor(104, 56, 24));
    konus.setColorAt(0.62, QColor(178, 112, 56));
    konus.setColorAt(0.96, QColor(136, 78, 34));
    konus.setColorAt(1.0, QColor(80, 40, 16));
    p.setPen(Qt::NoPen);
    p.setBrush(konus);
    p.drawEllipse(mitte, g::faecherInnen, g::faecherInnen);
    if (fein) {
        p.save();
        p.translate(mitte);
        p.rotate(drehung);
        // maserung() draws round the absolute centre, so the origin moves back after the turn. The
        // seed is the same in each frame, and the same grain therefore turns with the cone.
        p.translate(-mitte);
        maserung(p, g::faecherInnen - 1, g::konusInnen, QColor(80, 40, 12), 23u, 70);
        p.restore();
    }
    // Four inlaid stripes show the turn of the cone.
    for (int k = 0; k < 4; ++k) {
        // The 45 degrees put the stripes midway between the turret's arms, which start at drehung
        // itself.
        const double w = drehung + 45.0 + 90.0 * k;
        p.setPen(QPen(QColor(232, 196, 120, 170), 1.4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(pt(g::konusInnen + 3, w), pt(g::faecherInnen - 4, w));
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(226, 228, 232), 1.4));
    p.drawEllipse(mitte, g::faecherInnen, g::faecherInnen);

    // Turret: a chrome base with four arms ending in balls.
    QRadialGradient chrom(mitte + QPointF(-5, -6), g::konusInnen);
    // The highlight's offset is in picture coordinates and not rotated, so the shine stays up to
    // the left while the turret turns.
    chrom.setColorAt(0.0, QColor(250, 250, 252));
    chrom.setColorAt(0.45, QColor(176, 180, 188));
    chrom.setColorAt(1.0, QColor(92, 96, 104));
    p.setPen(QPen(QColor(60, 60, 66), 0.8));
    p.setBrush(chrom);
    p.drawEllipse(mitte, 13.0, 13.0);
    for (int k = 0; k < 4; ++k) {
        const double w = drehung + 90.0 * k;
        p.setPen(QPen(QColor(70, 72, 80), 5.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(pt(6, w), pt(g::konusInnen - 4, w));
        p.setPen(QPen(QColor(206, 210, 218), 3.6, Qt::SolidLine, Qt::RoundCap));
        // A 3.6 stroke over one of 5.2 leaves a dark outline of 0.8 on either side.
        p.drawLine(pt(6, w), pt(g::konusInnen - 4, w));
        p.setPen(QPen(QColor(255, 255, 255, 180), 1.0, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(pt(7, w - 3), pt(g::konusInnen - 5, w - 1.2));
        const QPointF ende = pt(g::konusInnen - 2, w);
        QRadialGradient knauf(ende + QPointF(-1.0, -1.2), 3.4);
        knauf.setColorAt(0.0, QColor(255, 255, 255));
        knauf.setColorAt(1.0, QColor(110, 114, 124));
        p.setPen(QPen(QColor(60, 60, 66), 0.6));
        p.setBrush(knauf);
        p.drawEllipse(ende, 3.2, 3.2);
    }
    QRadialGradient kappe(mitte + QPointF(-2, -2.5), 7.5);
    kappe.setColorAt(0.0, QColor(255, 255, 255));
    kappe.setColorAt(0.6, QColor(190, 194, 202));
    kappe.setColorAt(1.0, QColor(96, 100, 110));
    p.setPen(QPen(QColor(60, 60, 66), 0.7));
    p.setBrush(kappe);
    // Drawn last because the arms begin at radius 6: the cap of 6.5 hides their inner ends.
    p.drawEllipse(mitte, 6.5, 6.5);
}

void licht(QPainter& p)
{
    // One lamp up to the left: a soft sheen over the wheel, shade at the far side.
    QRadialGradient glanz(mitte + QPointF(-40, -48), g::randAussen * 1.35);
    glanz.setColorAt(0.0, QColor(255, 255, 240, 40));
    glanz.setColorAt(0.5, QColor(255, 255, 255, 0));
    // White fades out by 0.5 and black starts from 0.8, both fully transparent in between, so the
    // change of colour is never visible.
    glanz.setColorAt(0.8, QColor(0, 0, 0, 0));
    glanz.setColorAt(1.0, QColor(0, 0, 0, 55));
    p.setPen(Qt::NoPen);
    p.setBrush(glanz);
    p.drawEllipse(mitte, g::randAussen, g::randAussen);
}

void kugelMalen(QPainter& p, int bild)
{
    const g::Punkt m = g::kugelMitte(bild);
    const QPointF c(m.x, m.y);
    const double r = g::kugelGroesse;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 110));
    p.drawEllipse(c + QPointF(0.9, 1.3), r, r);
    // The highlight lies about 0.53 r from the ball's centre, which puts the far edge 1.53 r away.
    // A gradient radius of 1.55 r therefore brings the darkest tone just to the lower right edge.
    QRadialGradient weiss(c + QPointF(-r * 0.35, -r * 0.4), r * 1.55, c + QPointF(-r * 0.35, -r * 0.4));
    weiss.setColorAt(0.0, QColor(255, 255, 255));
    weiss.setColorAt(0.6, QColor(252, 252, 252));
    weiss.setColorAt(0.88, QColor(214, 216, 222));
    weiss.setColorAt(1.0, QColor(160, 162, 170));
    p.setBrush(weiss);
    p.drawEllipse(c, r, r);
}

} // namespace

// Pen, brush and, with fein, the font are left changed on the painter. The ball comes after
// licht() so that the sheen does not tint it.
void radMalen(QPainter& p, int bild, bool kugel, bool fein)
{
    schuessel(p, fein);
    drehteller(p, bild, fein);
    licht(p);
    if (kugel)
        kugelMalen(p, bild);
}

void kesselZeichnen(const QString& kesselVerzeichnis)
{
    for (int bild = 1; bild <= g::bildanzahl; ++bild) {
        // Frames count from 1 and are padded to two digits: 1 gives kessel01, 37 gives kessel37.
        const QString name = QStringLiteral("kessel%1").arg(bild, 2, 10, QLatin1Char('0'));
        beideGroessen(kesselVerzeichnis, name, QSize(g::seite, g::seite),
                      [bild](QPainter& p) { radMalen(p, bild, true, true); });
    }
}

} // namespace werk
