/*
 * Fetches the text of the clipboard or the X selection without making the calling thread wait for
 * the program that owns it. liesText leaves the reading to Qt when the application owns the text
 * itself or does not run on xcb; otherwise it starts a thread that runs liesX and posts the text
 * back. liesX goes through the X selection protocol on a connection of its own: it requests a
 * conversion, waits for the owner's answer, reads the property and gathers the pieces of a large
 * text. A missing or empty text ends without a call to fertig.
 */
#include "zwischenablage.h"

#include <QGuiApplication>
#include <QPointer>
#include <QStringDecoder>
#include <QThread>

#ifdef CYLINDOR_XCB
#include <xcb/xcb.h>

#include <poll.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#endif

namespace {

#ifdef CYLINDOR_XCB
using Uhr = std::chrono::steady_clock;

// Asks the server for the number behind a name, creating it if it is new; NONE when no reply
// comes. xcb allocates replies with malloc, hence the deleter.
xcb_atom_t atom(xcb_connection_t* c, const char* name)
{
    const auto antwort = std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)>(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr),
        &std::free);
    return antwort ? antwort->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// The next event of `typ` on `c`, or none once `bis` has passed.
std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> warte(xcb_connection_t* c, std::uint8_t typ, Uhr::time_point bis)
{
    // xcb's own queue is emptied before poll: an event read in while a reply was awaited no longer
    // shows on the socket, and poll would sleep past it. Events of other types are dropped, so a
    // caller can wait for just one type at a time.
    for (;;) {
        while (xcb_generic_event_t* e = xcb_poll_for_event(c)) {
            // The top bit marks events sent by another client, as the selection answer is: 0x9f
            // masked gives 31, XCB_SELECTION_NOTIFY.
            if ((e->response_type & 0x7f) == typ)
                return {e, &std::free};
            std::free(e);
        }
        if (xcb_connection_has_error(c))
            return {nullptr, &std::free};
        // Worked out anew on each pass, so unrelated events do not extend the wait. The result of
        // poll is not needed: after a timeout or an interruption the loop looks again.
        const auto rest = std::chrono::duration_cast<std::chrono::milliseconds>(bis - Uhr::now()).count();
        if (rest <= 0)
            return {nullptr, &std::free};
        pollfd p{xcb_get_file_descriptor(c), POLLIN, 0};
        ::poll(&p, 1, static_cast<int>(rest));
    }
}

// The property's value, deleted as it is read, which tells the owner to send the next piece.
std::optional<QByteArray> holeEigenschaft(xcb_connection_t* c, xcb_window_t w, xcb_atom_t prop, xcb_atom_t* typ)
{
    // The length is counted in 4-byte units, so 1 << 24 asks for up to 64 MiB.
    const auto antwort = std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)>(
        xcb_get_property_reply(c, xcb_get_property(c, 1, w, prop, XCB_GET_PROPERTY_TYPE_ANY, 0, 1 << 24), nullptr),
        &std::free);
    if (!antwort)
        return std::nullopt;
    *typ = antwort->type;
    const char* daten = static_cast<const char*>(xcb_get_property_value(antwort.get()));
    const int laenge = xcb_get_property_value_length(antwort.get());
    return QByteArray(daten, laenge);
}

// Asks the owner of `auswahl` on an X connection of its own for its text as UTF-8, then as
// Latin-1; the bytes as they came, or none by the deadline.
std::optional<QString> liesX(const QByteArray& anzeige, bool zwischenablage, int fristMs)
{
    // One deadline for both formats and all pieces: if the owner refuses UTF-8 after 1500 of 2000
    // ms, Latin-1 has 500 left.
    const auto bis = Uhr::now() + std::chrono::milliseconds(fristMs);
    // xcb_connect does not return null on failure, so the error is asked for separately, and even
    // a failed connection has to be released. Disconnecting also removes the window created below.
    const auto c = std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)>(
        xcb_connect(anzeige.isEmpty() ? nullptr : anzeige.constData(), nullptr), &xcb_disconnect);
    if (xcb_connection_has_error(c.get()))
        return std::nullopt;
    const xcb_screen_t* schirm = xcb_setup_roots_iterator(xcb_get_setup(c.get())).data;
    if (!schirm)
        return std::nullopt;
    const xcb_atom_t auswahl = zwischenablage ? atom(c.get(), "CLIPBOARD") : xcb_atom_t(XCB_ATOM_PRIMARY);
    const xcb_atom_t utf8 = atom(c.get(), "UTF8_STRING");
    const xcb_atom_t prop = atom(c.get(), "CYLINDOR_ABLAGE");
    const xcb_atom_t incr = atom(c.get(), "INCR");
    const xcb_window_t w = xcb_generate_id(c.get());
    // Needed for the pieces of a large text, which are announced by property events. It is set
    // before the first request so that no announcement is missed; the selection answer itself
    // comes without a mask.
    const std::uint32_t maske = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(c.get(), XCB_COPY_FROM_PARENT, w, schirm->root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      schirm->root_visual, XCB_CW_EVENT_MASK, &maske);
    for (const xcb_atom_t ziel : {utf8, static_cast<xcb_atom_t>(XCB_ATOM_STRING)}) {
        xcb_convert_selection(c.get(), w, auswahl, ziel, prop, XCB_CURRENT_TIME);
        // Requests are buffered, and warte only reads: without the flush the owner would not be
        // asked before the wait begins.
        xcb_flush(c.get());
        const auto e = warte(c.get(), XCB_SELECTION_NOTIFY, bis);
        if (!e)
            return std::nullopt;
        // No property means that there is no owner or that it cannot supply this format, so the
        // next one is tried. A timeout, by contrast, gives up altogether.
        if (reinterpret_cast<const xcb_selection_notify_event_t*>(e.get())->property == XCB_NONE)
            continue;
        xcb_atom_t typ = XCB_ATOM_NONE;
        auto daten = holeEigenschaft(c.get(), w, prop, &typ);
        xcb_flush(c.get());
        if (!daten)
            return std::nullopt;
        // With INCR the property holds a size estimate and not text, so it is discarded. Its
        // deletion in holeEigenschaft has already told the owner to begin.
        if (typ == incr) {
            // A large text comes in pieces, each announced by a new value of the property.
            daten->clear();
            for (;;) {
                const auto neu = warte(c.get(), XCB_PROPERTY_NOTIFY, bis);
                if (!neu)
                    return std::nullopt;
                const auto* p = reinterpret_cast<const xcb_property_notify_event_t*>(neu.get());
                // Our own deletions raise property events too; only a new value carries a piece.
                if (p->atom != prop || p->state != XCB_PROPERTY_NEW_VALUE)
                    continue;
                const auto stueck = holeEigenschaft(c.get(), w, prop, &typ);
                xcb_flush(c.get());
                if (!stueck)
                    return std::nullopt;
                // An empty piece is the owner's sign that the text is complete.
                if (stueck->isEmpty())
                    break;
                *daten += *stueck;
            }
        }
        if (ziel != utf8)
            return QString::fromLatin1(*daten);
        // A byte-order mark at the start is part of the text, as the amount rule sees it.
        QStringDecoder dekoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
        return QString(dekoder(*daten));
    }
    return std::nullopt;
}
#endif

} // namespace

Zwischenablage::Zwischenablage(QObject* parent)
    : QObject(parent)
{
}

// With Qt reading, fertig runs before this returns; with the thread, later from the event loop.
// Each threaded call has its own thread and connection, so the answers to overlapping calls can
// arrive in either order.
void Zwischenablage::liesText(QClipboard::Mode modus, std::function<void(const QString&)> fertig, int fristMs)
{
    QClipboard* ablage = QGuiApplication::clipboard();
    const bool selbst = modus == QClipboard::Clipboard ? ablage->ownsClipboard() : ablage->ownsSelection();
#ifdef CYLINDOR_XCB
    if (!selbst && QGuiApplication::platformName() == QLatin1String("xcb")) {
        const QByteArray anzeige = qgetenv("DISPLAY");
        const bool zwischenablage = modus == QClipboard::Clipboard;
        // This object may be destroyed while the thread is still reading. The pointer is tested
        // only in the delivered call, on the window thread, and fertig is then left out.
        QPointer<Zwischenablage> ich(this);
        QThread* leser = QThread::create([ich, anzeige, zwischenablage, fristMs, fertig = std::move(fertig)] {
            const std::optional<QString> text = liesX(anzeige, zwischenablage, fristMs);
            if (!text || text->isEmpty())
                return;
            // Handed over through the thread's own object, which lives on the window thread
            // and goes only after this has been delivered.
            QMetaObject::invokeMethod(
                QThread::currentThread(),
                [ich, fertig, t = *text] {
                    if (ich)
                        fertig(t);
                },
                Qt::QueuedConnection);
        });
        // The thread object has no parent and deletes itself; connected before the start, so that
        // even a quick end is noticed.
        connect(leser, &QThread::finished, leser, &QObject::deleteLater);
        leser->start();
        return;
    }
#endif
    Q_UNUSED(selbst);
    const QString text = ablage->text(modus);
    if (!text.isEmpty())
        fertig(text);
}
