#pragma once
// The text of the clipboard or of the X selection, read without making the window thread
// wait on the program that holds it. On X the window system asks that program and waits
// for its answer (Qt waits seconds for each format); a program that is stopped or hangs
// would stop the game with it. Here the text is read over a connection of its own in a
// thread of its own, with a deadline; an answer that does not come in time is no text.
// Where the game holds the text itself, and on other window systems, Qt reads it.

#include <QClipboard>
#include <QObject>

#include <functional>

class Zwischenablage : public QObject {
    Q_OBJECT
public:
    explicit Zwischenablage(QObject* parent = nullptr);

    // Hands the text of `modus` to `fertig` on the window thread, at once or once it has come;
    // never when it did not come within `fristMs` or was empty.
    void liesText(QClipboard::Mode modus, std::function<void(const QString&)> fertig, int fristMs = Frist);

    static constexpr int Frist = 2000;
};
