"""How sharp the game's pictures stand on a screenshot of a doubled screen.

Usage: schaerfe.py SCREENSHOT PICTURE@2x.png [PICTURE@2x.png ...]

Cuts the most detailed squares out of each @2x picture, finds each square on the screenshot
by cross-correlation, and prints the smallest mean difference (0..255 per channel) between a
square and the screen where it was found. A picture drawn pixel for pixel from its @2x file
gives next to 0; one drawn at 1x and enlarged by the compositor gives soft edges and a
difference of several levels. Prints "nicht gefunden" when no square is found at all.
"""
import sys

import numpy as np
from PIL import Image

SEITE = 64  # side of a square, in screen pixels
JE_BILD = 8  # squares per picture: some may lie under a dialog


def grau(rgb):
    return rgb @ np.array([0.299, 0.587, 0.114])


def detailreichste(bild):
    """The JE_BILD opaque squares with the most edges, not overlapping."""
    deckend = bild[:, :, 3] == 255
    bild = bild[:, :, :3]
    g = grau(bild)
    kanten = np.abs(np.diff(g, axis=0))[:, :-1] + np.abs(np.diff(g, axis=1))[:-1, :]
    h, w = kanten.shape
    kandidaten = []
    for y in range(0, h - SEITE, SEITE // 2):
        for x in range(0, w - SEITE, SEITE // 2):
            if deckend[y:y + SEITE, x:x + SEITE].all():
                kandidaten.append((kanten[y:y + SEITE, x:x + SEITE].sum(), y, x))
    kandidaten.sort(reverse=True)
    gewaehlt = []
    for _, y, x in kandidaten:
        if all(abs(y - gy) >= SEITE or abs(x - gx) >= SEITE for gy, gx in gewaehlt):
            gewaehlt.append((y, x))
        if len(gewaehlt) == JE_BILD:
            break
    return [bild[y:y + SEITE, x:x + SEITE] for y, x in gewaehlt]


def fenstersumme(a):
    """Sum of a over every SEITE x SEITE window, indexed by its top left corner."""
    s = np.pad(a.cumsum(0).cumsum(1), ((1, 0), (1, 0)))
    return s[SEITE:, SEITE:] - s[:-SEITE, SEITE:] - s[SEITE:, :-SEITE] + s[:-SEITE, :-SEITE]


def finde(schirm_grau, spektrum, streuung, quadrat):
    """Top left corner where quadrat correlates best with the screen (normalised correlation)."""
    q = grau(quadrat)
    q = q - q.mean()
    h, w = schirm_grau.shape
    kern = np.zeros((h, w))
    kern[:SEITE, :SEITE] = q
    korrelation = np.fft.irfft2(spektrum * np.conj(np.fft.rfft2(kern)), s=(h, w))
    # q has mean zero, so the screen's brightness under it does not count; its contrast does,
    # and is divided out, so that a busier part of the screen does not win.
    # A flat part of the screen has neither, and rounding there must not win either.
    korrelation = korrelation[:h - SEITE + 1, :w - SEITE + 1]
    korrelation = np.where(streuung > 1, korrelation / (np.maximum(streuung, 1) * np.sqrt((q * q).sum())), 0)
    return np.unravel_index(np.argmax(korrelation), korrelation.shape)


def main():
    schirm = np.asarray(Image.open(sys.argv[1]).convert("RGB"), dtype=np.float64)
    schirm_grau = grau(schirm)
    spektrum = np.fft.rfft2(schirm_grau)
    n = SEITE * SEITE
    summe = fenstersumme(schirm_grau)
    streuung = np.sqrt(np.maximum(fenstersumme(schirm_grau * schirm_grau) - summe * summe / n, 0))
    bester = None
    for pfad in sys.argv[2:]:
        bild = np.asarray(Image.open(pfad).convert("RGBA"), dtype=np.float64)
        for quadrat in detailreichste(bild):
            y, x = finde(schirm_grau, spektrum, streuung, quadrat)
            unterschied = np.abs(schirm[y:y + SEITE, x:x + SEITE] - quadrat).mean()
            if bester is None or unterschied < bester:
                bester = unterschied
    print("nicht gefunden" if bester is None else f"{bester:.2f}")


if __name__ == "__main__":
    main()
