#pragma once

#include <QByteArray>
#include <QColor>
#include <QSize>
#include <QString>

// Tiny stand-ins for the program's sounds and clip frames, so tests never depend
// on the real assets.
namespace testmedien {

struct WavForm {
    quint16 formatKennung = 1; // PCM
    quint16 kanaele = 1;
    quint32 abtastrate = 8000;
    quint16 bits = 16;
};

// A well-formed RIFF/WAVE file with `bloecke` sample frames of silence.
QByteArray wav(qint64 bloecke, const WavForm& form = {});
// The same, lasting ms at the form's rate (ms * rate must be a whole number of frames).
QByteArray wavMs(qint64 ms, const WavForm& form = {});
bool schreiben(const QString& pfad, const QByteArray& inhalt);

// A frame colour that differs between neighbouring frames, so a grab shows which frame is up.
QColor bildFarbe(int bild);
// Writes <verzeichnis>/<name>/<name>01.png .. <name>NN.png, each filled with bildFarbe(n).
bool clipSchreiben(const QString& verzeichnis, const QString& name, int bilder, QSize groesse = {8, 8});

} // namespace testmedien
