#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QString>

#include <cstdint>
#include <functional>

namespace werk {

// Every picture is drawn once in logical pixels and rendered at scale 1 and
// 2, so the @2x file is the same drawing with twice the detail.
using Zeichnung = std::function<void(QPainter&)>;

QImage rendern(QSize logisch, int skala, const Zeichnung& zeichne);
void speichern(const QImage& bild, const QString& pfad);
// Writes <verzeichnis>/<name>.png and <name>@2x.png.
void beideGroessen(const QString& verzeichnis, const QString& name, QSize logisch,
                   const Zeichnung& zeichne);

// Families of the fonts under assets/fonts, loaded by main().
QString slabFamilie();
QString rundFamilie();
void schriftenLaden(const QString& fontVerzeichnis);
QFont schrift(const QString& familie, double pixel, bool fett = true);

// Same seed, same grain: the pictures must come out identical on every run.
class Rauschen {
public:
    explicit Rauschen(std::uint32_t saat)
        : m_zustand(saat ? saat : 1u)
    {
    }
    // Uniform in [0, 1).
    double naechstes();

private:
    std::uint32_t m_zustand;
};

QColor mischen(const QColor& a, const QColor& b, double anteilB);

} // namespace werk
