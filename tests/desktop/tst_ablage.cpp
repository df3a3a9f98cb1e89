// Guards that no paste stops the game, on a real X server: with the clipboard or the
// selection held by a program that never answers, Ctrl+V, the middle button and the field's
// menu return at once, the window thread goes on (its timers keep firing), and the amount stays as it was,
// words and all, as it does for an empty text and for a text that comes after the deadline; from a program that answers, the text is pasted within the deadline, a
// leading byte-order mark included, which ends the amount like any character that is not
// 0 to 9.

#include "tischfixture.h"
#include "zwischenablage.h"

#include <QElapsedTimer>
#include <QMenu>
#include <QProcess>
#include <QTimer>

class TestAblage : public QObject {
    Q_OBJECT

private slots:
    void einfuegen_data();
    void einfuegen();
};

void TestAblage::einfuegen_data()
{
    QTest::addColumn<QStringList>("eigner");
    QTest::addColumn<QString>("weg"); // Ctrl+V, the middle button or the field's menu
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("hinweis");
    const QStringList stumm{QStringLiteral("stumm")};
    QTest::newRow("Ctrl+V, an owner that never answers") << stumm << "Ctrl+V"
                                                         << "25"
                                                         << "";
    QTest::newRow("middle button, an owner that never answers") << stumm << "middle"
                                                                << "25"
                                                                << "";
    QTest::newRow("Ctrl+V, an owner that answers") << QStringList{"antwortet", "42"} << "Ctrl+V"
                                                   << "42"
                                                   << "";
    QTest::newRow("middle button, an owner that answers") << QStringList{"antwortet", "42"} << "middle"
                                                          << "2542"
                                                          << "";
    QTest::newRow("menu, an owner that never answers") << stumm << "menu"
                                                       << "25"
                                                       << "";
    QTest::newRow("menu, an owner that answers") << QStringList{"antwortet", "42"} << "menu"
                                                 << "42"
                                                 << "";
    QTest::newRow("Ctrl+V, an owner that answers after the deadline")
        << QStringList{"spaet", QString::number(Zwischenablage::Frist + 1500), "42"} << "Ctrl+V"
        << "25"
        << "";
    QTest::newRow("Ctrl+V, an owner that answers with nothing") << QStringList{"antwortet", ""} << "Ctrl+V"
                                                                << "25"
                                                                << "";
    QTest::newRow("Ctrl+V, a byte-order mark before 8")
        << QStringList{"antwortet", QString(QChar(0xFEFF)) + QLatin1Char('8')} << "Ctrl+V"
        << "0"
        << "Nur Ziffern";
}

void TestAblage::einfuegen()
{
    QFETCH(QStringList, eigner);
    QFETCH(QString, weg);
    QFETCH(QString, text);
    QFETCH(QString, hinweis);
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X server");
    const QString programm = qEnvironmentVariable("CYLINDOR_ABLAGE_EIGNER");
    QVERIFY2(!programm.isEmpty(), "CYLINDOR_ABLAGE_EIGNER names no program");

    Tisch t;
    t.kapital(100000);
    t.oeffne(17);
    t.dialogBereit();
    hand::tippeZeichen(t.form2(), QStringLiteral("25"));
    QCOMPARE(t.spinText(), QStringLiteral("25"));

    QProcess halter;
    halter.start(programm, eigner);
    QVERIFY2(halter.waitForStarted(10000), qPrintable(halter.errorString()));
    QVERIFY2(halter.waitForReadyRead(30000), "the owner did not take the clipboard");
    QVERIFY(!QGuiApplication::clipboard()->ownsClipboard());

    SpinEdit* s = t.spinEdit();
    auto* feld = s->findChild<QLineEdit*>();
    if (weg != QLatin1String("middle"))
        feld->selectAll();
    // The window thread's timers keep firing while the text is on its way.
    int schlaege = 0;
    QTimer uhr;
    QObject::connect(&uhr, &QTimer::timeout, &uhr, [&schlaege] { ++schlaege; });
    uhr.start(50);
    QElapsedTimer dauer;
    dauer.start();
    if (weg == QLatin1String("middle")) {
        QTest::mouseClick(t.form2()->windowHandle(), Qt::MiddleButton, {}, feld->mapTo(t.form2(), feld->rect().bottomRight() - QPoint(2, 2)));
    } else if (weg == QLatin1String("menu")) {
        // "Einfügen" chosen as soon as the menu is up.
        const QString einfuegen = QCoreApplication::translate("QLineEdit", "&Paste").remove(QLatin1Char('&'));
        QTimer waehlen;
        QObject::connect(&waehlen, &QTimer::timeout, &waehlen, [&waehlen, &einfuegen] {
            auto* menue = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menue)
                return;
            waehlen.stop();
            for (QAction* a : menue->actions())
                if (a->text().section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&')) == einfuegen)
                    a->trigger();
            menue->close();
        });
        waehlen.start(10);
        QTest::mouseClick(t.form2()->windowHandle(), Qt::RightButton, {}, s->mapTo(t.form2(), s->rect().center()));
    } else {
        QTest::keySequence(t.form2()->windowHandle(), QKeySequence::Paste);
    }
    // Qt's own read waited five seconds and more; this one does not wait at all.
    QVERIFY2(dauer.elapsed() < 1500, qPrintable(QStringLiteral("the paste held the window %1 ms").arg(dauer.elapsed())));
    if (text != QLatin1String("25")) {
        QTRY_COMPARE_WITH_TIMEOUT(t.spinText(), text, Zwischenablage::Frist + 3000);
    } else {
        // Past the deadline, and for a late owner past its answer.
        QTest::qWait(eigner.first() == QLatin1String("spaet") ? Zwischenablage::Frist + 3000 : Zwischenablage::Frist + 500);
        QVERIFY2(schlaege >= 5, qPrintable(QStringLiteral("%1 timer beats in %2 ms").arg(schlaege).arg(dauer.elapsed())));
        QCOMPARE(t.spinText(), text);
    }
    QCOMPARE(t.in<QLabel>(t.form2(), QStringLiteral("Abweisung"))->text(), hinweis);
    // The game goes on as before.
    t.enter();
    QVERIFY(!t.form2()->isVisible());
    QCOMPARE(t.spiel->Satztabelle()[17].Einsatz, text.toInt());
    halter.kill();
    halter.waitForFinished(10000);
}

QTEST_MAIN(TestAblage)
#include "tst_ablage.moc"
