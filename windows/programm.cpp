#include "programm.h"

#include "U_Rouletterad.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include "Unit5.h"
#include "bilddatei.h"
#include "fenstersystem.h"
#include "halten.h"
#include "klaenge.h"
#include "stil.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTimer>
#include <QTranslator>

#include <malloc.h>

namespace {
// Qt's own German texts (the context menus of the input fields), whatever the system's
// language. Later calls do nothing.
void ladeQtTexte()
{
    static bool geladen = false;
    if (geladen || !qGuiApp)
        return;
    auto* texte = new QTranslator(qGuiApp);
    if (texte->load(QStringLiteral("qtbase_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(texte);
        geladen = true;
    } else {
        delete texte;
    }
}

// Calls dann once, after fenster's first event of the given type has been handled (its first
// paint, its first activation), or after frist ms, whichever is first.
class NachErstemEreignis : public QObject {
public:
    NachErstemEreignis(QWidget* fenster, QEvent::Type art, Zeitquelle& zeit, qint64 frist, std::function<void()> dann)
        : QObject(fenster)
        , m_art(art)
        , m_dann(std::move(dann))
    {
        fenster->installEventFilter(this);
        zeit.nachMs(frist, this, [this] { los(); });
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Not inside the event itself: the paint is still to be flushed, the window system is
        // still handing out the activation.
        if (event->type() == m_art)
            QTimer::singleShot(0, this, [this] { los(); });
        return false;
    }

private:
    void los()
    {
        if (!m_dann)
            return;
        const std::function<void()> dann = std::move(m_dann);
        m_dann = {};
        deleteLater();
        dann();
    }

    QEvent::Type m_art;
    std::function<void()> m_dann;
};
} // namespace

void richteSpeicherEin()
{
    // Blocks of 64 KiB and more (a decoded wheel frame) are mapped on their own and go back to
    // the system when freed, instead of leaving holes in the heap after every spin. The heap
    // keeps an arena for each thread: with one for all, the table's making, the fonts' loading
    // and the picture decoders waited for each other's allocations at every start (1 to 2 ms
    // of the first paint), and the one heap saved less than 1 MiB after 10 spins.
    mallopt(M_MMAP_THRESHOLD, 64 * 1024);
}

void ladeRessourcen()
{
    Q_INIT_RESOURCE(assets);
    // The table picture and the wheel's first frame are decoded beside the fonts' loading and
    // the table's making; the first paint needs them.
    if (qGuiApp) {
        bilddatei::vorladen({QStringLiteral(":/bilder/Image1.png"), QStringLiteral(":/bilder/Image2.png")}, 1);
        bilddatei::vorladen({QStringLiteral(":/kessel/kessel01.png")}, qGuiApp->devicePixelRatio());
    }
    stil::schriftenLaden();
    stil::alsGrundschrift();
    ladeQtTexte();
}

Programm::Programm(cyl::Spiel& spiel, Zeitquelle& zeit, WavePlayer::Ausgabequelle ausgabe)
    : Form2([this, sp = &spiel, zt = &zeit] {
        auto f = std::make_unique<TForm2>(*sp);
        // The dialog opens the over-capital notice and hands back to the table.
        merkeBesitzer(f.get(), Form1);
        halten::bewache(f.get(), *zt);
        QObject::connect(f.get(), &TForm2::zuViel, f.get(), [this] { hinweis->zeigen(); });
        QObject::connect(f.get(), &TForm2::geschlossen, Form1, &TForm1::zeigeZustand);
        return f;
    })
    , Form3([this] {
        auto f = std::make_unique<TForm3>();
        merkeBesitzer(f.get(), Form1);
        return f;
    })
    , Form4([this] {
        auto f = std::make_unique<TForm4>();
        merkeBesitzer(f.get(), Form1);
        return f;
    })
    , hinweis([this] {
        auto f = std::make_unique<Thinweis>();
        merkeBesitzer(f.get(), Form2);
        return f;
    })
{
    m_klaenge = std::make_unique<Klangspieler>(zeit, std::move(ausgabe));
    klaenge = m_klaenge.get();
    m_form1 = std::make_unique<TForm1>(spiel, zeit, *klaenge);
    Form1 = m_form1.get();
    halten::bleibtWieGesetzt(Form1);
    Form1->show();
    abschicken();

    // Here the windows are joined: the table opens the stake dialog, the no-capital notice and
    // the info window. None of them knows another; each holds its owner while it is up
    // (halten.h).
    halten::bewache(Form1, zeit);
    QObject::connect(Form1, &TForm1::einsatzGefragt, Form1, [this] { Form2->oeffnen(); });
    QObject::connect(Form1, &TForm1::keinKapital, Form1, [this] { Form4->zeigen(); });
    QObject::connect(Form1, &TForm1::infoGefragt, Form1, [this] { Form3->zeigen(); });
    // The capital is asked once the table stands there: through X once the table is painted
    // whole, so that the dialog's making does not hold back the table's first picture.
    // Natively the compositor maps the two in the order their first frames arrive, and mutter
    // 43 gave the keyboard to the table, drawn last, in 6 of 20 starts: the dialog stood there
    // and could not be typed into. There it opens once the table has the keyboard, and takes
    // it from there. A second at most either way; till then the table takes no click, as it
    // would not with the dialog up, and is drawn as it is then.
    Form1->setEnabled(false);
    new NachErstemEreignis(Form1, nativWayland() ? QEvent::WindowActivate : QEvent::Paint, zeit, 1000, [this] {
        Form1->setEnabled(true);
        Form1->alleSetzknoepfe();
        // The table's picture goes to the X server before the dialog is made.
        abschicken();
        Form2->FormCreate();
        m_begonnen = true;
    });
}

Programm::~Programm() = default;

Sitzung::Sitzung(std::unique_ptr<cyl::Zahlenquelle> quelle, Zeitquelle& zeit, WavePlayer::Ausgabequelle ausgabe)
{
    ladeRessourcen();
    spiel = std::make_unique<cyl::Spiel>(std::move(quelle));
    programm = std::make_unique<Programm>(*spiel, zeit, std::move(ausgabe));
    stil::desktopSchriftZurueck();
    QObject::connect(programm->Form1, &TForm1::beendet, qApp, &QCoreApplication::quit, Qt::QueuedConnection);
}

Sitzung::~Sitzung() = default;
