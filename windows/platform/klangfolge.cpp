/*
 * Queues sounds and hands out their samples in order. spielen() and stoppen() both cut through
 * schneiden(), whose result tells the caller whether to flush the server; lesen() drains the front
 * and records in m_zuletzt which kind it read, which steers the next cut. Nothing here locks, so
 * callers on different threads must take turns.
 */
#include "klangfolge.h"

#include "eingebettet.h"

#include <algorithm>
#include <cstring>

namespace {
constexpr qint64 bytesFuerMs(qint64 ms)
{
    // Rounds to whole samples before doubling, so the result is even: 250 ms gives 5512 samples,
    // 11024 bytes.
    return ms * Klangfolge::rate / 1000 * 2;
}
} // namespace

void Klangfolge::abgeben(const Stueck& s)
{
    eingebettet::seitenAbgeben(s.pcm.constData(), s.pcm.size());
}

bool Klangfolge::schneiden()
{
    if (!m_folge.empty() && m_folge.front().blockierend) {
        // Keep the tail of the held sound, at most nachlaufMs of it.
        Stueck& vorn = m_folge.front();
        // Skips forward, never back: of 20000 bytes at pos 4000, reading resumes at 8976.
        vorn.pos = std::max(vorn.pos, vorn.pcm.size() - bytesFuerMs(nachlaufMs));
        vorn.pos -= vorn.pos % 2;
        m_folge.resize(1);
        return false;
    }
    // Read to its end, but perhaps still buffered at the server, so it must not be flushed.
    if (m_folge.empty() && m_zuletzt == Zuletzt::blockierend)
        return false;
    const bool verwerfen = !m_folge.empty() || m_zuletzt == Zuletzt::hintergrund;
    if (!m_folge.empty())
        abgeben(m_folge.front());
    m_folge.clear();
    m_zuletzt = Zuletzt::nichts;
    return verwerfen;
}

bool Klangfolge::spielen(const QByteArray& pcm, bool schleife, bool blockierend)
{
    const bool verwerfen = schneiden();
    // The cut stands even so; an empty loop queued here would keep lesen() spinning.
    if (pcm.size() < 2)
        return verwerfen;
    if (m_folge.empty() && m_zuletzt != Zuletzt::blockierend)
        m_folge.push_back({QByteArray(bytesFuerMs(vorlaufMs), '\0'), 0, false, false});
    m_folge.push_back({pcm.left(pcm.size() - pcm.size() % 2), 0, schleife && !blockierend, blockierend});
    return verwerfen;
}

bool Klangfolge::stoppen()
{
    return schneiden();
}

qint64 Klangfolge::lesen(char* ziel, qint64 max)
{
    max -= max % 2;
    qint64 gelesen = 0;
    while (gelesen < max && !m_folge.empty()) {
        Stueck& vorn = m_folge.front();
        const qint64 stueck = std::min(max - gelesen, vorn.pcm.size() - vorn.pos);
        std::memcpy(ziel + gelesen, vorn.pcm.constData() + vorn.pos, static_cast<size_t>(stueck));
        gelesen += stueck;
        vorn.pos += stueck;
        m_zuletzt = vorn.blockierend ? Zuletzt::blockierend : Zuletzt::hintergrund;
        if (vorn.pos == vorn.pcm.size()) {
            if (vorn.schleife) {
                vorn.pos = 0; // joins without a gap
            } else {
                abgeben(vorn);
                m_folge.pop_front();
            }
        }
    }
    return gelesen;
}

void Klangfolge::verlieren()
{
    if (!m_folge.empty() && !m_folge.front().schleife)
        abgeben(m_folge.front());
    std::erase_if(m_folge, [](const Stueck& s) { return !s.schleife; });
    // A sound started on an empty queue now gets its lead of silence again.
    m_zuletzt = Zuletzt::nichts;
}
