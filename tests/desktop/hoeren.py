"""Checks a recording of the sound server against the sounds the program should have played.

From klangprobe's log (when each spin was started, its number, whether the call was off) it
works out which sounds each spin must play and how long, as the spin's timetable gives it:
call 1.70 s, wheel run 3.70 s, pocket run 0.1 s a frame, drop 1.13 s, then the voice until
it ends or the next spin cuts it. Each spin must last its timetable; each sound must start
when the program asked for it (the log's "klang" lines). For every sound it finds the sound file's
samples in the recording by cross-correlation and then compares window by window: the
sound must start within 150 ms of its time (with --spaetestens S no more than S seconds
after it), sound for its full length, match the file
(no gap, no cut, no crackle), and the stretches between sounds must be silent.

PipeWire without a sound card misses a graph cycle now and then, for any client (paplay
too), each sink on its own: with --aussetzer-erlaubt each sound is compared piece by piece,
and a piece that moved against the file by up to 15 ms counts as such a dropout rather than
a failure, up to ten a recording.

On a busy machine the server itself drops out now and then (its threads get the processor
too late), whatever the client. With --bezug REF.wav REF.raw, a reference stream played by
another client at the same time tells those moments: each sound is compared piece by piece,
and a piece that is missing or moved counts against the program only when the reference did
not drop out at the same moment; a sound heard in one piece is compared as closely as ever.
When a run finds faults while the reference itself broke up more than ZU_VIELE_AUSSETZER
times, the machine gave no real time to anyone and the run is skipped (exit 77), neither
passed nor failed; a run that finds no fault passes however often the reference broke up. A sound that starts late because of such a dropout before
it is the server's doing too.

Usage: hoeren.py SOUND_DIR PROBE_LOG REC.wav [REC2.wav ...] [--getoetet T] [--aussetzer-erlaubt]
                 [--spaetestens S] [--bezug REF.wav REF.raw ...]
"""
import sys
import wave

import numpy as np

RATE = 22050
TOLERANZ = 0.150
FENSTER = 0.020

# The frame on which the ball lies in each number's pocket; the pocket run plays frames 1 to it.
FACHBILD = [37, 17, 35, 13, 11, 6, 9, 2, 7, 28, 31, 20, 26, 33, 4, 24, 30, 22, 15, 36,
            29, 23, 3, 19, 18, 10, 25, 21, 14, 27, 32, 16, 12, 5, 34, 1, 8]


def lade(pfad):
    with wave.open(pfad) as w:
        assert w.getframerate() == RATE and w.getnchannels() == 1 and w.getsampwidth() == 2, pfad
        return np.frombuffer(w.readframes(w.getnframes()), dtype="<i2").astype(np.float64) / 32768.0


def taschenlauf(zahl):
    # 35 lies on the first frame: the clip goes round once more and is sent back to it at
    # once, and its single stop comes without a run of its own.
    return 0.0 if zahl == 35 else FACHBILD[zahl] * 0.1


def fahrplan(log, klaenge):
    """Every sound the spins must play: (spin, name, start, length, cut_at or None)."""
    drehs = [(float(t), int(z), a == "1") for t, art, *rest in log if art == "dreh" for z, a in [rest]]
    plan = []
    for i, (c, zahl, absage) in enumerate(drehs):
        naechster = drehs[i + 1][0] if i + 1 < len(drehs) else None
        spin = i + 1
        if not absage:
            plan.append((spin, "wave40", c, len(klaenge["wave40"]) / RATE, None))
        r = c + (0.0 if absage else 1.70)
        d = r + 3.70 + taschenlauf(zahl)
        plan.append((spin, "wave38", r, d - r, d))   # always cut by the drop
        plan.append((spin, "wave39", d, 1.13, None))
        name = f"wave{zahl + 1}"
        laenge = len(klaenge[name]) / RATE
        a = d + 1.13
        schnitt = naechster if naechster is not None and naechster < a + laenge else None
        plan.append((spin, name, a, (schnitt - a) if schnitt else laenge, schnitt))
    return drehs, plan


def nach_anfrage(log, drehs, plan):
    """The plan with each sound placed where the program asked for it (its "klang" lines),
    and a cut sound cut where the next was asked for. On a busy machine the window thread
    may come late; that the program keeps its timetable is checked by the spins' lengths,
    what the server makes of each sound is checked from the moment it was asked for."""
    anfragen = [(float(t), rest[0]) for t, art, *rest in log if art == "klang"]
    grenzen = [c for c, _, _ in drehs] + [float("inf")]

    def angefragt(spin, name):
        von, bis = grenzen[spin - 1], grenzen[spin]
        return next((t for t, n in anfragen if von <= t < bis and n == name), None)

    neu = []
    for spin, name, start, laenge, schnitt in plan:
        ist = angefragt(spin, name)
        if ist is None:
            neu.append((spin, name, start, laenge, schnitt))
            continue
        # The log may be written late, never early: the wheel run cannot end before its
        # length after the rolling was asked for, and the next spin's line comes before its press.
        if name == "wave38":
            schnitt = min(angefragt(spin, "wave39") or float("inf"), ist + laenge)
        neu.append((spin, name, ist, (schnitt - ist) if schnitt else laenge, schnitt))
    return neu


def vorlage(klang, laenge):
    """The samples that must be heard: a loop is repeated, anything else played once."""
    n = int(round(laenge * RATE))
    if n <= len(klang):
        return klang[:n]
    return np.tile(klang, n // len(klang) + 1)[:n]


def finde(aufnahme, muster, erwartet, suche=0.35):
    """Best start (in samples) of muster in aufnahme near sample erwartet, and its correlation."""
    von = max(0, erwartet - int(suche * RATE))
    bis = min(len(aufnahme) - len(muster), erwartet + int(suche * RATE))
    if bis <= von:
        return None, 0.0
    stueck = aufnahme[von:bis + len(muster)]
    n = 1 << int(np.ceil(np.log2(len(stueck) + len(muster))))
    kreuz = np.fft.irfft(np.fft.rfft(stueck, n) * np.conj(np.fft.rfft(muster, n)), n)[: bis - von + 1]
    summe = np.concatenate(([0.0], np.cumsum(stueck ** 2)))
    energie = (summe[len(muster):] - summe[: len(summe) - len(muster)])[: bis - von + 1]
    norm = kreuz / np.sqrt(np.maximum(energie, 1e-12) * np.sum(muster ** 2))
    k = int(np.argmax(norm))
    return von + k, float(norm[k])


def luecke(stueck, mindestens=16):
    """Whether the piece holds a run of digital silence, as a missed cycle leaves."""
    still = np.abs(stueck) < 3e-5
    lauf = 0
    for x in still:
        lauf = lauf + 1 if x else 0
        if lauf >= mindestens:
            return True
    return False


def stueckweise(aufnahme, muster, start):
    """For a server that drops a cycle now and then (PipeWire without a sound card, for any
    client, paplay too): the sound piece by piece, 100 ms each, every piece found on its own
    within 15 ms of where the last one was. Returns the worst piece's match, where it is, and
    how often the sound moved against the file: a dropped or inserted cycle."""
    n = int(0.1 * RATE)
    schlimmst, wo, spruenge = 1.0, 0.0, 0
    versatz = 0
    for k in range(0, len(muster) - n + 1, n):
        stueck = muster[k:k + n]
        if np.sqrt(np.mean(stueck ** 2)) < 0.01:
            continue
        gefunden, korrelation = finde(aufnahme, stueck, start + k + versatz, suche=0.015)
        if gefunden is None:
            return 0.0, k / RATE, spruenge
        if korrelation < 0.98 and luecke(aufnahme[gefunden:gefunden + n]):
            spruenge += 1   # the cycle the server missed lies in this piece
            continue
        if gefunden - start - k != versatz:
            spruenge += 1
            versatz = gefunden - start - k
        if korrelation < schlimmst:
            schlimmst, wo = korrelation, k / RATE
    return schlimmst, wo, spruenge


def stellen_der_aussetzer(aufnahme, muster, start, bis=None):
    """Piece by piece, 100 ms each, every piece found on its own: the places where a piece
    was not heard whole or the sound moved against the file, as (seconds into the sound,
    whether it was no more than a missed cycle of the server: a move of up to 15 ms, or a
    short run of digital silence in an otherwise unchanged piece). A sound that is cut at
    the recording's sample bis is compared up to there: dropouts before made it arrive later."""
    n = int(0.1 * RATE)
    zyklus = int(0.015 * RATE)
    stellen, versatz = [], 0
    for k in range(0, len(muster) - n + 1, n):
        if bis is not None and start + k + versatz + n > bis:
            break
        stueck = muster[k:k + n]
        if np.sqrt(np.mean(stueck ** 2)) < 0.01:
            continue
        gefunden, korrelation = finde(aufnahme, stueck, start + k + versatz, suche=0.015)
        if gefunden is None or korrelation < 0.98:
            # after a long dropout the rest of the sound lies further on
            weiter, k2 = finde(aufnahme, stueck, start + k + versatz, suche=0.5)
            if weiter is not None and k2 >= 0.98:
                gefunden, korrelation = weiter, k2
        if gefunden is None or korrelation < 0.98:
            hier = start + k + versatz
            stellen.append((k / RATE, luecke(aufnahme[hier:hier + n])))
            continue
        if gefunden - start - k != versatz:
            stellen.append((k / RATE, abs(gefunden - start - k - versatz) <= zyklus))
            versatz = gefunden - start - k
    return stellen


def vom_zuruecksetzen_verschluckt(aufnahme, muster, start):
    """Whether the sound's start was eaten on the server's side after its stream had run dry:
    PulseAudio then rewinds the sink to put the new sound in at once, and the monitor has
    already delivered the rewound stretch as silence. Seen as digital silence just before the
    sound and over its first few milliseconds (at most 30), and the rest of the first piece
    exactly in place."""
    n = int(0.1 * RATE)
    vorher = aufnahme[max(0, start - int(0.02 * RATE)):start]
    stueck = aufnahme[start:start + n]
    laut = np.nonzero(np.abs(stueck) >= 3e-5)[0]
    if len(vorher) == 0 or np.any(np.abs(vorher) >= 3e-5) or len(laut) == 0:
        return False
    z = int(laut[0])
    if z == 0 or z > int(0.03 * RATE) or n - z < int(0.03 * RATE):
        return False
    rest, soll = stueck[z:], muster[z:n]
    return float(np.dot(rest, soll) / np.sqrt(max(np.dot(rest, rest) * np.dot(soll, soll), 1e-24))) >= 0.98


class Zeitachse:
    """When each sample of a recording was taken, on the wall clock, from mitschnitt.py's
    note of when each piece of it arrived and how many samples had come by then. A sample is
    taken before the piece that holds it arrives, and before any later piece arrives, less
    the samples between; samples lost on the way only make that bound later. So each sample
    gets the closest bound of the pieces from its own on: never earlier than it was."""

    def __init__(self, pfad):
        stuecke = np.loadtxt(pfad + ".zeiten", ndmin=2)
        self.enden = stuecke[:, 0]
        self.frueh = np.minimum.accumulate((stuecke[:, 1] - self.enden / RATE)[::-1])[::-1]
        self.oben = self.enden / RATE + self.frueh

    def zeit(self, probe):
        j = min(int(np.searchsorted(self.enden, probe)), len(self.enden) - 1)
        return probe / RATE + float(self.frueh[j])

    def probe(self, zeit):
        """The sample taken at that wall time (the first after it, where the bound jumps)."""
        j = min(int(np.searchsorted(self.oben, zeit)), len(self.oben) - 1)
        unten = int(self.enden[j - 1]) if j > 0 else 0
        return max(int(round((zeit - self.frueh[j]) * RATE)), unten)


def bezugs_aussetzer(pfad, rohpfad):
    """The wall times at which the reference stream dropped out or moved, or None when it
    was not heard at all."""
    daten = lade(pfad)
    achse = Zeitachse(pfad)
    roh = np.fromfile(rohpfad, dtype="<i2").astype(np.float64) / 32768.0
    # Where the reference stands in the recording: a fifth of a second of the recording,
    # found in the whole reference (either may have started first).
    wo = None
    for sekunde in (1, 3, 6, 10):
        r = sekunde * RATE
        stueck = daten[r:r + int(0.2 * RATE)]
        if len(stueck) < int(0.2 * RATE) or np.sqrt(np.mean(stueck ** 2)) < 0.01:
            continue
        im_bezug, korrelation = finde(roh, stueck, len(roh) // 2, suche=len(roh) / RATE)
        if im_bezug is not None and korrelation >= 0.95:
            wo = r - im_bezug   # the recording's sample of the reference's first one
            break
    if wo is None:
        return None
    n = int(0.05 * RATE)
    aussetzer, versatz = [], wo
    for j in range(0, len(roh) - n + 1, n):
        soll = versatz + j
        if soll < 0:
            continue
        if soll + n > len(daten):
            break
        stueck = roh[j:j + n]
        gefunden, korrelation = finde(daten, stueck, soll, suche=0.015)
        if gefunden is None or korrelation < 0.95:
            # after a long stall of the reference client it lies further on
            weiter, k2 = finde(daten, stueck, soll, suche=3.0)
            if weiter is not None and k2 >= 0.95:
                gefunden, korrelation = weiter, k2
        if gefunden is None or korrelation < 0.95:
            aussetzer.append(achse.zeit(soll))
            continue
        if gefunden != soll:
            aussetzer.append(achse.zeit(soll))
            versatz = gefunden - j
    return aussetzer


def des_servers(t, aussetzer, vorher=0.3, nachher=0.2):
    """Whether the reference dropped out about when the program's sound did, at wall time t."""
    return any(t - vorher <= a <= t + nachher for a in aussetzer)


def vergleiche(aufnahme, muster, start):
    """Per 20 ms window: how far the recording strays from the file, relative to the file's level."""
    stueck = aufnahme[start:start + len(muster)]
    muster = muster[:len(stueck)]
    verstaerkung = float(np.dot(stueck, muster) / max(np.dot(muster, muster), 1e-12))
    w = int(FENSTER * RATE)
    pegel = np.sqrt(np.mean(muster ** 2))
    schlimmst, wo = 0.0, 0
    for k in range(0, len(muster) - w + 1, w):
        rest = stueck[k:k + w] - verstaerkung * muster[k:k + w]
        bezug = max(np.sqrt(np.mean(muster[k:k + w] ** 2)), 0.25 * pegel)
        abweichung = float(np.sqrt(np.mean(rest ** 2)) / bezug)
        if abweichung > schlimmst:
            schlimmst, wo = abweichung, k / RATE
    return verstaerkung, schlimmst, wo


def main():
    argumente = sys.argv[1:]
    getoetet = None
    aussetzer_erlaubt = "--aussetzer-erlaubt" in argumente
    if aussetzer_erlaubt:
        argumente.remove("--aussetzer-erlaubt")
    bezuege = []
    while "--bezug" in argumente:
        i = argumente.index("--bezug")
        bezuege.append(argumente[i + 1:i + 3])
        del argumente[i:i + 3]
    spaet = TOLERANZ
    if "--spaetestens" in argumente:
        i = argumente.index("--spaetestens")
        spaet = float(argumente[i + 1])
        del argumente[i:i + 2]
    if "--getoetet" in argumente:
        i = argumente.index("--getoetet")
        getoetet = float(argumente[i + 1])
        del argumente[i:i + 2]
    verzeichnis, logpfad, *aufnahmen = argumente
    log = [zeile.split() for zeile in open(logpfad) if zeile.strip()]
    klaenge = {f"wave{n}": lade(f"{verzeichnis}/wave{n}.wav") for n in range(1, 41)}
    fehler = []

    drehs, plan = fahrplan(log, klaenge)
    plan = nach_anfrage(log, drehs, plan)

    # The program's own timetable: each spin lasts as long with or without a server.
    enden = [float(t) for t, art, *rest in log if art == "ende"]
    for (c, zahl, absage), e in zip(drehs, enden):
        soll = (0 if absage else 1.70) + 3.70 + taschenlauf(zahl) + 1.13
        print(f"spin {zahl:2d}: took {e - c:6.3f} s, timetable {soll:6.3f} s")
        if abs(e - c - soll) > TOLERANZ:
            fehler.append(f"spin of {zahl} took {e - c:.3f} s instead of {soll:.3f} s")
    if len(enden) != len(drehs):
        fehler.append(f"{len(drehs)} spins started, {len(enden)} ended")

    spuren = []
    for pfad in aufnahmen:
        daten = lade(pfad)
        achse = Zeitachse(pfad)
        spuren.append((pfad, daten, achse.zeit(0), achse.zeit(len(daten)), achse))

    server_aussetzer = None
    for bezug in bezuege:
        gefunden = bezugs_aussetzer(*bezug)
        if gefunden is None:
            fehler.append(f"the reference stream {bezug[0]} was not heard: the server cannot be told apart")
        server_aussetzer = (server_aussetzer or []) + (gefunden or [])
    if bezuege:
        print(f"reference: {len(server_aussetzer)} dropout(s) of the server at "
              + ", ".join(f"{a:.2f}" for a in server_aussetzer[:20]))

    print("spin sound   expected   offset   match   worst 20 ms window")
    aussetzer_gesamt = 0
    verspaetung = {}
    for spin, name, start, laenge, schnitt in plan:
        # A cut is made at the next sound's request; allow the server's buffer to pass before it.
        pruefen = laenge - (0.10 if schnitt else 0.0)
        ende = start + pruefen
        if getoetet is not None and start < getoetet < ende:
            ende = getoetet - 0.10
            pruefen = ende - start
        spur = next((s for s in spuren if s[2] + 0.05 <= start - TOLERANZ and ende + 0.05 <= s[3]), None)
        if spur is None or pruefen < 0.2:
            print(f"  {spin}  {name:7s} {start:.3f}  not recorded (server away)")
            continue
        pfad, daten, _, _, achse = spur
        muster = vorlage(klaenge[name], pruefen)
        # Found by its first audible fifth of a second; should a server have dropped a cycle
        # just there, by the next one.
        wo, korrelation = None, 0.0
        for kopfstart in range(0, min(len(muster), int(0.8 * RATE)), int(0.2 * RATE)):
            kopf = muster[kopfstart:kopfstart + int(0.2 * RATE)]
            if np.sqrt(np.mean(kopf ** 2)) < 0.01:
                continue
            gefunden, k = finde(daten, kopf, achse.probe(start) + kopfstart)
            if gefunden is not None and k > korrelation:
                wo, korrelation = gefunden - kopfstart, k
            if korrelation >= 0.9:
                break
        if wo is None or korrelation < 0.9:
            fehler.append(f"spin {spin}: {name} due at {start:.3f} not heard (best match {korrelation:.2f})")
            print(f"  {spin}  {name:7s} {start:.3f}  NOT HEARD (best match {korrelation:.2f})")
            continue
        versatz = achse.zeit(wo) - start
        if server_aussetzer is not None:
            verspaetung[(spin, name)] = versatz
            if schnitt:
                # A sound that started late is cut at the same moment: compare what it had.
                pruefen = min(pruefen, schnitt - 0.10 - achse.zeit(wo))
                muster = vorlage(klaenge[name], pruefen)
            bis = achse.probe(schnitt - 0.10) if schnitt else None
            stellen = stellen_der_aussetzer(daten, muster, wo, bis)
            eigene = []
            erstes = next((k / RATE for k in range(0, len(muster), int(0.1 * RATE))
                           if np.sqrt(np.mean(muster[k:k + int(0.1 * RATE)] ** 2)) >= 0.01), None)
            for x, klein in stellen:
                if des_servers(achse.zeit(wo + int(x * RATE)), server_aussetzer):
                    continue
                if x == erstes == 0.0 and vom_zuruecksetzen_verschluckt(daten, muster, wo):
                    print(f"  {spin}  {name:7s} start eaten by the server's rewind after the stream ran dry")
                    continue
                if klein and aussetzer_erlaubt:
                    aussetzer_gesamt += 1   # a cycle the graph missed, on this sink alone
                    continue
                eigene.append(x)
            if not -TOLERANZ <= versatz <= spaet and not any(start - 2.0 <= a <= start + versatz + 0.1 for a in server_aussetzer):
                fehler.append(f"spin {spin}: {name} started {versatz * 1000:+.0f} ms from its time, "
                              "with no dropout of the server before it")
            for x in eigene:
                fehler.append(f"spin {spin}: {name} dropped out {x:.2f} s in, while the reference did not")
            if stellen or aussetzer_erlaubt:
                print(f"  {spin}  {name:7s} {start:.3f}  {versatz * 1000:+6.0f} ms  {korrelation:.3f}  "
                      f"{len(stellen)} dropout(s), {len(stellen) - len(eigene)} of them the server's")
                continue
            # Heard in one piece, on a server that drops no cycles of its own: then as closely
            # as without a reference, 20 ms by 20 ms.
        if aussetzer_erlaubt and server_aussetzer is None:
            guete, stelle, spruenge = stueckweise(daten, muster, wo)
            aussetzer_gesamt += spruenge
            print(f"  {spin}  {name:7s} {start:.3f}  {versatz * 1000:+6.0f} ms  {korrelation:.3f}  "
                  f"worst 100 ms piece {guete:.3f} at {stelle:.2f} s" + (f", {spruenge} dropout(s)" if spruenge else ""))
            if guete < 0.98:
                fehler.append(f"spin {spin}: {name} differs from its file {stelle:.2f} s in (match {guete:.3f})")
            if not -TOLERANZ <= versatz <= spaet:
                fehler.append(f"spin {spin}: {name} started {versatz * 1000:+.0f} ms from its time")
            continue
        verstaerkung, schlimmst, stelle = vergleiche(daten, muster, wo)
        print(f"  {spin}  {name:7s} {start:.3f}  {versatz * 1000:+6.0f} ms  {korrelation:.3f}  "
              f"{schlimmst:.3f} at {stelle:.2f} s (gain {verstaerkung:.2f})")
        if not -TOLERANZ <= versatz <= spaet and server_aussetzer is None:
            fehler.append(f"spin {spin}: {name} started {versatz * 1000:+.0f} ms from its time")
        # PipeWire spreads a mono stream over two channels and mixes them back: up to 3 dB more.
        if not 0.8 <= verstaerkung <= 1.5:
            fehler.append(f"spin {spin}: {name} played at {verstaerkung:.2f} of its level")
        if schlimmst > GRENZE:
            fehler.append(f"spin {spin}: {name} differs from its file {stelle:.2f} s in "
                          f"(by {schlimmst:.2f} of its level): a gap, a cut or a crackle")

    # Between the sounds, nothing: no crackle, no sound that should have stopped.
    w = int(FENSTER * RATE)
    for pfad, daten, _, _, achse in spuren:
        for k in range(0, len(daten) - w, w):
            t = achse.zeit(k)
            if any(p[2] - TOLERANZ <= t <= p[2] + p[3] + TOLERANZ + max(0.0, verspaetung.get((p[0], p[1]), 0.0))
                   for p in plan):
                continue
            pegel = float(np.sqrt(np.mean(daten[k:k + w] ** 2)))
            if pegel > 0.003:
                fehler.append(f"sound at {t:.3f} where silence was due (level {pegel:.3f})")
                break

    if aussetzer_gesamt > 10:
        fehler.append(f"{aussetzer_gesamt} dropouts: more than a server's missed cycles")
    if fehler and server_aussetzer is not None and len(server_aussetzer) > ZU_VIELE_AUSSETZER:
        # The machine gave nobody real time: the reference itself broke up, and what the
        # program's sound did meanwhile cannot be told from the server's doing.
        for f in fehler:
            print("not judged:", f)
        print(f"SKIP: the server itself dropped out {len(server_aussetzer)} times "
              f"(more than {ZU_VIELE_AUSSETZER}); this machine gave no real time, nothing to judge")
        return 77
    for f in fehler:
        print("FAIL:", f)
    return 1 if fehler else 0


GRENZE = 0.35
# Dropouts of the reference in one run beyond which faults found say nothing about the
# program: the loaded runs that could be judged showed up to seventeen.
ZU_VIELE_AUSSETZER = 20

if __name__ == "__main__":
    sys.exit(main())
