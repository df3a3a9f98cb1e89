/*
 * Builds the whole notice in its constructor: three lines of text go into a memo first, then
 * benenneNachText is called, and setzeOk comes last.
 */
#include "Unit4.h"

#include "stil.h"

#include <QPlainTextEdit>

TForm4::TForm4()
    : Notizfenster(QStringLiteral("     Hinweis..."), QSize(316, 189))
{
    setObjectName(QStringLiteral("Form4"));
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
    auto* memo = neuesMemo("Memo1", QRect(16, 16, 273, 81), stil::eras(21), Qt::blue);
    for (const char* zeile : {"Du kannst nicht setzten, ", "da Du kein Spielkapital ", "besitzt!"})
        memo->appendPlainText(QString::fromUtf8(zeile));
    benenneNachText();
    setzeOk(QRect(136, 112, 41, 41));
}
