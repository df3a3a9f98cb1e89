#pragma once

#include "zeitquelle.h"

#include <QPixmap>
#include <QWidget>

// The wheel clip: a numbered series of frames shown one after the other at a
// fixed rate, each drawn at its own size in the middle of the widget.
class ClipPlayer : public QWidget {
    Q_OBJECT
public:
    static constexpr int bildDauerMs = 100;

    explicit ClipPlayer(Zeitquelle& zeit, QWidget* parent = nullptr);
    ~ClipPlayer() override;

    // Where clips live; "Kessel" is read from <prefix>kessel/kessel01.png, kessel02.png, ...
    // Default ":/".
    void setzePrefix(const QString& prefix);
    QString prefix() const { return m_prefix; }

    // Loads the clip by name, case-insensitive; shows frame 1, does not play, and
    // resets the range to all frames. An active run is dropped without gestoppt().
    // False when not even a first frame exists (then nothing is shown).
    bool oeffnen(const QString& name);
    void setzeBereich(int von, int bis); // range used by starten(), default 1..frame count
    void starten();                      // plays the configured range once
    void abspielen(int von, int bis);    // plays frames von..bis once at 100 ms a frame
    void suchen(int bild);               // seek: shows frame, no play
    int bild() const { return m_bild; }  // frame shown now (1-based; 0 before any clip)
    int bildAnzahl() const { return static_cast<int>(m_pfade.size()); }
    bool laeuft() const { return m_laeuft; }

    QSize sizeHint() const override;

signals:
    void gestoppt();            // exactly once per run, on the window thread, never inside the call that started the run
    void bildGezeigt(int bild); // the frame shown changed; for tests and the benchmark

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap ladeBild(const QString& pfad) const;
    const QPixmap& pixmap(int bild);
    void nurGezeigtesBehalten();
    int begrenzt(int bild) const;
    void zeigen(int bild);
    void planeNaechstes();
    void naechstesBild();
    void laufAbbrechen();

    Zeitquelle& m_zeit;
    QString m_prefix = QStringLiteral(":/");
    QString m_name;
    QStringList m_pfade;
    QSizeF m_groesse; // of the first frame, in pixels
    // The frames last drawn, decoded from the embedded files when shown: all of them kept
    // would hold the whole clip as 32-bit pixels for the whole game.
    struct Entpackt {
        int bild = 0;
        QPixmap pixmap;
    };
    static constexpr int vorrat = 3;
    Entpackt m_entpackt[vorrat];
    int m_aeltestes = 0;
    int m_bild = 0;
    int m_bereichVon = 1;
    int m_bereichBis = 1;

    // The run under way: frame k of it (0-based) is due at m_start + k * bildDauerMs.
    bool m_laeuft = false;
    int m_von = 1;
    int m_bis = 1;
    int m_schritt = 1;
    int m_laenge = 0;    // frames in the run
    int m_naechstes = 0; // index of the next frame due
    qint64 m_start = 0;
    int m_timer = 0;
};
