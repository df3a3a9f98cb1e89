// Real spins on the real clock: the intervals between the wheel's frames and the CPU the
// program uses meanwhile, and its memory at start and after the spins. Runs on whatever
// display it is given (offscreen when told so); prints its figures and exits.
//   bench_dreh [SPINS]   (1 by default)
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

#include <functional>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {
double cpuSekunden()
{
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return static_cast<double>(r.ru_utime.tv_sec + r.ru_stime.tv_sec)
           + static_cast<double>(r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e6;
}
// Private memory in KiB of the mappings of the program's own file: its code, and of the embedded
// pictures and sounds whatever it has read and not given back.
double eigeneDatei()
{
    char exe[4096];
    const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n <= 0)
        return 0;
    exe[n] = '\0';
    double summe = 0;
    bool eigene = false;
    if (FILE* f = std::fopen("/proc/self/smaps", "r")) {
        char zeile[4352];
        while (std::fgets(zeile, sizeof zeile, f)) {
            double kb = 0;
            // A mapping's first line begins with its address; its figures follow, each with a name.
            if (std::isxdigit(static_cast<unsigned char>(zeile[0])) && !std::isupper(static_cast<unsigned char>(zeile[0])))
                eigene = std::strstr(zeile, exe) != nullptr;
            else if (eigene && (std::sscanf(zeile, "Private_Clean: %lf", &kb) == 1 || std::sscanf(zeile, "Private_Dirty: %lf", &kb) == 1))
                summe += kb;
        }
        std::fclose(f);
    }
    return summe;
}

// Resident, proportional and private memory in MiB, from the kernel's sum over all mappings;
// of the private, the dirty part and the part of the program's own file.
void speicher(const char* wann)
{
    double rss = 0, pss = 0, privat = 0, schmutzig = 0;
    if (FILE* f = std::fopen("/proc/self/smaps_rollup", "r")) {
        char zeile[256];
        while (std::fgets(zeile, sizeof zeile, f)) {
            double kb = 0;
            if (std::sscanf(zeile, "Rss: %lf", &kb) == 1)
                rss = kb;
            else if (std::sscanf(zeile, "Pss: %lf", &kb) == 1)
                pss = kb;
            else if (std::sscanf(zeile, "Private_Clean: %lf", &kb) == 1)
                privat += kb;
            else if (std::sscanf(zeile, "Private_Dirty: %lf", &kb) == 1) {
                privat += kb;
                schmutzig += kb;
            }
        }
        std::fclose(f);
    }
    std::printf("Speicher %s: RSS %.1f MiB, Pss %.1f MiB, privat %.1f MiB (davon schmutzig %.1f MiB, aus der eigenen Datei %.1f MiB)\n",
                wann, rss / 1024, pss / 1024, privat / 1024, schmutzig / 1024, eigeneDatei() / 1024);
    std::fflush(stdout);
}
} // namespace

int main(int argc, char* argv[])
{
    richteSpeicherEin();
    QApplication app(argc, argv);
    const int drehungen = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1;
    int gedreht = 0;
    ladeRessourcen();
    cyl::Spiel spiel(std::make_unique<cyl::Zufall>());
    Programm programm(spiel, echteZeit(), serverAusgabe);
    TForm1* tisch = programm.Form1;
    // The capital is asked once the table is painted, a second after the start at most.
    {
        QEventLoop warten;
        QTimer frist;
        frist.setSingleShot(true);
        QObject::connect(&frist, &QTimer::timeout, &warten, &QEventLoop::quit);
        QTimer nachsehen;
        QObject::connect(&nachsehen, &QTimer::timeout, &warten, [&] {
            if (programm.begonnen())
                warten.quit();
        });
        frist.start(5000);
        nachsehen.start(5);
        if (!programm.begonnen())
            warten.exec();
    }
    if (!programm.begonnen()) {
        std::fprintf(stderr, "bench_dreh: der Dialog fragte nach 5 s noch nicht nach dem Kapital\n");
        return 1;
    }
    programm.Form2->SpinEdit1->setzeWert(1000);
    programm.Form2->SpeedButton1Click();
    // The croupier's call holds the thread before the wheel starts; it is not part of the clip.
    tisch->findChild<QCheckBox*>(QStringLiteral("Absage"))->setChecked(true);

    std::vector<qint64> zeiten;
    std::vector<double> abstand;
    QElapsedTimer uhr;
    ClipPlayer* clip = tisch->animate();
    QObject::connect(clip, &ClipPlayer::bildGezeigt, &app, [&](int) { zeiten.push_back(uhr.nsecsElapsed()); });
    auto* knopf = tisch->findChild<QPushButton*>(QStringLiteral("Button1"));

    double cpuStart = 0;
    double wand = 0;
    bool imDreh = false; // 35's clip stops twice: its spin is counted once
    std::function<void()> drehen = [&] {
        // The next spin once the table takes input again.
        if (!tisch->isEnabled()) {
            QTimer::singleShot(20, &app, drehen);
            return;
        }
        zeiten.clear();
        imDreh = true;
        knopf->click();
    };
    QObject::connect(clip, &ClipPlayer::gestoppt, &app, [&] {
        if (spiel.Laufphase() != 2 || clip->laeuft() || !imDreh)
            return;
        imDreh = false;
        // The second stop ends the spin; let Ansage finish first.
        QTimer::singleShot(0, &app, [&] {
            for (std::size_t i = 1; i < zeiten.size(); ++i)
                abstand.push_back(static_cast<double>(zeiten[i] - zeiten[i - 1]) / 1e6);
            if (++gedreht < drehungen) {
                drehen();
                return;
            }
            wand = static_cast<double>(uhr.nsecsElapsed()) / 1e9;
            const double cpu = cpuSekunden() - cpuStart;
            const auto [mn, mx] = std::minmax_element(abstand.begin(), abstand.end());
            double summe = 0;
            int aussen = 0;
            for (double a : abstand) {
                summe += a;
                aussen += (a < 90.0 || a > 110.0) ? 1 : 0;
            }
            std::printf("%d Drehungen, letzte Zahl %d: %zu Bildabstaende in %.2f s, min %.1f ms, max %.1f ms, Mittel %.1f ms, "
                        "ausserhalb 100 +- 10 ms: %d\n",
                        gedreht, spiel.Gewinnzahl(), abstand.size(), wand, abstand.empty() ? 0.0 : *mn,
                        abstand.empty() ? 0.0 : *mx, abstand.empty() ? 0.0 : summe / abstand.size(), aussen);
            std::printf("CPU waehrend der Drehungen: %.1f %% eines Kerns\n", 100.0 * cpu / wand);
            speicher("nach den Drehungen");
            // Not quit(): that asks the windows, and a table still held by the call of the
            // number refuses to close.
            QCoreApplication::exit(0);
        });
    });

    // A spin takes some seconds; one that never ends says where the table stands.
    QTimer::singleShot(30000 + 20000 * drehungen, &app, [&] {
        std::fprintf(stderr, "bench_dreh: nach %d von %d Drehungen steht es still (Tisch %s, Dialog %s, Laufphase %d)\n",
                     gedreht, drehungen, tisch->isEnabled() ? "frei" : "gesperrt",
                     programm.Form2->isVisible() ? "offen" : "zu", spiel.Laufphase());
        std::fflush(stderr);
        std::_Exit(1);
    });
    QTimer::singleShot(200, &app, [&] {
        speicher("beim Start");
        uhr.start();
        cpuStart = cpuSekunden();
        drehen();
    });
    return app.exec();
}
