// The game's colours on any desktop theme. A light, a dark and a high-contrast palette are
// forced on the application before the windows are made; on each, every text of every
// window is measured on screen against the ground it stands on, and must keep 4.5 : 1.
// A window that took the desktop's colours where it names a system colour, while its text
// colours stay fixed, fails here (blue text on a dark grey ground).

#include "stil.h"
#include "tischfixture.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>

#include <map>

namespace {

QPalette dunkel()
{
    const QColor grund(36, 36, 36), feld(30, 30, 30), text(238, 238, 238);
    QPalette p(text, QColor(48, 48, 48), QColor(70, 70, 70), QColor(20, 20, 20), QColor(40, 40, 40), text,
               Qt::white, feld, grund);
    p.setColor(QPalette::Highlight, QColor(53, 132, 228));
    p.setColor(QPalette::ToolTipBase, grund);
    p.setColor(QPalette::ToolTipText, text);
    return p;
}

QPalette kontrastreich()
{
    QPalette p(Qt::white, Qt::black, Qt::white, Qt::white, Qt::white, Qt::white, Qt::white, Qt::black, Qt::black);
    p.setColor(QPalette::Highlight, Qt::yellow);
    p.setColor(QPalette::HighlightedText, Qt::black);
    p.setColor(QPalette::ButtonText, Qt::yellow);
    return p;
}

// Where a control shows its text: buttons without their bevel, check and radio buttons
// without their box, the amount without its arrows, the rest without a frame.
QRect textflaeche(QWidget* w)
{
    if (auto* b = qobject_cast<QCheckBox*>(w)) {
        QStyleOptionButton opt;
        opt.initFrom(b);
        return b->style()->subElementRect(QStyle::SE_CheckBoxContents, &opt, b);
    }
    if (auto* b = qobject_cast<QRadioButton*>(w)) {
        QStyleOptionButton opt;
        opt.initFrom(b);
        return b->style()->subElementRect(QStyle::SE_RadioButtonContents, &opt, b);
    }
    if (auto* s = qobject_cast<QAbstractSpinBox*>(w))
        return s->findChild<QLineEdit*>()->geometry().adjusted(2, 2, -2, -2);
    if (qobject_cast<QPushButton*>(w))
        return w->rect().adjusted(5, 5, -5, -5);
    return w->rect().adjusted(3, 3, -3, -3);
}

// The contrast of a control's text as drawn in its window: the ground is the commonest
// colour of its text area, the text the colour farthest from it.
double gemessen(QWidget* w)
{
    QWidget* fenster = w->window();
    const QRect flaeche = textflaeche(w).translated(w->mapTo(fenster, QPoint()));
    const QImage bild = fenster->grab(flaeche).toImage().convertToFormat(QImage::Format_RGB32);
    std::map<QRgb, int> anzahl;
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x)
            ++anzahl[bild.pixel(x, y)];
    QRgb grund = 0;
    int meist = -1;
    for (const auto& [farbe, n] : anzahl)
        if (n > meist) {
            meist = n;
            grund = farbe;
        }
    double best = 1;
    for (const auto& [farbe, n] : anzahl)
        best = qMax(best, stil::kontrast(QColor(farbe), QColor(grund)));
    return best;
}

} // namespace

class TestFarben : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { m_vorher = QApplication::palette(); }
    void cleanup() { QApplication::setPalette(m_vorher); }
    void textLesbar_data();
    void textLesbar();

private:
    QPalette m_vorher;
};

void TestFarben::textLesbar_data()
{
    QTest::addColumn<QPalette>("palette");
    QTest::newRow("light desktop") << QApplication::style()->standardPalette();
    QTest::newRow("dark desktop") << dunkel();
    QTest::newRow("high-contrast desktop") << kontrastreich();
}

void TestFarben::textLesbar()
{
    QFETCH(QPalette, palette);
    QApplication::setPalette(palette);
    QStringList zuBlass, gemessenListe;
    // With CYLINDOR_FARBEN_BILDER set to a folder, each window is saved there as measured.
    const QString ablage = qEnvironmentVariable("CYLINDOR_FARBEN_BILDER");
    const auto ablegen = [&](QWidget* fenster) {
        if (!ablage.isEmpty())
            fenster->grab().save(
                QStringLiteral("%1/%2-%3.png").arg(ablage, QTest::currentDataTag(), fenster->objectName()));
    };
    const auto pruefe = [&](QWidget* fenster, const QString& objekt) {
        QWidget* w = hand::finde<QWidget>(fenster, objekt);
        QVERIFY2(w->isVisible(), qPrintable(objekt));
        const double k = gemessen(w);
        const QString zeile = fenster->objectName() + '/' + objekt + QStringLiteral(" %1").arg(k, 0, 'f', 2);
        gemessenListe << zeile;
        if (k < 4.5)
            zuBlass << zeile;
    };

    {
        Tisch t;
        // The capital dialog at start, with a refused point said under the amount.
        t.tippe(QStringLiteral("250."));
        for (const char* o : {"Anzeige", "Label1", "SpinEdit1", "Abweisung"})
            pruefe(t.form2(), QString::fromLatin1(o));
        for (std::size_t i = 0; i < Chipwerte.size(); ++i)
            pruefe(t.form2(), QStringLiteral("RadioItem%1").arg(i));
        ablegen(t.form2());
        t.enter();
        t.setzeFeld(37, 10);
        for (const char* o : {"ListBox1", "Edit1", "Label2", "Memo1", "Memo2", "Memo3", "Absage", "Button1", "Button2",
                              "LEDDisplay1", "DigitalClock1"})
            pruefe(t.form1(), o);
        t.skript->danach(5);
        t.spielen();
        QTRY_COMPARE(t.label1(), QStringLiteral("Rien ne va plus!"));
        pruefe(t.form1(), "Label1");
        ablegen(t.form1());
        t.laufeAus();

        t.oeffne(17);
        t.setze(QStringLiteral("5000"));
        QVERIFY(t.hinweis()->isVisible());
        pruefe(t.hinweis(), "Memo1");
        ablegen(t.hinweis());
        t.hinweisOk();
        t.escape();

        t.klicke(t.tisch(QStringLiteral("Image3")));
        QVERIFY(t.form3()->isVisible());
        pruefe(t.form3(), "Memo1");
        pruefe(t.form3(), "Memo2");
        ablegen(t.form3());
        t.form3()->close();
    }

    Tisch ohneKapital;
    ohneKapital.kapital(0);
    ohneKapital.oeffne(17);
    pruefe(ohneKapital.form4(), "Memo1");
    ablegen(ohneKapital.form4());

    qInfo("%s", qPrintable(gemessenListe.join(QStringLiteral(", "))));
    QVERIFY2(zuBlass.isEmpty(), qPrintable(zuBlass.join(QStringLiteral(", "))));
}

QTEST_MAIN(TestFarben)
#include "tst_farben.moc"
