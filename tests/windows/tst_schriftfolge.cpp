// The embedded fonts load on a thread of their own while the table is being made. Every text
// of every window must still come out in the family it names, however late that loading ends:
// no window may lay out a text before it has waited for the fonts. Here they load as late as
// they can: only once the main thread first waits for them. A text laid out before would keep
// the font fontconfig put in its place.
#include "tischfixture.h"

#include "stil.h"

#include <QFontInfo>

class TestSchriftfolge : public QObject {
    Q_OBJECT
private slots:
    void jederTextInSeinerSchrift();
};

void TestSchriftfolge::jederTextInSeinerSchrift()
{
    meldungen::stilleOffscreenHinweise();
    Q_INIT_RESOURCE(assets);
    stil::schriftenSpaetLaden();
    stil::alsGrundschrift();
    TestZeit zeit;
    cyl::Spiel spiel(std::make_unique<Skript>());
    Programm programm(spiel, zeit, stilleAusgabe);
    const QList<QWidget*> fenster{programm.Form1, programm.Form2, programm.Form3.get(), programm.Form4.get(),
                                  programm.hinweis.get()};
    int geprueft = 0;
    for (QWidget* f : fenster) {
        QList<QWidget*> alle = f->findChildren<QWidget*>();
        alle.prepend(f);
        for (const QWidget* w : alle) {
            const QString familie = w->font().family();
            if (familie != stil::eras(10).family() && familie != stil::rockwell(10).family())
                continue;
            ++geprueft;
            QVERIFY2(QFontInfo(w->font()).family() == familie,
                     qPrintable(w->objectName() + QLatin1String(" in ") + f->objectName() + QLatin1String(": ")
                                + QFontInfo(w->font()).family()));
        }
    }
    QVERIFY(geprueft > 0);
}

QTEST_MAIN(TestSchriftfolge)
#include "tst_schriftfolge.moc"
