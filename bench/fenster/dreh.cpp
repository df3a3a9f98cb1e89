// One real spin on the real clock: the intervals between the wheel's frames and the CPU
// the program uses meanwhile. Runs offscreen; prints its figures and exits.
#include "U_Rouletterad.h"
#include "Unit2.h"
#include "clipplayer.h"
#include "klangausgabe.h"
#include "programm.h"
#include "spiel.h"
#include "spinedit.h"
#include "zeitquelle.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTimer>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
double cpuSekunden()
{
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return static_cast<double>(r.ru_utime.tv_sec + r.ru_stime.tv_sec)
           + static_cast<double>(r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e6;
}
} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    ladeRessourcen();
    cyl::Spiel spiel(std::make_unique<cyl::Zufall>());
    Programm programm(spiel, echteZeit(), serverAusgabe);
    TForm1* tisch = programm.Form1;
    programm.Form2->SpinEdit1->setzeWert(1000);
    programm.Form2->SpeedButton1Click();
    // The croupier's call holds the thread before the wheel starts; it is not part of the clip.
    tisch->findChild<QCheckBox*>(QStringLiteral("Absage"))->setChecked(true);

    std::vector<qint64> zeiten;
    QElapsedTimer uhr;
    ClipPlayer* clip = tisch->animate();
    QObject::connect(clip, &ClipPlayer::bildGezeigt, &app, [&](int) { zeiten.push_back(uhr.nsecsElapsed()); });

    double cpuStart = 0;
    QObject::connect(clip, &ClipPlayer::gestoppt, &app, [&] {
        if (spiel.Laufphase() != 2 || clip->laeuft())
            return;
        // The second stop ends the spin; let Ansage finish first.
        QTimer::singleShot(0, &app, [&] {
            const double wand = static_cast<double>(uhr.nsecsElapsed()) / 1e9;
            const double cpu = cpuSekunden() - cpuStart;
            std::vector<double> abstand;
            for (std::size_t i = 1; i < zeiten.size(); ++i)
                abstand.push_back(static_cast<double>(zeiten[i] - zeiten[i - 1]) / 1e6);
            const auto [mn, mx] = std::minmax_element(abstand.begin(), abstand.end());
            double summe = 0;
            int aussen = 0;
            for (double a : abstand) {
                summe += a;
                aussen += (a < 90.0 || a > 110.0) ? 1 : 0;
            }
            std::printf("Zahl %d: %zu Bilder in %.2f s, Abstand min %.1f ms, max %.1f ms, Mittel %.1f ms, "
                        "ausserhalb 100 +- 10 ms: %d\n",
                        spiel.Gewinnzahl(), zeiten.size(), wand, abstand.empty() ? 0.0 : *mn,
                        abstand.empty() ? 0.0 : *mx, abstand.empty() ? 0.0 : summe / abstand.size(), aussen);
            std::printf("CPU waehrend des Drehs: %.1f %% eines Kerns\n", 100.0 * cpu / wand);
            app.quit();
        });
    });

    QTimer::singleShot(200, &app, [&] {
        uhr.start();
        cpuStart = cpuSekunden();
        tisch->findChild<QPushButton*>(QStringLiteral("Button1"))->click();
    });
    return app.exec();
}
