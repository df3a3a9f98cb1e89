#pragma once
// The common shape of the two notices and the info window: a small tool window with
// text and one OK picture button. It holds its owner (see halten.h) while it is up.

#include <QWidget>

class QPlainTextEdit;
class Bildknopf;

class Notizfenster : public QWidget {
    Q_OBJECT
public:
    Notizfenster(const QString& titel, QSize groesse, QWidget* parent = nullptr);

    void zeigen();
    void SpeedButton1Click();

protected:
    QPlainTextEdit* neuesMemo(const char* name, const QRect& platz, const QFont& schrift, const QColor& farbe);
    Bildknopf* setzeOk(const QRect& platz);
    // Names the window for assistive tools by its title and text, and its text areas as such.
    void benenneNachText();
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FormClose();
};
