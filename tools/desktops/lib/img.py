#!/usr/bin/python3
"""Image helpers for messe.sh.
  img.py crop SHOT X Y W H OUT          cut a rectangle (e.g. a window seen under XWayland) as template
  img.py find SHOT TEMPLATE             where TEMPLATE occurs in SHOT: 'x,y score' or 'none'
  img.py bbox BASE SHOT                 bounding box of pixels that differ from an empty-desktop shot
  img.py sharp SHOT X Y W H             distinct colours and mean |laplacian| of a region
  img.py box BASE SHOT W H              where a W x H window stands that appeared between two shots:
                                        the W x H box holding the most changed pixels, 'x,y covered%'
  img.py size SHOT                      'w h'
  img.py resize PICTURE FACTOR OUT      a picture scaled by FACTOR (Lanczos down, bilinear up)"""
import sys
import numpy as np
from PIL import Image

def load(p):
    return np.asarray(Image.open(p).convert("RGB")).astype(np.int32)

def key(a):
    return (a[..., 0] << 16) | (a[..., 1] << 8) | a[..., 2]

cmd = sys.argv[1]
if cmd == "crop":
    s = Image.open(sys.argv[2]).convert("RGB")
    x, y, w, h = map(int, sys.argv[3:7])
    s.crop((x, y, x + w, y + h)).save(sys.argv[7])
elif cmd == "find":
    # least squared difference over all offsets, via FFT; tolerant to small colour shifts between paths
    S = load(sys.argv[2]).astype(np.float64).mean(axis=2)
    T = load(sys.argv[3]).astype(np.float64).mean(axis=2)
    th, tw = T.shape
    sh, sw = S.shape
    fs = (sh + th, sw + tw)
    F = np.fft.rfft2(S, fs)
    corr = np.fft.irfft2(F * np.conj(np.fft.rfft2(T, fs)), fs)[: sh - th + 1, : sw - tw + 1]
    c = np.cumsum(np.cumsum(np.pad(S * S, ((1, 0), (1, 0))), axis=0), axis=1)
    win = c[th:, tw:] - c[:-th, tw:] - c[th:, :-tw] + c[:-th, :-tw]
    ssd = win - 2 * corr + (T * T).sum()
    y, x = np.unravel_index(np.argmin(ssd), ssd.shape)
    mad = float(np.mean(np.abs(S[y:y + th, x:x + tw] - T)))
    if mad < 12:
        print("%d,%d mad=%.1f" % (x, y, mad))
    else:
        print("none mad=%.1f" % mad)
elif cmd == "bbox":
    B, S = load(sys.argv[2]), load(sys.argv[3])
    m = np.any(np.abs(B - S) > 24, axis=2)
    ys, xs = np.nonzero(m)
    if len(xs) == 0:
        print("none")
    else:
        print("%d,%d,%d,%d" % (xs.min(), ys.min(), xs.max() - xs.min() + 1, ys.max() - ys.min() + 1))
elif cmd == "sharp":
    S = load(sys.argv[2]).astype(np.float64)
    x, y, w, h = map(int, sys.argv[3:7])
    R = S[y:y + h, x:x + w]
    g = R.mean(axis=2)
    lap = np.abs(4 * g[1:-1, 1:-1] - g[:-2, 1:-1] - g[2:, 1:-1] - g[1:-1, :-2] - g[1:-1, 2:])
    print("colours=%d lap=%.2f" % (len(np.unique(key(R.astype(np.int32)))), lap.mean()))
elif cmd == "box":
    # the box, not a bounding box: the table under a new window may change a little too
    # (focus frame, title bar colour), which would widen a bounding box
    B, S = load(sys.argv[2]), load(sys.argv[3])
    w, h = int(sys.argv[4]), int(sys.argv[5])
    m = np.any(np.abs(B - S) > 24, axis=2).astype(np.int64)
    if w > m.shape[1] or h > m.shape[0] or not m.any():
        print("none")
    else:
        c = np.pad(m.cumsum(0).cumsum(1), ((1, 0), (1, 0)))
        win = c[h:, w:] - c[:-h, w:] - c[h:, :-w] + c[:-h, :-w]
        y, x = np.unravel_index(np.argmax(win), win.shape)
        print("%d,%d covered=%d%%" % (x, y, 100 * win[y, x] // (w * h)))
elif cmd == "size":
    print("%d %d" % Image.open(sys.argv[2]).size)
elif cmd == "resize":
    im = Image.open(sys.argv[2]).convert("RGBA")
    f = float(sys.argv[3])
    size = (max(1, round(im.width * f)), max(1, round(im.height * f)))
    im.resize(size, Image.LANCZOS if f < 1 else Image.BILINEAR).save(sys.argv[4])
