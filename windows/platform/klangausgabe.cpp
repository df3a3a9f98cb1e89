#include "klangausgabe.h"
#include "klangfolge.h"

#include <pulse/pulseaudio.h>

#include <dlfcn.h>

#include <thread>

namespace {

// The sound server's client library is opened on a thread of its own, beside the table's
// start: it pulls in a dozen libraries of its own, which the table does not need to
// appear. Where it is missing, the game is silent.
#define PULSE_FUNKTIONEN(X)          \
    X(pa_channel_map_init_mono)      \
    X(pa_context_connect)            \
    X(pa_context_disconnect)         \
    X(pa_context_get_state)          \
    X(pa_context_new_with_proplist)  \
    X(pa_context_set_state_callback) \
    X(pa_context_unref)              \
    X(pa_gettimeofday)               \
    X(pa_mainloop_api_once)          \
    X(pa_operation_unref)            \
    X(pa_proplist_free)              \
    X(pa_proplist_new)               \
    X(pa_proplist_sets)              \
    X(pa_stream_begin_write)         \
    X(pa_stream_cancel_write)        \
    X(pa_stream_connect_playback)    \
    X(pa_stream_cork)                \
    X(pa_stream_disconnect)          \
    X(pa_stream_flush)               \
    X(pa_stream_get_state)           \
    X(pa_stream_new)                 \
    X(pa_stream_set_state_callback)  \
    X(pa_stream_set_write_callback)  \
    X(pa_stream_unref)               \
    X(pa_stream_writable_size)       \
    X(pa_stream_write)               \
    X(pa_threaded_mainloop_free)     \
    X(pa_threaded_mainloop_get_api)  \
    X(pa_threaded_mainloop_lock)     \
    X(pa_threaded_mainloop_new)      \
    X(pa_threaded_mainloop_start)    \
    X(pa_threaded_mainloop_stop)     \
    X(pa_threaded_mainloop_unlock)   \
    X(pa_timeval_add)

struct Pulse {
#define PULSE_FELD(f) decltype(&::f) f = nullptr;
    PULSE_FUNKTIONEN(PULSE_FELD)
#undef PULSE_FELD
};
Pulse g_pulse;

bool ladePulse()
{
    static const bool ok = [] {
        void* bibliothek = dlopen("libpulse.so.0", RTLD_NOW | RTLD_LOCAL);
        if (!bibliothek)
            return false;
        bool alle = true;
#define PULSE_LADEN(f) alle = alle && (g_pulse.f = reinterpret_cast<decltype(&::f)>(dlsym(bibliothek, #f)));
        PULSE_FUNKTIONEN(PULSE_LADEN)
#undef PULSE_LADEN
        return alle;
    }();
    return ok;
}

constexpr pa_sample_spec format{PA_SAMPLE_S16LE, Klangfolge::rate, 1};

constexpr uint32_t bytesFuerMs(uint32_t ms)
{
    return ms * Klangfolge::rate / 1000 * 2;
}

// Every call from the window thread takes the loop's lock; the callbacks run on
// the loop's thread with the lock already held.
class Sperre {
public:
    explicit Sperre(pa_threaded_mainloop* loop)
        : m_loop(loop)
    {
        g_pulse.pa_threaded_mainloop_lock(m_loop);
    }
    ~Sperre() { g_pulse.pa_threaded_mainloop_unlock(m_loop); }
    Sperre(const Sperre&) = delete;
    Sperre& operator=(const Sperre&) = delete;

private:
    pa_threaded_mainloop* m_loop;
};

// One playback stream for the whole program, fed from a Klangfolge as the server
// asks for data. A cut throws away what the server has buffered, so a new sound is
// heard at once; a short buffer keeps the sound close to the game's clock.
class ServerAusgabe final : public Klangausgabe {
public:
    // Loading the library and reaching the server take a while on a busy machine, longer
    // than a call lasts. Both happen on a thread of their own right away, so the window
    // thread does not wait for them and the first sound finds the stream ready.
    ServerAusgabe()
    {
        m_start = std::thread([this] { starten(); });
    }

    ~ServerAusgabe() override
    {
        if (!gestartet())
            return;
        {
            Sperre s(m_loop);
            pa_mainloop_api* api = g_pulse.pa_threaded_mainloop_get_api(m_loop);
            if (m_neuversuch)
                api->time_free(m_neuversuch);
            m_neuversuch = nullptr;
            if (m_ruhe)
                api->time_free(m_ruhe);
            m_ruhe = nullptr;
            trennen();
        }
        g_pulse.pa_threaded_mainloop_stop(m_loop);
        g_pulse.pa_threaded_mainloop_free(m_loop);
    }

    void spielen(const QByteArray& pcm, bool schleife, bool blockierend) override
    {
        if (!gestartet())
            return;
        Sperre s(m_loop);
        weiter(m_folge.spielen(pcm, schleife, blockierend));
    }

    void stoppen() override
    {
        if (!gestartet())
            return;
        Sperre s(m_loop);
        weiter(m_folge.stoppen());
    }

private:
    void starten()
    {
        if (!ladePulse())
            return;
        pa_threaded_mainloop* loop = g_pulse.pa_threaded_mainloop_new();
        if (!loop)
            return;
        if (g_pulse.pa_threaded_mainloop_start(loop) < 0) {
            g_pulse.pa_threaded_mainloop_free(loop);
            return;
        }
        m_loop = loop;
        Sperre s(m_loop);
        verbinden();
    }

    // Whether the loop runs; waits for the start only if a sound comes before it is done.
    bool gestartet()
    {
        if (m_start.joinable())
            m_start.join();
        return m_loop != nullptr;
    }

    void weiter(bool verwerfen)
    {
        if (!bereit()) {
            verbinden();
            return;
        }
        if (verwerfen)
            fertig(g_pulse.pa_stream_flush(m_strom, nullptr, nullptr));
        fuellen(g_pulse.pa_stream_writable_size(m_strom));
        if (m_folge.leer() && verwerfen)
            korken(); // cut to silence: nothing buffered is left to hear
    }

    static void fertig(pa_operation* op)
    {
        if (op)
            g_pulse.pa_operation_unref(op);
    }

    bool bereit() const { return m_strom && g_pulse.pa_stream_get_state(m_strom) == PA_STREAM_READY; }

    void verbinden()
    {
        if (m_kontext) {
            const pa_context_state_t z = g_pulse.pa_context_get_state(m_kontext);
            if (PA_CONTEXT_IS_GOOD(z))
                return; // on its way
            trennen();
        }
        pa_proplist* eigenschaften = g_pulse.pa_proplist_new();
        g_pulse.pa_proplist_sets(eigenschaften, PA_PROP_APPLICATION_NAME, "Cylindor");
        g_pulse.pa_proplist_sets(eigenschaften, PA_PROP_APPLICATION_ICON_NAME, "io.github.cylindor.Cylindor");
        g_pulse.pa_proplist_sets(eigenschaften, PA_PROP_MEDIA_ROLE, "game");
        m_kontext = g_pulse.pa_context_new_with_proplist(g_pulse.pa_threaded_mainloop_get_api(m_loop), "Cylindor", eigenschaften);
        g_pulse.pa_proplist_free(eigenschaften);
        if (!m_kontext)
            return;
        g_pulse.pa_context_set_state_callback(m_kontext, &ServerAusgabe::kontextZustand, this);
        // Never start a sound server of our own: no server means no sound.
        if (g_pulse.pa_context_connect(m_kontext, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
            verloren();
    }

    // A corked stream is no longer mixed: the server lets the sink suspend once every stream
    // on it is corked, as for a closed program, and a sound card is powered down meanwhile.
    void korken()
    {
        if (!m_strom || m_gekorkt)
            return;
        m_gekorkt = true;
        fertig(g_pulse.pa_stream_cork(m_strom, 1, nullptr, nullptr));
    }

    void entkorken()
    {
        if (!m_strom || !m_gekorkt)
            return;
        m_gekorkt = false;
        fertig(g_pulse.pa_stream_cork(m_strom, 0, nullptr, nullptr));
    }

    // Once the last sound is written, the stream is corked after the server has had the time
    // to play what it holds; a later write puts that moment off.
    void ruheNachLetztem()
    {
        pa_mainloop_api* api = g_pulse.pa_threaded_mainloop_get_api(m_loop);
        timeval wann{};
        g_pulse.pa_timeval_add(g_pulse.pa_gettimeofday(&wann), ruheNachMs * PA_USEC_PER_MSEC);
        if (m_ruhe)
            api->time_restart(m_ruhe, &wann);
        else
            m_ruhe = api->time_new(api, &wann, &ServerAusgabe::ruhe, this);
    }

    static void ruhe(pa_mainloop_api* api, pa_time_event* e, const timeval*, void* selbst)
    {
        auto* a = static_cast<ServerAusgabe*>(selbst);
        api->time_free(e);
        a->m_ruhe = nullptr;
        if (a->m_folge.leer() && a->bereit())
            a->korken();
    }

    void trennen()
    {
        if (m_strom) {
            g_pulse.pa_stream_set_state_callback(m_strom, nullptr, nullptr);
            g_pulse.pa_stream_set_write_callback(m_strom, nullptr, nullptr);
            g_pulse.pa_stream_disconnect(m_strom);
            g_pulse.pa_stream_unref(m_strom);
            m_strom = nullptr;
            m_gekorkt = false;
        }
        if (m_kontext) {
            g_pulse.pa_context_set_state_callback(m_kontext, nullptr, nullptr);
            g_pulse.pa_context_disconnect(m_kontext);
            g_pulse.pa_context_unref(m_kontext);
            m_kontext = nullptr;
        }
    }

    void oeffneStrom()
    {
        pa_channel_map karte;
        g_pulse.pa_channel_map_init_mono(&karte);
        m_strom = g_pulse.pa_stream_new(m_kontext, "Cylindor", &format, &karte);
        if (!m_strom) {
            verloren();
            return;
        }
        g_pulse.pa_stream_set_state_callback(m_strom, &ServerAusgabe::stromZustand, this);
        g_pulse.pa_stream_set_write_callback(m_strom, &ServerAusgabe::schreibbar, this);
        pa_buffer_attr puffer{};
        puffer.maxlength = static_cast<uint32_t>(-1);
        puffer.tlength = bytesFuerMs(puffergroesseMs);
        puffer.prebuf = bytesFuerMs(20);
        puffer.minreq = bytesFuerMs(10);
        puffer.fragsize = static_cast<uint32_t>(-1);
        // The buffer as asked, not the server's idea of a latency: PipeWire then keeps a
        // steady delay instead of dropping samples to shorten it while a sound plays. Asked
        // for in pieces of minreq, early: PipeWire runs its graph at that cycle, not at one of
        // the buffer's length (100 ms), which a sound from silence would wait for.
        // Corked until the first sound: a table that stands silent asks nothing of the server.
        m_gekorkt = true;
        const auto flags = static_cast<pa_stream_flags_t>(PA_STREAM_START_CORKED | PA_STREAM_EARLY_REQUESTS);
        if (g_pulse.pa_stream_connect_playback(m_strom, nullptr, &puffer, flags, nullptr, nullptr) < 0)
            verloren();
    }

    void fuellen(size_t n)
    {
        if (!bereit() || n == 0 || n == static_cast<size_t>(-1))
            return;
        void* ziel = nullptr;
        if (g_pulse.pa_stream_begin_write(m_strom, &ziel, &n) < 0 || !ziel)
            return;
        const qint64 gelesen = m_folge.lesen(static_cast<char*>(ziel), static_cast<qint64>(n));
        if (gelesen <= 0) {
            g_pulse.pa_stream_cancel_write(m_strom);
            return;
        }
        g_pulse.pa_stream_write(m_strom, ziel, static_cast<size_t>(gelesen), nullptr, 0, PA_SEEK_RELATIVE);
        // Written before the stream runs again, so the server starts on the sound itself.
        entkorken();
        if (m_folge.leer())
            ruheNachLetztem();
    }

    // The server went away or never came. Once it is back, the next sound reconnects,
    // and so does a retry now and then while a loop is meant to sound.
    void verloren()
    {
        trennen();
        m_folge.verlieren();
        if (!m_folge.schleift() || m_neuversuch)
            return;
        pa_mainloop_api* api = g_pulse.pa_threaded_mainloop_get_api(m_loop);
        timeval wann{};
        g_pulse.pa_timeval_add(g_pulse.pa_gettimeofday(&wann), neuversuchMs * PA_USEC_PER_MSEC);
        m_neuversuch = api->time_new(api, &wann, &ServerAusgabe::neuversuch, this);
    }

    static void neuversuch(pa_mainloop_api* api, pa_time_event* e, const timeval*, void* selbst)
    {
        auto* a = static_cast<ServerAusgabe*>(selbst);
        api->time_free(e);
        a->m_neuversuch = nullptr;
        if (a->m_folge.schleift())
            a->verbinden();
    }

    // Tearing down a context or stream inside its own callback is not safe; leave it
    // to the loop's next turn.
    void spaeterVerloren()
    {
        pa_mainloop_api* api = g_pulse.pa_threaded_mainloop_get_api(m_loop);
        g_pulse.pa_mainloop_api_once(
            api, [](pa_mainloop_api*, void* selbst) { static_cast<ServerAusgabe*>(selbst)->verlorenFallsKaputt(); }, this);
    }

    void verlorenFallsKaputt()
    {
        const bool kontextKaputt = m_kontext && !PA_CONTEXT_IS_GOOD(g_pulse.pa_context_get_state(m_kontext));
        const bool stromKaputt = m_strom && !PA_STREAM_IS_GOOD(g_pulse.pa_stream_get_state(m_strom));
        if (kontextKaputt || stromKaputt)
            verloren();
    }

    static void kontextZustand(pa_context* k, void* selbst)
    {
        auto* a = static_cast<ServerAusgabe*>(selbst);
        switch (g_pulse.pa_context_get_state(k)) {
        case PA_CONTEXT_READY:
            if (!a->m_strom)
                a->oeffneStrom();
            break;
        case PA_CONTEXT_FAILED:
        case PA_CONTEXT_TERMINATED:
            a->spaeterVerloren();
            break;
        default:
            break;
        }
    }

    static void stromZustand(pa_stream* s, void* selbst)
    {
        auto* a = static_cast<ServerAusgabe*>(selbst);
        switch (g_pulse.pa_stream_get_state(s)) {
        case PA_STREAM_READY:
            a->fuellen(g_pulse.pa_stream_writable_size(s));
            break;
        case PA_STREAM_FAILED:
        case PA_STREAM_TERMINATED:
            a->spaeterVerloren();
            break;
        default:
            break;
        }
    }

    static void schreibbar(pa_stream*, size_t n, void* selbst)
    {
        static_cast<ServerAusgabe*>(selbst)->fuellen(n);
    }

    static constexpr uint32_t puffergroesseMs = 120;
    static constexpr uint32_t neuversuchMs = 500;
    // The buffer played out, with room for a server that came late to it.
    static constexpr uint32_t ruheNachMs = puffergroesseMs + 400;

    pa_threaded_mainloop* m_loop = nullptr;
    pa_context* m_kontext = nullptr;
    pa_stream* m_strom = nullptr;
    pa_time_event* m_neuversuch = nullptr;
    pa_time_event* m_ruhe = nullptr;
    bool m_gekorkt = false;
    Klangfolge m_folge;
    std::thread m_start;
};

} // namespace

std::unique_ptr<Klangausgabe> serverAusgabe()
{
    return std::make_unique<ServerAusgabe>();
}
