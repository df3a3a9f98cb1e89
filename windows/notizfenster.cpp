/*
 * Builds a fixed-size notice and leaves its showing and the release of its owner to halten. The OK
 * button, Enter and Escape all run into close(), and closeEvent, which the title bar's button
 * reaches too, frees the owner, so each of these ways ends the hold. benenneNachText belongs after
 * the memos from neuesMemo have been filled, as it reads their texts as they stand at the call.
 */
#include "notizfenster.h"

#include "bausteine.h"
#include "halten.h"
#include "stil.h"

#include <QCloseEvent>
#include <QPlainTextEdit>

Notizfenster::Notizfenster(const QString& titel, QSize groesse, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint)
{
    stil::ladeSchriften();
    setWindowTitle(titel);
    stil::eigeneFarben(this);
    // The sizes are outer sizes; a tool window's frame takes about this much. Fixed, as the
    // table's and the dialogs' are, so that no window manager offers to maximise it.
    setFixedSize(groesse - QSize(8, 24));
}

void Notizfenster::zeigen()
{
    halten::zeige(this);
}

void Notizfenster::SpeedButton1Click()
{
    close();
}

void Notizfenster::FormClose()
{
    halten::gibFrei(this);
}

void Notizfenster::closeEvent(QCloseEvent* event)
{
    FormClose();
    event->accept();
}

void Notizfenster::keyPressEvent(QKeyEvent* event)
{
    // Enter and Escape both acknowledge a notice.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Escape) {
        SpeedButton1Click();
        return;
    }
    QWidget::keyPressEvent(event);
}

QPlainTextEdit* Notizfenster::neuesMemo(const char* name, const QRect& platz, const QFont& schrift,
                                        const QColor& farbe)
{
    auto* memo = new QPlainTextEdit(this);
    memo->setObjectName(QString::fromLatin1(name));
    memo->setGeometry(platz);
    memo->setReadOnly(true);
    memo->setFrameShape(QFrame::NoFrame);
    memo->setFont(schrift);
    // Without focus or text interaction the memo takes no keys, which leaves Enter and Escape to
    // the window's keyPressEvent.
    memo->setFocusPolicy(Qt::NoFocus);
    memo->setTextInteractionFlags(Qt::NoTextInteraction);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    QPalette p = memo->palette();
    // All three groups get the same colours, so the text keeps its look when the window is
    // inactive or disabled. The background is copied from the window's palette at this moment; a
    // later change of that palette is not followed.
    for (auto gruppe : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(gruppe, QPalette::Base, palette().color(QPalette::Window));
        p.setColor(gruppe, QPalette::Text, farbe);
    }
    memo->setPalette(p);
    return memo;
}

void Notizfenster::benenneNachText()
{
    QStringList texte;
    for (auto* memo : findChildren<QPlainTextEdit*>()) {
        memo->setAccessibleName(QStringLiteral("Hinweistext"));
        // Line breaks and runs of spaces shrink to one space, so a text broken over two lines is
        // announced as one sentence.
        texte << memo->toPlainText().simplified();
    }
    // A notice says all it has to say as soon as it is announced.
    setAccessibleName(windowTitle().trimmed() + QLatin1Char(' ') + texte.join(QLatin1Char(' ')));
}

Bildknopf* Notizfenster::setzeOk(const QRect& platz)
{
    auto* ok = new Bildknopf(QStringLiteral(":/bilder/ok.png"), this);
    ok->setObjectName(QStringLiteral("SpeedButton1"));
    ok->setGeometry(platz);
    ok->setAccessibleName(QStringLiteral("OK"));
    stil::zeigeFokus(ok, stil::FokusDunkel);
    connect(ok, &Bildknopf::clicked, this, &Notizfenster::SpeedButton1Click);
    return ok;
}
