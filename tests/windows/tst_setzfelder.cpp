// The 186 bet buttons as the player clicks them on the table: each lies where the table's
// plan puts it and opens its own field, with the chip marker on the field's anchor button
// and the field's name in the dialog (both buttons of a two-sided field open the same one);
// where the small buttons of chevals, carrés and transversales overlap number cells or
// each other, the click goes to the one on top; and a visible chip marker lets a click
// through to whatever button lies beneath it.

#include "tischfixture.h"

// Two of the three ways of checking are read-only towards the game: the button, marker-position
// and overlap tests share one table and leave each dialog with Escape. The marker click test
// places real stakes, so it builds a table of its own.
class TestSetzfelder : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void jederKnopfOeffnetSeinFeld_data();
    void jederKnopfOeffnetSeinFeld();
    void markeSitztMittigAufDemAnker_data();
    void markeSitztMittigAufDemAnker();
    void klickInDerUeberlappung_data();
    void klickInDerUeberlappung();
    void klickAufMarkeErreichtDenKnopfDarunter_data();
    void klickAufMarkeErreichtDenKnopfDarunter();

private:
    // Built in initTestCase() and shared by every row of the first three tests. A row must
    // therefore end with the dialog closed, no stake placed and the capital still at 1000, or the
    // rows after it start from a wrong state.
    std::unique_ptr<Tisch> m_tisch;
};

void TestSetzfelder::initTestCase()
{
    // One table for the button rows: each row opens a field and cancels, which changes nothing.
    m_tisch = std::make_unique<Tisch>();
    // The capital has to be given first: until then the table is disabled, and with a capital of 0
    // a field click would bring up the no-capital notice instead of the stake dialog.
    m_tisch->kapital(1000);
}

void TestSetzfelder::cleanupTestCase()
{
    // Destroys the shared table and its windows right after the last test function, rather than
    // together with the test object.
    m_tisch.reset();
}

void TestSetzfelder::jederKnopfOeffnetSeinFeld_data()
{
    QTest::addColumn<int>("nummer");
    QTest::addColumn<int>("feld");
    QTest::addColumn<QRect>("rect");
    // One row per button, not per field, so a two-sided field gets two rows with different
    // rectangles and the same field number. The name is trimmed for the row label only; the dialog
    // text is later compared with its padding intact.
    for (const auto& [nummer, k] : tischplan::knoepfe())
        QTest::addRow("SpeedButton%d %s", nummer, qPrintable(tischplan::name(k.feld).trimmed()))
            << nummer << k.feld << k.rect;
}

void TestSetzfelder::jederKnopfOeffnetSeinFeld()
{
    QFETCH(int, nummer);
    QFETCH(int, feld);
    QFETCH(QRect, rect);
    Tisch& t = *m_tisch;
    QCOMPARE(t.knopf(nummer)->geometry(), rect);
    // QVERIFY and QCOMPARE leave the function on failure, so a failed row can skip its t.escape().
    // This check then stops the next row here, before it clicks on a table still held by the
    // dialog.
    QVERIFY(t.form1()->isEnabled());

    // Clicks a point on the table instead of addressing the button, so the row also proves that no
    // other widget covers the button's centre.
    t.klickeTisch(rect.center());
    QVERIFY(t.form2()->isVisible());
    QVERIFY(!t.form1()->isEnabled());
    QCOMPARE(t.anzeige(), tischplan::name(feld));
    QCOMPARE(t.form2()->windowTitle(), QString());
    QCOMPARE(t.spinText(), QStringLiteral("0"));
    QCOMPARE(t.spiel->AktFeld(), feld);
    QLabel* marke = t.form1()->chipmarke(feld);
    QCOMPARE(marke->pos(), tischplan::markerPosition(feld));
    QCOMPARE(marke->size(), QSize(21, 21));
    // Opening the dialog already moves the marker to the field's anchor, but with a stake of 0 it
    // stays hidden. isHidden() asks for the label's own state, whatever its parent's visibility.
    QVERIFY(marke->isHidden());

    t.escape();
    QVERIFY(!t.form2()->isVisible());
    QVERIFY(t.form1()->isEnabled());
    QCOMPARE(marke->pos(), tischplan::markerPosition(feld));
    QVERIFY(marke->isHidden());
    // Escape must cost nothing: the full capital is back and the list holds its heading alone,
    // with no placement under it.
    QCOMPARE(t.edit1(), QStringLiteral("1000"));
    QCOMPARE(t.liste(), QStringList{QStringLiteral("Platzierungen:")});
}

void TestSetzfelder::markeSitztMittigAufDemAnker_data()
{
    // Worked out by hand from the anchor rectangles; halves go to the even neighbour.
    QTest::addColumn<int>("nummer");
    // Fixed numbers, so these rows do not depend on tischplan::markerPosition(), which the button
    // test compares against. The marker is 21 x 21: on a 17 x 23 anchor it starts (17 - 21) / 2 =
    // -2 across and (23 - 21) / 2 = +1 down, so (254, 78) belongs to an anchor at (256, 77).
    QTest::addColumn<QPoint>("marke");
    QTest::newRow("Rot, 70 x 122") << 56 << QPoint(288, 371);
    QTest::newRow("0, 107 x 29") << 1 << QPoint(196, 44);
    QTest::newRow("1") << 2 << QPoint(158, 77);
    QTest::newRow("Transversale 1-3, anchor 17 x 23") << 57 << QPoint(254, 78);
    QTest::newRow("Transversale 1-3, second button") << 58 << QPoint(254, 78);
    QTest::newRow("Transversale 34-36, anchor 17 x 24") << 79 << QPoint(254, 419);
    QTest::newRow("Transversale 34-36, second button") << 80 << QPoint(254, 419);
    QTest::newRow("2. Dutzend, anchor") << 44 << QPoint(84, 448);
    QTest::newRow("2. Dutzend, second button") << 45 << QPoint(84, 448);
    QTest::newRow("Transv. Simple 31/36, anchor") << 186 << QPoint(141, 402);
    QTest::newRow("Transv. Simple 31/36, second button 21 x 21") << 187 << QPoint(141, 402);
    QTest::newRow("Carre 0/1/2/3/, 18 x 17") << 188 << QPoint(251, 62);
    QTest::newRow("Serie 0/2/3") << 50 << QPoint(120, 45);
    QTest::newRow("Cheval 1/4, 20 x 14") << 84 << QPoint(159, 92);
}

void TestSetzfelder::markeSitztMittigAufDemAnker()
{
    QFETCH(int, nummer);
    QFETCH(QPoint, marke);
    Tisch& t = *m_tisch;
    t.klickeKnopf(nummer);
    QVERIFY(t.form2()->isVisible());
    // The row gives a button number, while markers are kept by field, so the open dialog's
    // AktFeld() makes the link. For a second button this leads to the marker on the anchor, not on
    // the button clicked.
    QCOMPARE(t.form1()->chipmarke(t.spiel->AktFeld())->pos(), marke);
    t.escape();
}

void TestSetzfelder::klickInDerUeberlappung_data()
{
    QTest::addColumn<QPoint>("punkt");
    QTest::addColumn<QString>("feld");
    // The dialog text is compared exactly, so each expected name needs the same padding in front.
    const QString f = tischplan::leer(5);
    QTest::newRow("Cheval 1/2 over number 1") << QPoint(183, 85) << f + "Cheval 1/2";
    QTest::newRow("Cheval 1/2 over number 2") << QPoint(190, 85) << f + "Cheval 1/2";
    QTest::newRow("Cheval 2/3 over number 3") << QPoint(228, 85) << f + "Cheval 2/3";
    QTest::newRow("Cheval 1/4 over number 1") << QPoint(168, 98) << f + "Cheval 1/4";
    QTest::newRow("Cheval 1/4 over number 4") << QPoint(168, 106) << f + "Cheval 1/4";
    QTest::newRow("Carre 1/5 over number 1") << QPoint(180, 96) << f + "Carre 1/5";
    QTest::newRow("Carre 1/5 over number 5") << QPoint(192, 106) << f + "Carre 1/5";
    // Here small buttons compete with each other as well as with the number cell: (183, 85) opens
    // Cheval 1/2, but further down at (185, 96) Carre 1/5 must win.
    QTest::newRow("Carre 1/5 over Cheval 1/2") << QPoint(185, 96) << f + "Carre 1/5";
    QTest::newRow("Carre 1/5 over Cheval 1/4") << QPoint(178, 100) << f + "Carre 1/5";
    QTest::newRow("Transv. Simple 1/6 over number 1 and Transversale 1-3") << QPoint(155, 96)
                                                                           << f + "Transv. Simple 1/6";
    QTest::newRow("Transversale 1-3 second button over number 1") << QPoint(154, 80) << f + "Transversale 1-3";
    QTest::newRow("Transversale 1-3 over number 3") << QPoint(257, 85) << f + "Transversale 1-3";
    QTest::newRow("Transversale 34-36 over number 36") << QPoint(257, 430) << f + "Transversale 34-36";
    QTest::newRow("Transv. Simple 31/36 second button over number 33") << QPoint(255, 406)
                                                                       << f + "Transv. Simple 31/36";
    QTest::newRow("Cheval 0/1 over the zero") << QPoint(165, 66) << f + "Cheval 0/1";
    QTest::newRow("Cheval 0/1 over number 1") << QPoint(165, 75) << f + "Cheval 0/1";
    QTest::newRow("0/1/2 over the zero and Cheval 0/1") << QPoint(178, 66) << f + "0/1/2";
    QTest::newRow("Carre 0/1/2/3/ over the zero") << QPoint(255, 66) << f + "Carre 0/1/2/3/";
    QTest::newRow("Carre 0/1/2/3/ over number 3 and Transversale 1-3") << QPoint(256, 77) << f + "Carre 0/1/2/3/";
    QTest::newRow("1. Kolonne under the decoration below the table") << QPoint(168, 472) << f + "1. Kolonne";
    QTest::newRow("1. Dutzend under the decoration below the table") << QPoint(60, 472) << f + "1. Dutzend";
    // Counter-check: away from the small buttons the large cells must still answer. At the same
    // height, x = 170 opens number 1 and x = 183 opens Cheval 1/2.
    QTest::newRow("number 1 beside its small buttons") << QPoint(170, 85) << f + "1";
    QTest::newRow("the zero beside its small buttons") << QPoint(205, 50) << f + "0";
}

void TestSetzfelder::klickInDerUeberlappung()
{
    QFETCH(QPoint, punkt);
    QFETCH(QString, feld);
    Tisch& t = *m_tisch;
    t.klickeTisch(punkt);
    QVERIFY(t.form2()->isVisible());
    QCOMPARE(t.anzeige(), feld);
    t.escape();
}

void TestSetzfelder::klickAufMarkeErreichtDenKnopfDarunter_data()
{
    QTest::addColumn<QPoint>("punkt");
    QTest::addColumn<int>("marke");
    QTest::addColumn<QString>("feld");
    QTest::addColumn<QString>("einsatz");
    const QString f = tischplan::leer(5);
    // The Rot marker starts at (288, 371), so its middle pixel is 10 further each way: (298, 381).
    QTest::newRow("centre of the Rot marker") << QPoint(298, 381) << 37 << f + "Rot"
                                              << "10";
    QTest::newRow("centre of the Carre 1/5 marker") << QPoint(187, 102) << 129 << f + "Carre 1/5"
                                                    << "5";
    // A marker centred on (187, 102) covers 177 to 197 across and 92 to 112 down, more than the
    // small button beneath. (178, 93) is thus on the marker but beside Carre 1/5, and the click
    // must open number 1, which has no stake.
    QTest::newRow("corner of the Carre 1/5 marker over number 1") << QPoint(178, 93) << 129 << f + "1"
                                                                  << "0";
    QTest::newRow("edge of the Carre 1/5 marker over Cheval 1/2") << QPoint(190, 93) << 129 << f + "Cheval 1/2"
                                                                  << "0";
}

void TestSetzfelder::klickAufMarkeErreichtDenKnopfDarunter()
{
    QFETCH(QPoint, punkt);
    QFETCH(int, marke);
    QFETCH(QString, feld);
    QFETCH(QString, einsatz);
    Tisch t;
    t.kapital(100);
    t.setzeFeld(37, 10);
    t.setzeFeld(129, 5);
    QLabel* bild = t.form1()->chipmarke(marke);
    QVERIFY(bild->isVisible());
    // Guards the test data: a point outside the marker would reach the button anyway and prove
    // nothing.
    QVERIFY(bild->geometry().contains(punkt));
    // Drawn above every button, yet the click goes through it.
    const QObjectList lagen = t.form1()->children();
    // Qt paints sibling widgets in the order of the parent's child list, later ones on top, so a
    // higher index than every button means the marker lies above them all.
    for (const auto& [nummer, k] : tischplan::knoepfe())
        QVERIFY(lagen.indexOf(bild) > lagen.indexOf(t.knopf(nummer)));

    t.klickeTisch(punkt);
    QVERIFY(t.form2()->isVisible());
    QCOMPARE(t.anzeige(), feld);
    // A field with a stake reopens showing it, 10 for Rot or 5 for Carre 1/5, and a neighbour
    // without one shows 0, so this also tells which field was really hit.
    QCOMPARE(t.spinText(), einsatz);
    t.escape();
    // Cancelling a reopened field must keep its earlier stake, so both markers are still shown.
    QVERIFY(t.form1()->chipmarke(37)->isVisible());
    QVERIFY(t.form1()->chipmarke(129)->isVisible());
}

QTEST_MAIN(TestSetzfelder)
#include "tst_setzfelder.moc"
