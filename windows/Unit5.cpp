/*
 * Builds the whole notice in its constructor: four short lines fill the memo before
 * benenneNachText is called, and setzeOk then gets the button's rectangle.
 */
#include "Unit5.h"

#include "stil.h"

#include <QPlainTextEdit>

Thinweis::Thinweis()
    : Notizfenster(QStringLiteral("   Hinweis..."), QSize(204, 192))
{
    setObjectName(QStringLiteral("hinweis"));
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
    auto* memo = neuesMemo("Memo1", QRect(8, 8, 177, 105), stil::eras(19), Qt::blue);
    for (const char* zeile : {"Du kannst nicht ", "mehr setzen, ", "als Du Kapital ", "besitzt!"})
        memo->appendPlainText(QString::fromUtf8(zeile));
    benenneNachText();
    setzeOk(QRect(80, 120, 33, 33));
}
