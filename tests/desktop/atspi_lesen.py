"""Plays one spin of the running program by keyboard and reads it the way a screen reader does,
through AT-SPI: the capital, the placement list and the three permanence columns, checked
against each other and against the rules; and the change events a screen reader hears."""

import pathlib
import re
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

# The catalogue's own list of the red numbers.
ROT = {
    int(zahl)
    for zeile in (pathlib.Path(__file__).resolve().parents[2] / "game" / "rote_zahlen.inc").read_text().splitlines()
    if not zeile.startswith("//")
    for zahl in zeile.split(",")
    if zahl.strip()
}
if len(ROT) != 18:
    print("FAIL: game/rote_zahlen.inc does not hold the 18 red numbers")
    sys.exit(1)
SPALTEN = ("Permanenz: rote Zahlen", "Permanenz: Zero", "Permanenz: schwarze Zahlen")
ereignisse = []


def fehler(text):
    print("FAIL:", text)
    sys.exit(1)


def pumpe():
    kontext = GLib.MainContext.default()
    while kontext.pending():
        kontext.iteration(False)


def warte(bedingung, sekunden, was):
    ende = time.monotonic() + sekunden
    while time.monotonic() < ende:
        pumpe()
        try:
            wert = bedingung()
        except Exception:  # the tree is still being built
            wert = None
        if wert:
            return wert
        time.sleep(0.1)
    fehler(f"{was}: not within {sekunden} s")


def tasten(*args):
    subprocess.run(["xdotool", *args], check=True)


def programm():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name.lower() == "cylindor":
            return app
    return None


def finde(wurzel, name, rolle=None):
    return pyatspi.findDescendant(
        wurzel, lambda a: a is not None and a.name == name and (rolle is None or a.getRole() == rolle))


def text(a):
    t = a.queryText()
    return t.getText(0, t.characterCount)


def zeilen(liste):
    return [liste.getChildAtIndex(i).name for i in range(liste.childCount)]


def mitschreiben(e):
    try:
        ereignisse.append((e.type, e.source.name))
    except Exception:
        pass


def gehoert(typ, name):
    return any(t.startswith(typ) and n == name for t, n in ereignisse)


app = warte(programm, 30, "the program on the accessibility bus")
pyatspi.Registry.registerEventListener(mitschreiben, "object:text-changed", "object:children-changed",
                                       "object:property-change:accessible-value")

# The stake dialog asks for the capital; its amount is named by the question.
betrag = warte(lambda: finde(app, "Dein Spielkapital:", pyatspi.ROLE_SPIN_BUTTON), 20,
               "the capital question")
warte(lambda: betrag.getState().contains(pyatspi.STATE_FOCUSED), 10, "the keyboard in the capital entry")
tasten("type", "--delay", "60", "100")
tasten("key", "Return")
kapital = warte(lambda: finde(app, "Kapital"), 10, "the capital display")
warte(lambda: text(kapital) == "100", 10, "capital 100")

spalten = [finde(app, n) for n in SPALTEN]
if None in spalten:
    fehler("a permanence column has no accessible name")
vorher = [text(s).split("\n") for s in spalten]
liste = finde(app, "Platzierungsliste")

# The keyboard rests on the 0; Enter opens it, 5 on it.
null = finde(app, "0", pyatspi.ROLE_PUSH_BUTTON)
warte(lambda: null.getState().contains(pyatspi.STATE_FOCUSED), 10, "the keyboard on the field 0")
tasten("key", "Return")
warte(lambda: finde(app, "     0", pyatspi.ROLE_SPIN_BUTTON), 10, "the stake dialog for 0")
time.sleep(0.3)
tasten("type", "--delay", "60", "5")
tasten("key", "Return")
warte(lambda: text(kapital) == "95", 10, "capital 95 after the stake")

absage = finde(app, "Absage aus")
tasten("key", "alt+a")
warte(lambda: absage.getState().contains(pyatspi.STATE_CHECKED), 10, "Absage ticked by Alt+A")
zaehler = finde(app, "Spielzähler")
tasten("key", "alt+s")
warte(lambda: text(zaehler) == "0001", 10, "the spin counter at 0001")
warte(lambda: [text(s).split("\n") for s in spalten] != vorher, 25, "the new number in the columns")
warte(lambda: text(finde(app, "Statuszeile")) == "", 10, "the status line empty after the spin")

nachher = [text(s).split("\n") for s in spalten]
zahl = None
for s, (v, n) in enumerate(zip(vorher, nachher)):
    if len(n) != 20 or len(v) != 20:
        fehler(f"{SPALTEN[s]}: {len(v)} and {len(n)} lines, not 20")
    if n[:19] != v[1:]:
        fehler(f"{SPALTEN[s]}: the rows did not move up by one: {v} -> {n}")
for zeile in range(20):
    voll = [(s, nachher[s][zeile]) for s in range(3) if nachher[s][zeile]]
    if len(voll) != 1:
        fehler(f"row {zeile}: {voll}, not exactly one number")
    s, z = voll[0][0], int(voll[0][1])
    if (s == 1) != (z == 0) or (s == 0 and z not in ROT) or (s == 2 and (z in ROT or z == 0)):
        fehler(f"row {zeile}: {z} in the wrong column {SPALTEN[s]}")
    zahl = z

gezeigt = zeilen(liste)
erwartet = 95 + (5 * 36 if zahl == 0 else 0)
if text(kapital) != str(erwartet):
    fehler(f"capital {text(kapital)!r} after {zahl}, expected {erwartet}")
if gezeigt[0] != "Platzierungen:" or not re.fullmatch(r" *5 € +0", gezeigt[1]):
    fehler(f"list {gezeigt}")
if (zahl == 0) != any(z.strip() == "Gewonnen hat:" for z in gezeigt) or \
        (zahl != 0) != any("Leider nichts gewonnen!" in z for z in gezeigt):
    fehler(f"list {gezeigt} after {zahl}")

for typ, name in (("object:text-changed", "Kapital"), ("object:children-changed:add", "Platzierungsliste"),
                  ("object:text-changed", "Statuszeile"), ("object:text-changed", "Spielzähler"),
                  ("object:property-change:accessible-value", "Spielzähler")) + \
        tuple(("object:text-changed", n) for n, v, h in zip(SPALTEN, vorher, nachher) if v != h):
    if not gehoert(typ, name):
        fehler(f"no {typ} from {name!r}; heard {sorted(set(ereignisse))}")

print(f"number {zahl}, capital {erwartet}, list {gezeigt}")
print("columns:", [" ".join(z or "." for z in s) for s in nachher])
