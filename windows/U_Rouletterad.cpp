#include "U_Rouletterad.h"

#include "bausteine.h"
#include "clipplayer.h"
#include "dekoration.h"
#include "digitalclock.h"
#include "eingabesperre.h"
#include "fenstersystem.h"
#include "halten.h"
#include "klaenge.h"
#include "leddisplay.h"
#include "nebenarbeit.h"
#include "stil.h"
#include "texte.h"
#include "tischtastatur.h"
#include "zugang.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFontMetricsF>
#include <QHash>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>

#include <algorithm>
#include <future>

namespace {

using stil::faerbe;

constexpr const char* Beschriftung = "    Cylindor V.2.0     (Roulette der Cylindor-Entwickler)   ";

// The order is a rule: entries 0 to 5 go with PrisonPlatz and 6 to 11 with PPrisonPlatz, and
// ini_Chips relies on the same split when it places the markers.
const char* const PlatzhalterName[12] = {"RotPrison", "schwarzprison", "pairprison", "impairprison",
                                         "passeprison", "manqueprison", "RotPPrison", "schwarzPPrison",
                                         "pairPPrison", "impairPPrison", "passePPrison", "manquePPrison"};

// The longest lines the list can show in the ordinary course: every field's stake, series and
// withdrawal line with the largest stake, and the fixed texts.
QStringList laengsteZeilen()
{
    QStringList zeilen{stil::ausUtf8(std::string(cyl::NichtsGewonnen))};
    for (int f = 0; f < cyl::FeldAnzahl; ++f) {
        const std::string& name = cyl::feld(f).name;
        zeilen << stil::ausUtf8(cyl::einsatzZeile(cyl::EinsatzMax, name)) << stil::ausUtf8(cyl::rueckzugZeile(name));
    }
    for (int f = cyl::FeldSerie023; f <= cyl::FeldOrphelins; ++f)
        zeilen << stil::ausUtf8(cyl::serienZeile(f, cyl::EinsatzMax));
    return zeilen;
}

// The few lines widest in font f, ranked by the sum of their letters' advances: shaping all
// of them at every size tried cost more than the rest of the table's making. Kerning moves a
// line's width by far less than what parts the widest few from the others.
QStringList breitesteZeilen(const QStringList& zeilen, const QFontMetricsF& f, int anzahl)
{
    QHash<QChar, qreal> vorschub;
    std::vector<std::pair<qreal, int>> rang;
    rang.reserve(static_cast<std::size_t>(zeilen.size()));
    for (int i = 0; i < zeilen.size(); ++i) {
        qreal w = 0;
        for (const QChar c : zeilen[i]) {
            auto it = vorschub.constFind(c);
            if (it == vorschub.constEnd())
                it = vorschub.insert(c, f.horizontalAdvance(c));
            w += it.value();
        }
        rang.emplace_back(-w, i);
    }
    const auto n = std::min(rang.size(), static_cast<std::size_t>(anzahl));
    std::partial_sort(rang.begin(), rang.begin() + static_cast<std::ptrdiff_t>(n), rang.end());
    QStringList breiteste;
    for (std::size_t i = 0; i < n; ++i)
        breiteste << zeilen[rang[i].second];
    return breiteste;
}

// The list's bold 13 pixels, or the largest size below at which the longest lines fit its
// width whole, with room for the rounding of glyph advances on dense screens; but not below
// 11 pixels, where the few lines still wider (the withdrawal of a series) are drawn narrower.
QFont listenSchrift(int breite)
{
    const QStringList zeilen = breitesteZeilen(laengsteZeilen(), QFontMetricsF(stil::eras(13)), 8);
    const qreal platz = (breite - 2 * Listenzeile::Rand) * 0.96;
    return passendeSchrift(stil::eras(13), 11, [&](const QFontMetricsF& m) {
        qreal w = 0;
        for (const QString& z : zeilen)
            w = qMax(w, m.horizontalAdvance(z));
        return w / platz;
    });
}

// The series captions in one size, the largest at which the widest stays clear of the
// double border the table picture draws round the 33-pixel box.
QFont beschriftungsSchrift()
{
    // Kept free on both sides, so a 33-pixel box leaves 27 for its caption and a caption 27 pixels
    // wide measures exactly 1. Each caption is measured by its ink and against its own button's
    // width; buttons without a caption do not count.
    constexpr int rand = 3;
    return passendeSchrift(stil::eras(11), 7, [](const QFontMetricsF& m) {
        double schlimmst = 0;
        for (const cyl::Knopf& k : cyl::knoepfe()) {
            const QString text = stil::ausUtf8(cyl::knopfBeschriftung(k.nummer));
            if (!text.isEmpty())
                schlimmst = qMax(schlimmst, m.tightBoundingRect(text).width() / (k.rect.width - 2 * rand));
        }
        return schlimmst;
    });
}

constexpr int Listenbreite = 233;

// Both fitted fonts, measured on a thread of their own while the table is being made: the
// measuring costs more than making the rest of the table. Fonts are reentrant, and each
// thread keeps its own font engines.
struct Passend {
    QFont liste;
    QFont beschriftung;
};
std::future<Passend> passendMessen()
{
    return std::async(std::launch::async, [] {
        nebenarbeit::alsNebenarbeit();
        stil::ladeSchriften();
        return Passend{listenSchrift(Listenbreite), beschriftungsSchrift()};
    });
}

// Returns the widget in its own type, so that a new control can be created, named, placed and
// stored in its member in one expression.
template <typename T>
T* platziere(T* w, const char* name, int x, int y, int b, int h)
{
    w->setObjectName(QString::fromLatin1(name));
    w->setGeometry(x, y, b, h);
    return w;
}

} // namespace

TForm1::TForm1(cyl::Spiel& spiel, Zeitquelle& zeit, Klangspieler& klaenge, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                          | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint)
    , m_spiel(spiel)
    , m_zeit(zeit)
    , m_klaenge(klaenge)
{
    zugang::einrichten();
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QString::fromLatin1(Beschriftung));
    setFixedSize(955, 637);
    setAutoFillBackground(true);
    // The game's own colours on every desktop theme; the table is disabled for whole spins
    // and must keep them meanwhile.
    QPalette farben = stil::grundfarben();
    farben.setColor(QPalette::Window, stil::Tischgruen);
    for (int rolle = 0; rolle < QPalette::NColorRoles; ++rolle) {
        const auto r = static_cast<QPalette::ColorRole>(rolle);
        farben.setColor(QPalette::Disabled, r, farben.color(QPalette::Active, r));
    }
    setPalette(farben);
    setFont(stil::eras(16));
    auto passend = passendMessen();
    baueSteuerelemente();
    const Passend schriften = passend.get();
    m_beschriftung = schriften.beschriftung;
    for (Setzknopf* b : m_knoepfe)
        if (b)
            b->setFont(m_beschriftung);
    m_listBox1->setFont(schriften.liste);
    FormCreate();
    halten::zentriere(this, halten::startschirm());
    knoepfeWieGesetzt(this);
}

void TForm1::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    // The window's icon, four pictures decoded, and the bet buttons without a caption would
    // delay the table's first paint: they are made once that paint has gone out.
    if (!m_symbolBestellt) {
        m_symbolBestellt = true;
        QMetaObject::invokeMethod(this, &TForm1::alleSetzknoepfe, Qt::QueuedConnection);
        QMetaObject::invokeMethod(this, &TForm1::setzeSymbol, Qt::QueuedConnection);
    }
}

void TForm1::setzeSymbol()
{
    QIcon symbol;
    for (int groesse : {16, 32, 48, 64})
        symbol.addFile(QStringLiteral(":/bilder/icon-%1.png").arg(groesse), QSize(groesse, groesse));
    setWindowIcon(symbol);
}

void TForm1::baueSteuerelemente()
{
    m_image1 = platziere(new Bild(QStringLiteral(":/bilder/Image1.png"), this), "Image1", 32, 32, 348, 449);
    m_image1->setAccessibleName(QStringLiteral("Roulettetisch"));
    // Rising button number: a later button lies above an earlier one where they overlap. Of
    // the 186 only the few with a caption show anything before the mouse comes.
    const auto& katalog = cyl::knoepfe();
    m_knoepfe.assign(katalog.size(), nullptr);
    for (std::size_t i = 0; i < katalog.size(); ++i)
        if (!cyl::knopfBeschriftung(katalog[i].nummer).empty())
            m_knoepfe[i] = neuerSetzknopf(i);

    // Pure decoration: it overlaps the lowest row of fields and must not take their clicks.
    m_image2 = platziere(new Bild(QStringLiteral(":/bilder/Image2.png"), this), "Image2", 56, 472, 278, 72);
    m_image2->setAttribute(Qt::WA_TransparentForMouseEvents);

    m_image3 = platziere(new Bild(QStringLiteral(":/bilder/Image3.png"), this), "Image3", 5, 5, 35, 35);
    m_image3->setCursor(Qt::WhatsThisCursor);
    m_image3->setToolTip(QStringLiteral("Info!"));
    m_image3->setAccessibleName(QStringLiteral("Info"));
    m_image3->alsKnopf(QKeySequence(Qt::Key_F1));
    connect(m_image3, &Bild::clicked, this, &TForm1::Image3Click);

    m_altersatz = platziere(new Bild(QStringLiteral(":/bilder/chip_gelb.png"), this), "altersatz", 408, 488, 21, 21);
    m_altersatz->setCursor(Qt::PointingHandCursor);
    m_altersatz->setToolTip(QStringLiteral("Platzierung übernehmen"));
    m_altersatz->setAccessibleName(QStringLiteral("Platzierung übernehmen"));
    m_altersatz->alsKnopf(QKeySequence(Qt::ALT | Qt::Key_P));
    connect(m_altersatz, &Bild::clicked, this, &TForm1::altersatzClick);

    for (int i = 0; i < 12; ++i) {
        const cyl::Punkt p = i < 6 ? cyl::PrisonPlatz[i] : cyl::PPrisonPlatz[i - 6];
        const int seite = i == 0 ? 21 : 20;
        auto* halter = i == 0 ? static_cast<QWidget*>(new Bild(QStringLiteral(":/bilder/chip_gruen.png"), this))
                              : new QWidget(this);
        m_platzhalter[i] = platziere(halter, PlatzhalterName[i], p.x, p.y, seite, seite);
        halter->hide();
    }

    m_led = platziere(new LedDisplay(this), "LEDDisplay1", 272, 32, 97, 33);
    m_led->zeigen(0);
    m_led->setAccessibleName(QStringLiteral("Spielzähler"));

    m_animate = platziere(new ClipPlayer(m_zeit, this), "animate", 448, 40, 249, 249);
    m_animate->setAccessibleName(QStringLiteral("Roulettekessel"));
    connect(m_animate, &ClipPlayer::gestoppt, this, &TForm1::animateStop);

    m_button1 = platziere(new QPushButton(QStringLiteral("Spielen"), this), "Button1", 528, 320, 89, 25);
    m_button1->setCursor(Qt::PointingHandCursor);
    m_button1->setToolTip(QStringLiteral("Startet den Kessel"));
    m_button1->setAccessibleName(QStringLiteral("Spielen"));
    // Alt and a letter of the caption, as a mnemonic would be, but without underlining it.
    m_button1->setShortcut(QKeySequence(Qt::ALT | Qt::Key_S));
    m_button1->setFont(stil::eras(16));
    // Enter presses it as Space does.
    m_button1->setAutoDefault(true);
    // Outside the button, over its gradient frame: dark against the grey face, light against the felt.
    stil::zeigeFokusAussen(m_button1, stil::FokusDunkel, stil::FokusHell);
    connect(m_button1, &QPushButton::clicked, this, &TForm1::Button1Click);

    m_label1 = platziere(new QLabel(this), "Label1", 464, 384, 233, 41);
    m_label1->setFont(stil::eras(29));
    m_label1->setAlignment(Qt::AlignCenter);
    faerbe(m_label1, QPalette::WindowText, stil::Gelb);
    m_label1->setAccessibleName(QStringLiteral("Statuszeile"));
    zugang::alsStatuszeile(m_label1);

    platziere(new PieFrame(stil::Gelb, stil::Navy, stil::Dialogblau, this), "PieFrame2", 456, 448, 249, 161);
    m_listBox1 = platziere(new QListWidget(this), "ListBox1", 464, 456, Listenbreite, 145);
    m_listBox1->setFrameShape(QFrame::NoFrame);
    m_listBox1->setSelectionMode(QAbstractItemView::NoSelection);
    // A tab stop whose keys scroll: a long placement's last lines stand below the rows shown,
    // and the list does not follow what is added.
    m_listBox1->setFocusPolicy(Qt::TabFocus);
    blaetternPerTaste(m_listBox1);
    stil::zeigeFokusAussen(m_listBox1, stil::FokusDunkel, stil::Gelb);
    m_listBox1->setUniformItemSizes(true);
    m_listBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_listBox1->setTextElideMode(Qt::ElideNone);
    faerbe(m_listBox1, QPalette::Base, stil::Listengruen);
    faerbe(m_listBox1, QPalette::Text, stil::TealLesbar);
    m_listBox1->setItemDelegate(new Listenzeile(16, m_listBox1));
    m_listBox1->setAccessibleName(QStringLiteral("Platzierungsliste"));

    // The first control here that lays out text; the embedded fonts load meanwhile.
    stil::ladeSchriften();
    m_edit1 = platziere(new QLineEdit(this), "Edit1", 144, 568, 121, 33);
    m_edit1->setEnabled(false);
    m_edit1->setFont(stil::eras(27));
    m_edit1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    faerbe(m_edit1, QPalette::Text, stil::Navy);
    faerbe(m_edit1, QPalette::Base, Qt::white);
    m_edit1->setAccessibleName(QStringLiteral("Kapital"));

    auto* label2 = platziere(new QLabel(QStringLiteral("€"), this), "Label2", 312, 568, 21, 36);
    label2->setFont(stil::eras(32));
    faerbe(label2, QPalette::WindowText, stil::Gelb);

    platziere(new PieFrame(stil::Gelb, stil::Olive, stil::Teal, this), "PieFrame1", 776, 88, 137, 409);
    const struct {
        TextSpalte** ziel;
        const char* name;
        int x;
        QColor farbe;
        const char* zugangsname;
    } spalten[] = {{&m_memo1, "Memo1", 784, Qt::red, "Permanenz: rote Zahlen"},
                   {&m_memo3, "Memo3", 824, QColor(0, 255, 0), "Permanenz: Zero"},
                   {&m_memo2, "Memo2", 864, stil::Gelb, "Permanenz: schwarze Zahlen"}};
    for (const auto& s : spalten) {
        auto* memo = platziere(new TextSpalte(this), s.name, s.x, 96, 41, 393);
        memo->setAccessibleName(QString::fromUtf8(s.zugangsname));
        memo->setFont(stil::eras(16));
        faerbe(memo, QPalette::Window, Qt::black);
        faerbe(memo, QPalette::Text, s.farbe);
        *s.ziel = memo;
    }

    m_uhr = platziere(new DigitalClock(m_zeit, this), "DigitalClock1", 776, 32, 129, 36);
    m_uhr->setAccessibleName(QStringLiteral("Uhrzeit"));

    m_absage = platziere(new QCheckBox(QStringLiteral(" Absage aus"), this), "Absage", 792, 520, 113, 33);
    m_absage->setFont(stil::rockwell(16, true, true));
    m_absage->setCursor(Qt::PointingHandCursor);
    m_absage->setToolTip(QStringLiteral("Schaltet \"Nichts geht mehr!\" ab "));
    faerbe(m_absage, QPalette::WindowText, stil::Gelb);
    m_absage->setAccessibleName(QStringLiteral("Absage aus"));
    stil::zeigeFokusUmAuswahl(m_absage, stil::FokusHell);
    // Its key ticks or clears the box and leaves the keyboard where it is. A check box tells
    // assistive tools no key with its toggle action; its description does.
    const QKeySequence absageTaste(Qt::ALT | Qt::Key_A);
    m_absage->setAccessibleDescription(m_absage->toolTip().trimmed() + QStringLiteral(" (")
                                       + absageTaste.toString(QKeySequence::NativeText) + QLatin1Char(')'));
    connect(new QShortcut(absageTaste, this), &QShortcut::activated, m_absage, [this] {
        // A plain click: an animated one would also take the focus.
        if (isEnabled())
            m_absage->click();
    });
    connect(m_absage, &QCheckBox::toggled, this, [this](bool aus) { m_klaenge.setzeAbsage(aus); });

    m_button2 = platziere(new QPushButton(QStringLiteral("EXIT"), this), "Button2", 800, 576, 97, 25);
    m_button2->setCursor(Qt::PointingHandCursor);
    m_button2->setToolTip(QStringLiteral("Programmende"));
    m_button2->setAccessibleName(QStringLiteral("EXIT, Programmende"));
    m_button2->setFont(stil::eras(16));
    m_button2->setAutoDefault(true);
    stil::zeigeFokusAussen(m_button2, stil::FokusDunkel, stil::FokusHell);
    connect(m_button2, &QPushButton::clicked, this, &TForm1::Button2Click);

    const struct {
        const char* name;
        QWidget* um;
    } effekte[] = {{"PieEffect1", m_button1}, {"PieEffect2", m_edit1}, {"PieEffect2b", m_listBox1}, {"PieEffect3", m_button2}, {"PieEffect4", m_uhr}};
    for (const auto& e : effekte)
        (new PieEffect(e.um, this))->setObjectName(QString::fromLatin1(e.name));
}

Setzknopf* TForm1::neuerSetzknopf(std::size_t i)
{
    const cyl::Knopf& k = cyl::knoepfe()[i];
    auto* b = new Setzknopf(this);
    b->setObjectName(QStringLiteral("SpeedButton%1").arg(k.nummer));
    b->setGeometry(k.rect.left, k.rect.top, k.rect.width, k.rect.height);
    b->setText(stil::ausUtf8(cyl::knopfBeschriftung(k.nummer)));
    b->setAccessibleName(stil::ausUtf8(cyl::feld(k.feld).name).trimmed());
    const int feld = k.feld;
    connect(b, &Setzknopf::clicked, this, [this, feld] { holeinsatz(feld); });
    return b;
}

void TForm1::alleSetzknoepfe()
{
    if (m_knoepfe.empty() || std::all_of(m_knoepfe.begin(), m_knoepfe.end(), [](Setzknopf* b) { return b; }))
        return;
    // From the highest number down, each new one directly under the one above it: the order
    // is the same as had they been made with the table, and none already shown moves.
    std::vector<bool> neu(m_knoepfe.size(), false);
    QWidget* darueber = m_image2;
    for (std::size_t i = m_knoepfe.size(); i-- > 0;) {
        if (!m_knoepfe[i]) {
            m_knoepfe[i] = neuerSetzknopf(i);
            m_knoepfe[i]->setFont(m_beschriftung);
            m_knoepfe[i]->stackUnder(darueber);
            neu[i] = true;
        }
        darueber = m_knoepfe[i];
    }
    // The same for the tab chain, where a new control comes last: each one after the one
    // before it. Qt orders only controls that take the focus, so for that moment they do.
    QWidget* davor = m_image1;
    for (std::size_t i = 0; i < m_knoepfe.size(); ++i) {
        Setzknopf* b = m_knoepfe[i];
        if (neu[i]) {
            const Qt::FocusPolicy vorher = davor->focusPolicy();
            davor->setFocusPolicy(Qt::TabFocus);
            b->setFocusPolicy(Qt::TabFocus);
            QWidget::setTabOrder(davor, b);
            b->setFocusPolicy(Qt::NoFocus);
            davor->setFocusPolicy(vorher);
        }
        davor = b;
    }
    for (std::size_t i = 0; i < m_knoepfe.size(); ++i)
        if (neu[i])
            m_knoepfe[i]->show();
    new Tischtastatur(this, m_knoepfe);
}

void TForm1::FormCreate()
{
    ini_var();
}

// The markers must exist before the refresh, because zeigeMarken passes over null pointers and
// would leave a placement already in the game unseen.
void TForm1::ini_var()
{
    // The game itself was reset when it was made; here the window takes it over.
    ini_Chips();
    m_animate->oeffnen(QStringLiteral("Kessel"));
    zeigeZustand();
}

QLabel* TForm1::neueMarke() const
{
    auto* m = new Bild(QStringLiteral(":/bilder/chip_gruen.png"), const_cast<TForm1*>(this));
    m->setAttribute(Qt::WA_TransparentForMouseEvents);
    m->resize(21, 21);
    m->hide();
    m->setEnabled(false);
    return m;
}

// The markers are made when first shown or asked for: at start all of them stand hidden, and
// making them there delayed the table's first paint.
void TForm1::ini_Chips()
{
    m_chipmarken.fill(nullptr);
    m_prisonmarken.fill(nullptr);
    m_pprisonmarken.fill(nullptr);
}

QLabel* TForm1::marke(QLabel*& platz, const cyl::Marke& m, const char* art, int nummer) const
{
    if (!platz && !m_beendet) {
        platz = neueMarke();
        platz->setObjectName(QLatin1String(art) + QString::number(nummer));
        platz->move(m.left, m.top);
    }
    return platz;
}

// Deletes the markers ahead of the window. Qt takes a deleted child off its parent's list, so the
// window does not delete it again. Setting the pointers to null lets the accessors return null and
// zeigeMarken skip them if it still runs after closing.
void TForm1::FormClose()
{
    for (auto*& m : m_chipmarken) {
        delete m;
        m = nullptr;
    }
    for (int k = 0; k < 6; ++k) {
        delete m_prisonmarken[k];
        m_prisonmarken[k] = nullptr;
        delete m_pprisonmarken[k];
        m_pprisonmarken[k] = nullptr;
    }
}

QLabel* TForm1::chipmarke(int feld) const
{
    const auto i = static_cast<std::size_t>(feld);
    return marke(m_chipmarken.at(i), m_spiel.Chipmarken().at(i), "Chipmarke", feld);
}

QLabel* TForm1::prisonmarke(int k) const
{
    const auto i = static_cast<std::size_t>(k);
    return marke(m_prisonmarken.at(i), m_spiel.Prisonmarken().at(i), "Prisonmarke", k);
}

QLabel* TForm1::pprisonmarke(int k) const
{
    const auto i = static_cast<std::size_t>(k);
    return marke(m_pprisonmarken.at(i), m_spiel.PPrisonmarken().at(i), "PPrisonmarke", k);
}

// Takes nothing from the caller and reads everything from m_spiel, so calling it twice in a row
// shows the same state and adds no list lines.
void TForm1::zeigeZustand()
{
    FormActivate();
    zugang::setzeText(m_label1, stil::ausUtf8(m_spiel.status()));
    m_led->zeigen(m_spiel.Spielanzahl());
    zeigeListe();
    zeigeMarken();
    zeigePermanenz();
}

void TForm1::FormActivate()
{
    m_edit1->setText(QString::number(m_spiel.Kapital()));
}

void TForm1::changeEvent(QEvent* event)
{
    // ActivationChange arrives both when the window gains and when it loses activation; the
    // isActiveWindow test keeps the gain, and the capital is then read anew.
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
}

void TForm1::zeigeListe()
{
    // Lines are only ever appended or the whole list is started anew.
    const auto& liste = m_spiel.Platzierungsliste();
    // With A, B shown, a list A, B, C counts as a continuation and only C is added; a list D
    // clears the view first. The size test must come first, because std::equal reads as many
    // elements from the new list as the old one has. An empty shown list always counts as
    // continued.
    const bool fortsetzung = liste.size() >= m_gezeigteListe.size()
                             && std::equal(m_gezeigteListe.begin(), m_gezeigteListe.end(), liste.begin());
    if (!fortsetzung) {
        m_listBox1->clear();
        m_gezeigteListe.clear();
    }
    const std::size_t vorher = m_gezeigteListe.size();
    for (std::size_t i = vorher; i < liste.size(); ++i)
        m_listBox1->addItem(stil::ausUtf8(liste[i]));
    // The number passed is the index of the first new line: 2 in the example with C, 0 after a
    // fresh start. A restart is reported even if the new list is empty.
    if (!fortsetzung || liste.size() > vorher)
        zugang::meldeZeilen(m_listBox1, static_cast<int>(vorher));
    m_gezeigteListe = liste;
}

void TForm1::zeigeMarken()
{
    const auto zeige = [](QLabel* bild, const cyl::Marke& m) {
        if (!bild)
            return;
        bild->move(m.left, m.top);
        bild->setVisible(m.sichtbar);
        if (m.sichtbar)
            bild->raise();
    };
    // A marker never shown is not made for being hidden.
    for (int i = 0; i < cyl::FeldAnzahl; ++i) {
        const cyl::Marke& m = m_spiel.Chipmarken()[i];
        zeige(m.sichtbar ? chipmarke(i) : m_chipmarken[i], m);
    }
    for (int k = 0; k < 6; ++k) {
        const cyl::Marke& m = m_spiel.Prisonmarken()[k];
        zeige(m.sichtbar ? prisonmarke(k) : m_prisonmarken[k], m);
        const cyl::Marke& pm = m_spiel.PPrisonmarken()[k];
        zeige(pm.sichtbar ? pprisonmarke(k) : m_pprisonmarken[k], pm);
    }
}

void TForm1::zeigePermanenz()
{
    // The columns are handed over whole on every call, unlike the placement list, which grows line
    // by line.
    const auto spalte = [](const std::deque<std::string>& zeilen) {
        QStringList l;
        for (const auto& z : zeilen)
            l << stil::ausUtf8(z);
        return l;
    };
    const cyl::Permanenz& p = m_spiel.permanenz();
    m_memo1->setzeZeilen(spalte(p.rot));
    m_memo3->setzeZeilen(spalte(p.null));
    m_memo2->setzeZeilen(spalte(p.schwarz));
}

void TForm1::holeinsatz(int feld)
{
    if (!nimmtEingabe())
        return;
    const auto oeffnung = m_spiel.feldKlick(feld);
    zeigeMarken();
    if (oeffnung == cyl::Spiel::Oeffnung::KeinKapital) {
        emit keinKapital();
        return;
    }
    zeigeListe();
    emit einsatzGefragt();
}

void TForm1::altersatzClick()
{
    if (!nimmtEingabe())
        return;
    if (m_spiel.altersatz())
        zeigeZustand();
}

void TForm1::Image3Click()
{
    if (!nimmtEingabe())
        return;
    emit infoGefragt();
}

// A press by an assistive tool comes as no input event, so a hold's lock does not catch it.
bool TForm1::nimmtEingabe() const
{
    return isEnabled() && !Eingabesperre::aktiv();
}

void TForm1::Button2Click()
{
    // Goes through closeEvent, so EXIT obeys the same conditions as the title bar's close box.
    close();
}

void TForm1::closeEvent(QCloseEvent* event)
{
    // A disabled or held window takes no input, its close box included.
    if (!nimmtEingabe() || m_beendet) {
        event->ignore();
        return;
    }
    m_beendet = true;
    m_klaenge.stoppen();
    FormClose();
    event->accept();
    emit beendet();
}
