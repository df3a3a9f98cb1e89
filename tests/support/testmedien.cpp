/*
 * Builds test media and writes it to disk. wavMs turns a duration into a frame count for wav,
 * which assembles a 44-byte header and silent samples through u16 and u32; clipSchreiben writes
 * numbered PNG frames coloured by bildFarbe.
 */
#include "testmedien.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QtEndian>

namespace testmedien {

namespace {
void u16(QByteArray& a, quint16 v)
{
    char b[2];
    qToLittleEndian(v, b);
    a.append(b, 2);
}
void u32(QByteArray& a, quint32 v)
{
    char b[4];
    qToLittleEndian(v, b);
    a.append(b, 4);
}
} // namespace

QByteArray wav(qint64 bloecke, const WavForm& form)
{
    // Bits round up to whole bytes per sample: 2 channels at 16 bits give 4 bytes a frame.
    const quint16 block = static_cast<quint16>(form.kanaele * ((form.bits + 7) / 8));
    const quint32 datenLaenge = static_cast<quint32>(bloecke * block);
    QByteArray a;
    a.append("RIFF");
    // Counts all that follows this field, so 36 + datenLaenge.
    u32(a, 4 + 8 + 16 + 8 + datenLaenge);
    a.append("WAVE");
    a.append("fmt ");
    u32(a, 16);
    u16(a, form.formatKennung);
    u16(a, form.kanaele);
    u32(a, form.abtastrate);
    u32(a, form.abtastrate * block);
    u16(a, block);
    u16(a, form.bits);
    a.append("data");
    u32(a, datenLaenge);
    // 8-bit WAV samples are unsigned, so silence is 0x80 there, not 0.
    a.append(QByteArray(datenLaenge, form.bits == 8 ? char(0x80) : char(0)));
    return a;
}

QByteArray wavMs(qint64 ms, const WavForm& form)
{
    return wav(ms * form.abtastrate / 1000, form);
}

bool schreiben(const QString& pfad, const QByteArray& inhalt)
{
    QFile f(pfad);
    return f.open(QIODevice::WriteOnly) && f.write(inhalt) == inhalt.size();
}

QColor bildFarbe(int bild)
{
    // 47 and 360 share no factor, so hues repeat only after 360 frames; frame 8 gets 376 % 360 =
    // 16.
    return QColor::fromHsv((bild * 47) % 360, 255, 255).toRgb();
}

bool clipSchreiben(const QString& verzeichnis, const QString& name, int bilder, QSize groesse)
{
    const QString ordner = verzeichnis + QLatin1Char('/') + name;
    if (!QDir().mkpath(ordner))
        return false;
    for (int n = 1; n <= bilder; ++n) {
        QImage bild(groesse, QImage::Format_RGB32);
        bild.fill(bildFarbe(n));
        const QString pfad = QStringLiteral("%1/%2%3.png").arg(ordner, name).arg(n, 2, 10, QLatin1Char('0'));
        if (!bild.save(pfad))
            return false;
    }
    return true;
}

} // namespace testmedien
