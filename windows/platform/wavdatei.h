#pragma once

#include <QByteArray>

// A RIFF/WAVE file taken apart. Anything that does not add up gives an invalid
// result of length 0 instead of a guess, so a damaged sound is silent, never loud noise.
struct WavDatei {
    bool gueltig = false;
    quint16 formatKennung = 0; // 1 PCM, 3 float, 0x55 MPEG layer 3, ...
    quint16 kanaele = 0;
    quint32 abtastrate = 0;
    quint32 bytesProSekunde = 0;
    quint16 blockGroesse = 0;
    quint16 bitsProAbtastwert = 0;
    QByteArray daten;       // the data chunk, cut to whole blocks
    qint64 datenAnfang = 0; // where it starts in the file
    qint64 laengeMs = 0;

    // The samples as the sound output takes them: 16-bit mono at Klangfolge::rate.
    // Empty when the data is not raw samples we can convert (compressed, 24-bit, ...);
    // such a sound keeps its length and stays silent.
    QByteArray alsStrom() const;
};

WavDatei wavLesen(const QByteArray& datei);
// The same over bytes that outlive the result, such as an embedded file: daten points into
// them, so the samples are not copied, nor read before they are played.
WavDatei wavAnsehen(const char* datei, qint64 groesse);
