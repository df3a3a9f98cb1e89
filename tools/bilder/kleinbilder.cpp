/*
 * Draws the small pictures: chips, a table decoration, the info button, a check mark, a cross and
 * the icons. Each drawing is a function or lambda that paints in logical picture coordinates, and
 * kleinbilderZeichnen passes it to beideGroessen, which runs it once per scale and writes two PNG
 * files. The drawings share no state, so their order is free. Larger motifs build on smaller ones:
 * a stack ends in chipVonOben, and the icons are a cropped view of radMalen. Because some drawings
 * contain text, schriftenLaden must have run first.
 */
#include "kleinbilder.h"

#include "kessel.h"
#include "kessel_geometrie.h"
#include "zeichnen.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <numbers>

namespace werk {

namespace {

// Angles are in degrees, clockwise from the top, because y grows downwards. With m = (0, 0) and r
// = 10, 0 degrees gives (0, -10) and 90 degrees gives (10, 0).
QPointF polar(const QPointF& m, double r, double grad)
{
    const double a = grad * std::numbers::pi / 180.0;
    return {m.x() + r * std::sin(a), m.y() - r * std::cos(a)};
}

// A chip seen from above: coloured body, six white edge inserts, a dashed
// inner ring and a plain inlay in the middle.
void chipVonOben(QPainter& p, const QPointF& m, double r, const QColor& koerper, const QColor& einlage)
{
    // Pen and brush are restored at the end, because chipStapel and dekoration go on drawing with
    // the same painter.
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 70));
    p.drawEllipse(m + QPointF(0.3, 0.5), r, r);

    QRadialGradient koerperVerlauf(m + QPointF(-r * 0.35, -r * 0.4), r * 1.4);
    koerperVerlauf.setColorAt(0.0, koerper.lighter(135));
    koerperVerlauf.setColorAt(1.0, koerper.darker(135));
    // The pen straddles the ellipse: radius 0.96 r plus half the pen width of 0.08 r ends exactly
    // at r, so the outline stays inside the requested radius.
    p.setPen(QPen(koerper.darker(200), r * 0.08));
    p.setBrush(koerperVerlauf);
    p.drawEllipse(m, r - r * 0.04, r - r * 0.04);

    // Edge inserts: six white blocks on the rim.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 248, 240));
    for (int i = 0; i < 6; ++i) {
        const double w = 60.0 * i;
        QPainterPath block;
        // Radii are fractions of r, while breite is half the angle in degrees. A block covers 26
        // of every 60 degrees on its inner side and a little less outside. Its inner radius of
        // 0.66 r clears the inlay, whose outline ends at 0.58 r.
        const double aussen = r * 0.93, innen = r * 0.66, breite = 13.0;
        block.moveTo(polar(m, innen, w - breite));
        block.lineTo(polar(m, aussen, w - breite * 0.9));
        block.lineTo(polar(m, aussen, w + breite * 0.9));
        block.lineTo(polar(m, innen, w + breite));
        block.closeSubpath();
        p.drawPath(block);
    }

    // Inlay.
    QRadialGradient inlay(m + QPointF(-r * 0.2, -r * 0.25), r * 0.7);
    inlay.setColorAt(0.0, einlage.lighter(115));
    inlay.setColorAt(1.0, einlage.darker(112));
    p.setPen(QPen(koerper.darker(160), r * 0.06));
    p.setBrush(inlay);
    p.drawEllipse(m, r * 0.55, r * 0.55);
    p.setBrush(Qt::NoBrush);
    // Qt measures dashes in pen widths, so a pen that grows with r keeps the same dash pattern on
    // a chip of any size.
    p.setPen(QPen(QColor(255, 255, 255, 200), r * 0.05, Qt::DashLine));
    p.drawEllipse(m, r * 0.45, r * 0.45);
    p.restore();
}

void chipBild(QPainter& p, const QColor& koerper, const QColor& einlage)
{
    // In the 21-unit picture the centre is 10.5, so a radius of 10.2 leaves a margin of 0.3 around
    // the chip.
    chipVonOben(p, QPointF(10.5, 10.5), 10.2, koerper, einlage);
}

// A stack of chips seen at a slant: each chip an ellipse over a thin band.
void chipStapel(QPainter& p, const QPointF& fuss, double breite, int anzahl, const QColor& farbe)
{
    // All proportions follow from breite: 40 gives a face 14.4 high and an edge 4.6 thick. The
    // point fuss is the centre of the bottom ellipse, and the stack grows upwards from it.
    const double hoehe = breite * 0.36;  // ellipse height of a chip face
    const double dicke = breite * 0.115; // one chip's edge
    p.save();
    // Shadow on the table.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 70));
    p.drawEllipse(QRectF(fuss.x() - breite / 2 + 2, fuss.y() - hoehe / 2 + 1.5, breite, hoehe));
    for (int i = 0; i < anzahl; ++i) {
        const double y = fuss.y() - i * dicke;
        const QRectF oben(fuss.x() - breite / 2, y - dicke - hoehe / 2, breite, hoehe);
        const QRectF unten = oben.translated(0, dicke);
        // The band lies between the front halves of two ellipses. The first arc runs along the
        // lower one from left to right, the second comes back along the upper one. The oben of one
        // chip is the unten of the next, so the bands join without a gap.
        QPainterPath rand;
        rand.moveTo(unten.left(), unten.center().y());
        rand.arcTo(unten, 180, 180);
        rand.lineTo(oben.right(), oben.center().y());
        rand.arcTo(oben, 0, -180);
        rand.closeSubpath();
        QLinearGradient seite(QPointF(oben.left(), 0), QPointF(oben.right(), 0));
        seite.setColorAt(0.0, farbe.darker(150));
        seite.setColorAt(0.35, farbe.lighter(120));
        seite.setColorAt(1.0, farbe.darker(170));
        p.setPen(QPen(farbe.darker(230), 0.5));
        p.setBrush(seite);
        p.drawPath(rand);
        // White inserts on the visible edge.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(245, 242, 232, 230));
        for (int k = 0; k < 4; ++k) {
            // The inserts sit at equal angles on the front half of the ellipse, so they crowd and
            // narrow towards the sides as on a round edge. For breite 40 the centres lie about
            // 1.5, 12.4, 27.6 and 38.5 from the left, with widths of about 1.4, 3.3, 3.3 and 1.4.
            const double t = (k + 0.5) / 4.0;
            const double x = oben.left() + breite * (0.5 - 0.5 * std::cos(t * std::numbers::pi));
            const double w = breite * 0.09 * std::sin(t * std::numbers::pi);
            const double yRand = oben.center().y() + hoehe / 2 * std::sin(t * std::numbers::pi);
            p.drawRect(QRectF(x - w / 2, yRand + dicke * 0.18, w, dicke * 0.64));
        }
    }
    // The top face.
    const double y = fuss.y() - anzahl * dicke;
    const QRectF flaeche(fuss.x() - breite / 2, y - hoehe / 2, breite, hoehe);
    p.save();
    // Moving the origin to the centre of the face first makes the squash act around that centre.
    // Scaling y by 0.36 then turns the round chip into the ellipse that closes the topmost band.
    // The inner save and restore confine this transform to the face.
    p.translate(flaeche.center());
    p.scale(1.0, hoehe / breite);
    chipVonOben(p, QPointF(0, 0), breite / 2, farbe, QColor(240, 236, 222));
    p.restore();
    p.restore();
}

void plakette(QPainter& p, const QRectF& r)
{
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 80));
    p.drawRoundedRect(r.translated(2, 2.5), 6, 6);
    // Mother-of-pearl body.
    QLinearGradient perlmutt(r.topLeft(), r.bottomRight());
    perlmutt.setColorAt(0.0, QColor(250, 246, 236));
    perlmutt.setColorAt(0.3, QColor(226, 236, 246));
    perlmutt.setColorAt(0.55, QColor(246, 232, 240));
    perlmutt.setColorAt(0.8, QColor(228, 242, 232));
    perlmutt.setColorAt(1.0, QColor(214, 214, 226));
    p.setPen(QPen(QColor(150, 116, 40), 1.2));
    p.setBrush(perlmutt);
    p.drawRoundedRect(r, 6, 6);
    // Gold inner frame and a band across.
    const QRectF innen = r.adjusted(4, 4, -4, -4);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(196, 154, 60), 1.4));
    p.drawRoundedRect(innen, 3.5, 3.5);
    QLinearGradient band(QPointF(0, innen.top()), QPointF(0, innen.bottom()));
    band.setColorAt(0.0, QColor(150, 20, 30));
    band.setColorAt(1.0, QColor(100, 8, 18));
    const QRectF bandRect(innen.left() + 1, innen.center().y() + 5, innen.width() - 2, 11);
    p.fillRect(bandRect, band);
    p.setPen(QColor(70, 50, 20));
    p.setFont(schrift(slabFamilie(), 19));
    // This box ends at innen.center().y() + 5, exactly where the red band begins. If one of the
    // two moves, the other has to follow, or the number is no longer centred in the free space.
    p.drawText(QRectF(innen.left(), innen.top() + 1, innen.width(), innen.height() / 2 + 4),
               Qt::AlignCenter, QStringLiteral("1000"));
    p.setPen(QColor(248, 226, 160));
    QFont klein = schrift(slabFamilie(), 8);
    klein.setLetterSpacing(QFont::AbsoluteSpacing, 1.2);
    p.setFont(klein);
    p.drawText(bandRect, Qt::AlignCenter, QStringLiteral("CYLINDOR"));
    // Glare.
    QLinearGradient glanz(r.topLeft(), QPointF(r.left(), r.center().y()));
    glanz.setColorAt(0.0, QColor(255, 255, 255, 120));
    glanz.setColorAt(1.0, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glanz);
    // The glare stops at half height, where its gradient has reached alpha 0, so no lower edge
    // shows.
    p.drawRoundedRect(r.adjusted(1, 1, -1, -r.height() / 2), 5, 5);
    p.restore();
}

// Positions are tuned to the 278 x 72 picture. The tallest stack, nine chips on y = 64, reaches
// from about 15.4 to 71.2, so a taller or lower one soon leaves the picture.
void dekoration(QPainter& p)
{
    chipStapel(p, QPointF(30, 62), 40, 6, QColor(180, 20, 30));
    chipStapel(p, QPointF(72, 64), 40, 9, QColor(30, 30, 34));
    chipStapel(p, QPointF(112, 60), 40, 4, QColor(20, 120, 60));
    chipVonOben(p, QPointF(147, 53), 15, QColor(30, 80, 170), QColor(236, 232, 220));
    plakette(p, QRectF(168, 8, 104, 58));
}

void infoKnopf(QPainter& p)
{
    const QPointF m(17.5, 17.5);
    // This drawing changes the painter without saving it, which works because rendern creates a
    // new painter for each picture.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 80));
    p.drawEllipse(m + QPointF(0.5, 0.8), 16.6, 16.6);
    QLinearGradient rand(QPointF(0, 1), QPointF(0, 34));
    rand.setColorAt(0.0, QColor(170, 236, 170));
    rand.setColorAt(1.0, QColor(10, 70, 20));
    p.setBrush(rand);
    p.drawEllipse(m, 16.6, 16.6);
    QRadialGradient kuppe(m + QPointF(-4, -5), 17);
    kuppe.setColorAt(0.0, QColor(120, 226, 110));
    kuppe.setColorAt(0.6, QColor(36, 160, 50));
    kuppe.setColorAt(1.0, QColor(14, 96, 28));
    p.setBrush(kuppe);
    // The dome is 2.4 smaller in radius than the disc below, which leaves a ring of the
    // light-to-dark gradient visible as a bevel.
    p.drawEllipse(m, 14.2, 14.2);
    QLinearGradient glanz(QPointF(0, 4), QPointF(0, 18));
    glanz.setColorAt(0.0, QColor(255, 255, 255, 150));
    glanz.setColorAt(1.0, QColor(255, 255, 255, 0));
    p.setBrush(glanz);
    p.drawEllipse(QRectF(8.5, 4.3, 18, 11));

    // The letter i of the slab face, centred on its outline rather than its
    // advance, with a light edge so red reads on green.
    QPainterPath buchstabe;
    QFont f = schrift(slabFamilie(), 24);
    buchstabe.addText(0, 0, f, QStringLiteral("i"));
    const QRectF umriss = buchstabe.boundingRect();
    buchstabe.translate(m - umriss.center() + QPointF(0, 0.3));
    p.setBrush(QColor(40, 0, 0, 110));
    p.drawPath(buchstabe.translated(0.6, 0.9));
    p.setPen(QPen(QColor(255, 236, 220, 200), 0.9));
    p.setBrush(QColor(222, 24, 28));
    p.drawPath(buchstabe);
}

void haken(QPainter& p)
{
    QPainterPath pfad;
    pfad.moveTo(4.5, 17.5);
    pfad.lineTo(12.5, 25.5);
    pfad.lineTo(27.5, 6.5);
    // Turning the line into a filled shape allows a gradient inside and a separate thin outline
    // around it, which a plain thick pen could not give.
    QPainterPathStroker s;
    s.setWidth(6.0);
    s.setCapStyle(Qt::RoundCap);
    s.setJoinStyle(Qt::RoundJoin);
    // The stroke of a bent line overlaps itself at the bend; one outline only.
    const QPainterPath form = s.createStroke(pfad).simplified();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 40, 70));
    p.drawPath(form.translated(0.6, 1.0));
    QLinearGradient blau(QPointF(0, 4), QPointF(0, 28));
    blau.setColorAt(0.0, QColor(90, 160, 255));
    blau.setColorAt(1.0, QColor(10, 50, 170));
    p.setPen(QPen(QColor(8, 30, 110), 0.8));
    p.setBrush(blau);
    p.drawPath(form);
}

void kreuz(QPainter& p)
{
    const QPointF m(16, 16);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 70));
    p.drawEllipse(m + QPointF(0.5, 0.8), 14.6, 14.6);
    QRadialGradient rot(m + QPointF(-4, -5), 17);
    rot.setColorAt(0.0, QColor(255, 110, 100));
    rot.setColorAt(0.6, QColor(214, 28, 28));
    rot.setColorAt(1.0, QColor(140, 8, 10));
    p.setPen(QPen(QColor(110, 0, 0), 0.9));
    p.setBrush(rot);
    p.drawEllipse(m, 14.4, 14.4);
    p.setPen(QPen(QColor(255, 255, 255), 4.0, Qt::SolidLine, Qt::RoundCap));
    // The arms end about 7.8 from the centre, and the round caps add 2, so the cross stays well
    // inside the disc of radius 14.4.
    p.drawLine(QPointF(10.5, 10.5), QPointF(21.5, 21.5));
    p.drawLine(QPointF(21.5, 10.5), QPointF(10.5, 21.5));
}

// The wheel seen up close: the number ring and the turret fill the icon, the
// rim just shows at its edge.
void symbol(QPainter& p, int groesse)
{
    namespace g = cyl::kessel;
    // Small icons come closer still, so the red and black ring carries them.
    const double sichtbar = groesse <= 32 ? g::zahlenAussen + 3.0 : g::bahnInnen + 6.0;
    // A circle of radius sichtbar, in wheel units, has to fill the icon, so its diameter is mapped
    // to groesse.
    const double s = groesse / (2.0 * sichtbar);
    p.save();
    p.scale(s, s);
    // Applied after the scale, this shift is in wheel units. It puts the left and top edge of the
    // visible circle at 0 and the wheel centre at groesse / 2.
    p.translate(sichtbar - g::mitte, sichtbar - g::mitte);
    QPainterPath kreis;
    kreis.addEllipse(QPointF(g::mitte, g::mitte), sichtbar, sichtbar);
    // The clip cuts off the wheel outside the circle and leaves the icon's corners transparent.
    p.setClipPath(kreis);
    radMalen(p, 7, true, groesse >= 48);
    p.setClipping(false);
    p.setBrush(Qt::NoBrush);
    // Dividing by s cancels the scale, so the ring is 2 icon units wide at each size. Its radius
    // is 1 unit smaller than the circle, so its outer edge meets the circle exactly.
    p.setPen(QPen(QColor(40, 20, 8), 2.0 / s));
    p.drawEllipse(QPointF(g::mitte, g::mitte), sichtbar - 1.0 / s, sichtbar - 1.0 / s);
    p.restore();
}

} // namespace

void kleinbilderZeichnen(const QString& v)
{
    beideGroessen(v, QStringLiteral("chip_gruen"), QSize(21, 21),
                  [](QPainter& p) { chipBild(p, QColor(20, 150, 60), QColor(236, 244, 232)); });
    beideGroessen(v, QStringLiteral("chip_gelb"), QSize(21, 21),
                  [](QPainter& p) { chipBild(p, QColor(246, 200, 24), QColor(255, 250, 226)); });
    beideGroessen(v, QStringLiteral("Image2"), QSize(278, 72), dekoration);
    beideGroessen(v, QStringLiteral("Image3"), QSize(35, 35), infoKnopf);
    beideGroessen(v, QStringLiteral("ok"), QSize(32, 32), haken);
    beideGroessen(v, QStringLiteral("abbrechen"), QSize(32, 32), kreuz);
    // The choice of view depends on the logical size, not on the pixels written: icon-32@2x has 64
    // pixels but shows the close view without numbers, while icon-64 shows the wider one with
    // them.
    for (int groesse : {16, 32, 48, 64, 128, 256})
        beideGroessen(v, QStringLiteral("icon-%1").arg(groesse), QSize(groesse, groesse),
                      [groesse](QPainter& p) { symbol(p, groesse); });
}

} // namespace werk
