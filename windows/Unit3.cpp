/*
 * Fills the info window once, in the constructor: a picture, a three-line heading and a longer
 * scrolling memo, each placed at fixed coordinates. The long text comes in two batches, four lines
 * from the constructor and then nine from FormCreate, so the memo holds thirteen lines in that
 * order. FormCreate writes through m_memo1 and therefore has to run after that memo is made.
 */
#include "Unit3.h"

#include "bausteine.h"
#include "stil.h"

#include <QPlainTextEdit>

TForm3::TForm3()
    : Notizfenster(QString(), QSize(384, 331))
{
    setObjectName(QStringLiteral("Form3"));
    setBackgroundRole(QPalette::Window);
    setAutoFillBackground(true);

    auto* symbol = new Bild(QStringLiteral(":/bilder/icon-64.png"), this);
    symbol->setObjectName(QStringLiteral("Image1"));
    symbol->setGeometry(32, 32, 33, 33);

    auto* memo2 = neuesMemo("Memo2", QRect(96, 32, 193, 73), stil::eras(19, true, true),
                            palette().color(QPalette::WindowText));
    for (const char* zeile : {"Cylindor", "Version 2.0", "© Cylindor-Team"})
        memo2->appendPlainText(QString::fromUtf8(zeile));

    m_memo1 = neuesMemo("Memo1", QRect(24, 112, 329, 129), stil::eras(16), Qt::blue);
    m_memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Longer than the window: a tab stop whose keys scroll it.
    m_memo1->setFocusPolicy(Qt::TabFocus);
    blaetternPerTaste(m_memo1);
    stil::zeigeFokusAussen(m_memo1, stil::FokusDunkel, stil::FokusHell);
    for (const char* zeile : {"Alle Rechte vorbehalten.", "Ein Spiel zur Unterhaltung;",
                              "es geht um kein echtes Geld.", "Ohne jede Gewähr."})
        m_memo1->appendPlainText(QString::fromUtf8(zeile));
    setzeOk(QRect(152, 248, 57, 41));
    FormCreate();
    setAccessibleName(QStringLiteral("Info"));
    memo2->setAccessibleName(QStringLiteral("Programm"));
    m_memo1->setAccessibleName(QStringLiteral("Rechte und Haftung"));
    symbol->setAccessibleName(QStringLiteral("Cylindor"));
}

void TForm3::FormCreate()
{
    for (const char* zeile : {"Cylindor V.2.0", "", "Roulette vom Cylindor-Team",
                              "Alle Rechte vorbehalten.", "Alles Geld ist Spielgeld.",
                              "Für Schäden aus der Nutzung", "haften die Entwickler nicht.",
                              "Benutzung auf eigene Gefahr.", "Viel Glück am Tisch!"})
        m_memo1->appendPlainText(QString::fromUtf8(zeile));
    // Appending can leave the view at the last line; moving the cursor to the start brings the
    // first line back into sight.
    m_memo1->moveCursor(QTextCursor::Start);
}
