#include "stil.h"

#include <QDirIterator>
#include <QFontDatabase>
#include <QWidget>

namespace stil {

namespace {
QString g_eras = QStringLiteral("Sans Serif");
QString g_rockwell = QStringLiteral("Serif");
bool g_geladen = false;

QFont schrift(const QString& familie, int pixel, bool fett, bool kursiv)
{
    QFont f(familie);
    f.setPixelSize(pixel);
    f.setBold(fett);
    f.setItalic(kursiv);
    return f;
}
} // namespace

// Every text of the game is bold; the regular cuts are carried only for completeness.
void ladeSchriften()
{
    if (g_geladen)
        return;
    g_geladen = true;
    QDirIterator it(QStringLiteral(":/fonts"), {QStringLiteral("*-Bold.ttf"), QStringLiteral("*-Bold.otf")});
    while (it.hasNext()) {
        const QString pfad = it.next();
        const int id = QFontDatabase::addApplicationFont(pfad);
        if (id < 0)
            continue;
        const QStringList familien = QFontDatabase::applicationFontFamilies(id);
        if (familien.isEmpty())
            continue;
        const QString name = pfad.section(QLatin1Char('/'), -1).toLower();
        if (name.contains(QLatin1String("slab")) || name.contains(QLatin1String("rockwell")))
            g_rockwell = familien.first();
        else
            g_eras = familien.first();
    }
}

QFont eras(int pixel, bool fett, bool kursiv)
{
    return schrift(g_eras, pixel, fett, kursiv);
}

QFont rockwell(int pixel, bool fett, bool kursiv)
{
    return schrift(g_rockwell, pixel, fett, kursiv);
}

QFont systemSans(int pixel, bool fett, bool kursiv)
{
    QFont f = schrift(QStringLiteral("DejaVu Sans"), pixel, fett, kursiv);
    f.setStyleHint(QFont::SansSerif);
    return f;
}

void faerbe(QWidget* w, QPalette::ColorRole rolle, const QColor& farbe)
{
    QPalette p = w->palette();
    for (auto gruppe : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        p.setColor(gruppe, rolle, farbe);
    w->setPalette(p);
}

QString ausUtf8(const std::string& s)
{
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

} // namespace stil
