/*
 * Takes a RIFF/WAVE file held in memory apart into format, sample bytes and length in
 * milliseconds, and turns raw samples into the 16-bit mono stream the sound output plays. wavLesen
 * and wavAnsehen share one parser, lesen, and differ in whether the result owns its samples or
 * points into the caller's bytes. The parser walks the chunks, checks the format fields against
 * each other, works out the length and sets gueltig last. alsStrom builds on those checks and
 * converts on request, so a compressed sound can have a length and still no stream.
 */
#include "wavdatei.h"

#include "klangfolge.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr quint16 formatPcm = 0x0001;
constexpr quint16 formatFloat = 0x0003;
constexpr quint16 formatErweitert = 0xFFFE;

quint16 u16(const char* p) { return qFromLittleEndian<quint16>(p); }
quint32 u32(const char* p) { return qFromLittleEndian<quint32>(p); }

bool istPcmArt(quint16 kennung) { return kennung == formatPcm || kennung == formatFloat; }

WavDatei lesen(const QByteArray& datei, bool kopieren)
{
    WavDatei wav;
    const qint64 groesse = datei.size();
    const char* bytes = datei.constData();
    if (groesse < 12 || datei.left(4) != "RIFF" || datei.mid(8, 4) != "WAVE")
        return {};

    bool fmtGefunden = false;
    bool datenGefunden = false;
    qint64 datenAnfang = 0;
    qint64 datenLaenge = 0;
    quint32 abtastwerteLautFact = 0;
    bool factGefunden = false;

    // The RIFF size field is often wrong in the wild; the real file size is what bounds us.
    qint64 pos = 12;
    // fact may stand after data, so the walk goes on until all three chunks are found; a file
    // without fact is walked to its end.
    while (pos + 8 <= groesse && !(fmtGefunden && datenGefunden && factGefunden)) {
        const QByteArray kennung = datei.mid(pos, 4);
        const qint64 laenge = u32(bytes + pos + 4);
        const qint64 anfang = pos + 8;
        const bool passt = laenge <= groesse - anfang;
        if (kennung == "fmt ") {
            // The fields read below take up bytes 0 to 15 of the chunk; a shorter one would have
            // them read from whatever follows it.
            if (!passt || laenge < 16)
                return {};
            const char* f = bytes + anfang;
            wav.formatKennung = u16(f);
            wav.kanaele = u16(f + 2);
            wav.abtastrate = u32(f + 4);
            wav.bytesProSekunde = u32(f + 8);
            wav.blockGroesse = u16(f + 12);
            wav.bitsProAbtastwert = u16(f + 14);
            // WAVE_FORMAT_EXTENSIBLE names the real format in its sub-format GUID.
            if (wav.formatKennung == formatErweitert && laenge >= 40)
                wav.formatKennung = u16(f + 24);
            fmtGefunden = true;
        } else if (kennung == "data") {
            if (!passt)
                return {};
            datenAnfang = anfang;
            datenLaenge = laenge;
            datenGefunden = true;
        } else if (kennung == "fact") {
            if (passt && laenge >= 4) {
                abtastwerteLautFact = u32(bytes + anfang);
                factGefunden = true;
            }
        } else if (!passt) {
            // An unknown chunk that overruns the file ends the walk but not the parse: fmt and
            // data found before it still count.
            break;
        }
        // Chunks start at even offsets, and the pad byte is not part of the length: 5 bytes of
        // content at 20 put the next chunk at 26.
        pos = anfang + laenge + (laenge & 1);
    }

    // Rate and block size are divisors further down, here and in alsStrom.
    if (!fmtGefunden || !datenGefunden || wav.kanaele == 0 || wav.abtastrate == 0 || wav.blockGroesse == 0)
        return {};

    // Each sample takes whole bytes: 24-bit stereo must have blocks of 2 * ((24 + 7) / 8) = 6
    // bytes.
    if (istPcmArt(wav.formatKennung)) {
        if (wav.bitsProAbtastwert == 0
            || wav.blockGroesse != wav.kanaele * ((wav.bitsProAbtastwert + 7) / 8))
            return {};
        const qint64 bloecke = datenLaenge / wav.blockGroesse;
        datenLaenge = bloecke * wav.blockGroesse;
        // Half the divisor is added to round to the nearest millisecond: 100 blocks at 22050 Hz
        // last 4.54 ms and give 5.
        wav.laengeMs = (bloecke * 1000 + wav.abtastrate / 2) / wav.abtastrate;
    } else {
        // Compressed data: the fact chunk counts the samples; failing that, the
        // average byte rate is all there is.
        if (factGefunden)
            wav.laengeMs = (qint64(abtastwerteLautFact) * 1000 + wav.abtastrate / 2) / wav.abtastrate;
        else if (wav.bytesProSekunde > 0)
            wav.laengeMs = (datenLaenge * 1000 + wav.bytesProSekunde / 2) / wav.bytesProSekunde;
        else
            return {};
    }
    // Without copying, daten is built from the raw pointer and not from datei, so it outlives the
    // temporary array made in wavAnsehen, but not the caller's bytes.
    wav.daten = kopieren ? datei.mid(datenAnfang, datenLaenge) : QByteArray::fromRawData(bytes + datenAnfang, datenLaenge);
    wav.datenAnfang = datenAnfang;
    wav.gueltig = true;
    return wav;
}

} // namespace

WavDatei wavLesen(const QByteArray& datei)
{
    return lesen(datei, true);
}

WavDatei wavAnsehen(const char* datei, qint64 groesse)
{
    return lesen(QByteArray::fromRawData(datei, groesse), false);
}

QByteArray WavDatei::alsStrom() const
{
    const int breite = bitsProAbtastwert / 8;
    // 12-bit samples come to a breite of 1 as well; the remainder test keeps them from being read
    // as 8-bit.
    const bool ganz = formatKennung == formatPcm && (breite == 1 || breite == 2 || breite == 4) && bitsProAbtastwert % 8 == 0;
    const bool gleitend = formatKennung == formatFloat && bitsProAbtastwert == 32;
    if (!gueltig || !(ganz || gleitend) || blockGroesse != kanaele * breite)
        return {};
    // The returned array shares its bytes with daten; WavePlayer::strom compares the two pointers
    // to tell whether a conversion took place.
    if (ganz && breite == 2 && kanaele == 1 && abtastrate == Klangfolge::rate)
        return daten; // already what the output plays: bit for bit

    // One value in -1..1 per frame, the channels mixed down.
    const qint64 bloecke = daten.size() / blockGroesse;
    std::vector<float> mono(static_cast<size_t>(bloecke));
    const char* p = daten.constData();
    for (qint64 b = 0; b < bloecke; ++b) {
        float summe = 0;
        for (int k = 0; k < kanaele; ++k, p += breite) {
            // 8-bit samples are unsigned with silence at 128, so 0 becomes -1 and 255 becomes
            // 0.992; the wider integers are signed.
            if (gleitend)
                summe += std::clamp(qFromLittleEndian<float>(p), -1.0f, 1.0f);
            else if (breite == 1)
                summe += (static_cast<unsigned char>(*p) - 128) / 128.0f;
            else if (breite == 2)
                summe += qFromLittleEndian<qint16>(p) / 32768.0f;
            else
                summe += static_cast<float>(qFromLittleEndian<qint32>(p) / 2147483648.0);
        }
        mono[static_cast<size_t>(b)] = summe / kanaele;
    }

    // Linear interpolation to the output rate; the sounds are speech and clicks, for
    // which this is plenty.
    const qint64 ziel = bloecke * Klangfolge::rate / abtastrate;
    QByteArray strom(ziel * 2, Qt::Uninitialized);
    for (qint64 i = 0; i < ziel; ++i) {
        // t is the position in input frames: at half the output rate, i = 3 gives 1.5, midway
        // between frames 1 and 2. Past the last frame there is no neighbour, so that frame is
        // repeated.
        const double t = double(i) * abtastrate / Klangfolge::rate;
        const auto a = static_cast<size_t>(t);
        const double anteil = t - double(a);
        const float x = a + 1 < mono.size() ? float(mono[a] * (1 - anteil) + mono[a + 1] * anteil) : mono[a];
        // Scaling by 32767 and not 32768 keeps +1 within qint16.
        const auto wert = static_cast<qint16>(std::lround(std::clamp(x, -1.0f, 1.0f) * 32767.0f));
        qToLittleEndian<qint16>(wert, strom.data() + i * 2);
    }
    return strom;
}
