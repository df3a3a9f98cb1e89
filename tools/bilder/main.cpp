// Draws every picture of the game into an assets directory:
//   cylindor_bilder <assets>
// writes <assets>/bilder/*.png and <assets>/kessel/*.png, reading the fonts
// from <assets>/fonts so the result does not depend on the fonts installed.
#include "kessel.h"
#include "kleinbilder.h"
#include "tisch.h"
#include "zeichnen.h"

#include <QGuiApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QStringList argumente = app.arguments();
    if (argumente.size() != 2) {
        std::fprintf(stderr, "usage: cylindor_bilder <assets directory>\n");
        return 2;
    }
    const QString assets = argumente.at(1);
    werk::schriftenLaden(assets + QStringLiteral("/fonts"));
    werk::tischZeichnen(assets + QStringLiteral("/bilder"));
    werk::kleinbilderZeichnen(assets + QStringLiteral("/bilder"));
    werk::kesselZeichnen(assets + QStringLiteral("/kessel"));
    return 0;
}
