// Plays a fixed evening at the real program, in real time, against whatever sound server
// the environment names, and writes on stdout when each spin was started and which sound
// the program started or stopped, on the wall clock. hoeren.sh records the server
// meanwhile and checks the recording against the sound files.
//
//   klangprobe folge      five spins: 7, 0, 35 while 0 is still announced, 22 with the
//                         call off while 35 is announced, 14
//   klangprobe absturz    spin 17 (the server is killed during it), then after a line on
//                         stdin spin 5 (the server is back by then)
//   klangprobe ruhe       the table standing idle, then after a line on stdin spin 7, then
//                         idle again until the next line (a minute at most each)
#include "U_Rouletterad.h"
#include "Unit2.h"
#include "klaenge.h"
#include "programm.h"
#include "spielerhand.h"
#include "spinedit.h"
#include "tisch.h"
#include "waveplayer.h"
#include "zeitquelle.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QEventLoop>
#include <QPushButton>
#include <QSocketNotifier>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <deque>
#include <iostream>
#include <string>

#include <unistd.h>

namespace {

double jetzt()
{
    return double(QDateTime::currentMSecsSinceEpoch()) / 1000.0;
}

void zeile(const QString& text)
{
    std::printf("%.3f %s\n", jetzt(), qPrintable(text));
    std::fflush(stdout);
}

void warte(int ms)
{
    QEventLoop schleife;
    QTimer::singleShot(ms, Qt::PreciseTimer, &schleife, &QEventLoop::quit);
    schleife.exec();
}

// Waits for a line on stdin with the event loop running, as a table that stands idle does;
// a minute at most.
void warteAufZeile()
{
    QEventLoop schleife;
    QSocketNotifier eingabe(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&eingabe, &QSocketNotifier::activated, &schleife, [&] {
        char c = 0;
        if (::read(STDIN_FILENO, &c, 1) != 1 || c == '\n')
            schleife.quit();
    });
    QTimer::singleShot(60000, &schleife, &QEventLoop::quit);
    schleife.exec();
}

// From the table's appearance to the first spin: a player types the capital, confirms it
// and reaches for "Spielen", which takes longer than this even at speed. The program
// meanwhile gets its sound output ready, on a busy machine too.
constexpr int anlauf = 1500;

struct Abend {
    std::shared_ptr<std::deque<int>> zahlen = std::make_shared<std::deque<int>>();
    std::unique_ptr<Sitzung> sitzung;

    explicit Abend(std::initializer_list<int> gezogen)
    {
        for (int z : testtisch::standardStart())
            zahlen->push_back(z);
        zahlen->insert(zahlen->end(), gezogen);
        sitzung = std::make_unique<Sitzung>(std::make_unique<testtisch::Skript>(zahlen), echteZeit(), serverAusgabe);
        TForm1* tisch = sitzung->programm->Form1;
        WavePlayer* player = &sitzung->programm->klaenge->player();
        QObject::connect(player, &WavePlayer::gestartet, tisch, [](const QString& name, bool blockierend, bool schleife) {
            zeile(QStringLiteral("klang %1 %2 %3").arg(name).arg(blockierend).arg(schleife));
        });
        QObject::connect(player, &WavePlayer::gestoppt, tisch, [] { zeile(QStringLiteral("still")); });

        // The capital is asked once the table is painted, a second after the start at most.
        if (!QTest::qWaitFor([this] { return sitzung->programm->begonnen(); }, 3000))
            qFatal("the capital dialog did not open");
        SpinEdit* betrag = sitzung->programm->Form2->SpinEdit1;
        QTest::keyClicks(betrag, QStringLiteral("1000"));
        QTest::keyClick(betrag, Qt::Key_Return);
        hand::ruhe();
    }

    TForm1* tisch() const { return sitzung->programm->Form1; }

    void absage(bool an)
    {
        auto* box = hand::finde<QCheckBox>(tisch(), QStringLiteral("Absage"));
        if (box->isChecked() != an)
            hand::klicke(box);
    }

    // Presses "Spielen" and returns once the table takes input again.
    void dreh()
    {
        const int zahl = zahlen->front();
        zeile(QStringLiteral("dreh %1 %2").arg(zahl).arg(hand::finde<QCheckBox>(tisch(), QStringLiteral("Absage"))->isChecked()));
        hand::klicke(hand::finde<QPushButton>(tisch(), QStringLiteral("Button1")));
        while (!tisch()->isEnabled())
            warte(5);
        zeile(QStringLiteral("ende %1").arg(zahl));
    }
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString art = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (art == QLatin1String("folge")) {
        Abend abend{7, 0, 35, 22, 14};
        warte(anlauf);
        abend.dreh();
        warte(2400); // 7's voice plays out
        abend.dreh();
        warte(300); // 0's voice is cut by the next call
        abend.dreh();
        abend.absage(true);
        warte(300); // 35's voice is cut by the rolling
        abend.dreh();
        abend.absage(false);
        warte(2000);
        abend.dreh();
        warte(2500);
    } else if (art == QLatin1String("absturz")) {
        Abend abend{17, 5};
        warte(anlauf);
        abend.dreh();
        warte(2000);
        zeile(QStringLiteral("warte"));
        std::string weiter;
        std::getline(std::cin, weiter);
        warte(500);
        abend.dreh();
        warte(3000);
    } else if (art == QLatin1String("ruhe")) {
        Abend abend{7};
        warte(anlauf);
        zeile(QStringLiteral("bereit"));
        warteAufZeile();
        abend.dreh();
        warte(2400); // 7's voice plays out
        zeile(QStringLiteral("gespielt"));
        warteAufZeile();
    } else {
        std::fprintf(stderr, "usage: klangprobe folge|absturz|ruhe\n");
        return 2;
    }
    zeile(QStringLiteral("fertig"));
    return 0;
}
