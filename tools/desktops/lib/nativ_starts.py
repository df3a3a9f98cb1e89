#!/usr/bin/python3
"""Starts the program natively on Wayland many times in one compositor session and follows each
window by what the compositor itself reports, with the checks viele_starts.sh makes through X:
mapped without interruption from its first map on (followed for 2 s), with the keyboard, the
capital typed taken. Natively the compositor places, so there is no centring check.

  nativ_starts.py WATCHER INPUT STARTS PROGRAM [LOG]
WATCHER: sway (its IPC window events), kwin (a KWin script's window events, printed into the
  compositor's log LOG), atspi (the program's own accessibility tree: its windows' showing and
  active states, which natively follow the compositor's keyboard focus; works on any compositor).
INPUT: vk (zwp_virtual_keyboard_v1 with the desktop's own "us" keymap, held for the session),
  fake (KWin's org_kde_kwin_fake_input), rd (mutter's RemoteDesktop over D-Bus), x (xdotool to
  the X server a compositor runs on as a window: weston's X11 backend, whose headless one has no
  keyboard at all).
Every wait has a deadline. Odd starts: capital 100, info window (F1), stake dialog (Enter),
over-capital notice (500); even starts: capital 0 and the no-capital notice."""

import array
import ctypes
import json
import os
import queue
import socket
import struct
import subprocess
import sys
import threading
import time

TABLE = "Cylindor V.2.0"
KEYS = {"Return": 28, "Escape": 1, "F1": 59, "0": 11, **{str(i): 1 + i for i in range(1, 10)}}
events = queue.Queue()  # (time, kind, window id, title); kind: new (shown), close, focus


def now():
    return time.monotonic()


# ---------------------------------------------------------------- Wayland, spoken directly
class Wayland:
    """A bare client: enough of the wire protocol to bind a global and send requests."""

    def __init__(self):
        path = os.path.join(os.environ["XDG_RUNTIME_DIR"], os.environ["WAYLAND_DISPLAY"])
        self.s = socket.socket(socket.AF_UNIX)
        self.s.settimeout(5)
        self.s.connect(path)
        self.next_id = 2
        self.globals = {}
        self.registry = self.new_id()
        self.send(1, 1, struct.pack("<I", self.registry))
        self.roundtrip()

    def new_id(self):
        i = self.next_id
        self.next_id += 1
        return i

    def send(self, obj, op, payload=b"", fds=()):
        msg = struct.pack("<II", obj, ((8 + len(payload)) << 16) | op) + payload
        anc = [(socket.SOL_SOCKET, socket.SCM_RIGHTS, array.array("i", fds))] if fds else []
        self.s.sendmsg([msg], anc)

    @staticmethod
    def string(t):
        b = t.encode() + b"\0"
        return struct.pack("<I", len(b)) + b + b"\0" * (-len(b) % 4)

    def roundtrip(self):
        cb = self.new_id()
        self.send(1, 0, struct.pack("<I", cb))
        buf = b""
        end = now() + 5
        while now() < end:
            buf += self.s.recv(65536)
            while len(buf) >= 8:
                obj, x = struct.unpack_from("<II", buf)
                size, op = x >> 16, x & 0xFFFF
                if len(buf) < size:
                    break
                body, buf = buf[8:size], buf[size:]
                if obj == 1 and op == 0:
                    raise SystemExit("wayland error: %r" % body)
                if obj == self.registry and op == 0:
                    name, n = struct.unpack_from("<II", body)
                    iface = body[8:8 + n - 1].decode()
                    self.globals[iface] = (name, struct.unpack_from("<I", body, 8 + n + (-n % 4))[0])
                if obj == cb and op == 0:
                    return
        raise SystemExit("wayland: no answer within 5 s")

    def bind(self, iface, version):
        name, offered = self.globals[iface]
        i = self.new_id()
        self.send(self.registry, 0, struct.pack("<I", name) + self.string(iface) + struct.pack("<II", min(version, offered), i))
        return i


def us_keymap():
    x = ctypes.CDLL("libxkbcommon.so.0")
    x.xkb_context_new.restype = ctypes.c_void_p
    x.xkb_keymap_new_from_names.restype = ctypes.c_void_p
    x.xkb_keymap_new_from_names.argtypes = [ctypes.c_void_p, ctypes.c_void_p, ctypes.c_int]
    x.xkb_keymap_get_as_string.restype = ctypes.c_char_p
    x.xkb_keymap_get_as_string.argtypes = [ctypes.c_void_p, ctypes.c_int]
    names = (ctypes.c_char_p * 5)(b"evdev", b"pc105", b"us", b"", b"")
    km = x.xkb_keymap_new_from_names(x.xkb_context_new(0), ctypes.cast(names, ctypes.c_void_p), 0)
    return x.xkb_keymap_get_as_string(km, 1)


class VirtualKeyboard:
    """zwp_virtual_keyboard_v1 with the same keymap the compositor gives its own keyboards, so the
    program reads the codes as sent; one for the whole session, so the seat keeps its keyboard."""

    def __init__(self):
        self.w = Wayland()
        seat = self.w.bind("wl_seat", 1)
        mgr = self.w.bind("zwp_virtual_keyboard_manager_v1", 1)
        self.kb = self.w.new_id()
        self.w.send(mgr, 0, struct.pack("<II", seat, self.kb))
        text = us_keymap() + b"\0"
        fd = os.memfd_create("keymap")
        os.write(fd, text)
        self.w.send(self.kb, 0, struct.pack("<II", 1, len(text)), [fd])
        os.close(fd)
        self.w.roundtrip()

    def key(self, code):
        for state in (1, 0):
            self.w.send(self.kb, 1, struct.pack("<III", int(now() * 1000) & 0xFFFFFFFF, code, state))
            self.w.roundtrip()
            time.sleep(0.03)


class FakeInput:
    """KWin's org_kde_kwin_fake_input (offered with KWIN_WAYLAND_NO_PERMISSION_CHECKS=1)."""

    def __init__(self):
        self.w = Wayland()
        self.f = self.w.bind("org_kde_kwin_fake_input", 4)
        self.w.send(self.f, 0, self.w.string("viele_starts") + self.w.string("measuring"))
        self.w.roundtrip()

    def key(self, code):
        for state in (1, 0):
            self.w.send(self.f, 10, struct.pack("<II", code, state))
            self.w.roundtrip()
            time.sleep(0.03)


class RemoteDesktop:
    """mutter's RemoteDesktop session; keys by evdev code."""

    def __init__(self):
        import dbus
        self.dbus = dbus
        bus = dbus.SessionBus()
        rd = dbus.Interface(bus.get_object("org.gnome.Mutter.RemoteDesktop", "/org/gnome/Mutter/RemoteDesktop"),
                            "org.gnome.Mutter.RemoteDesktop")
        self.s = dbus.Interface(bus.get_object("org.gnome.Mutter.RemoteDesktop", rd.CreateSession()),
                                "org.gnome.Mutter.RemoteDesktop.Session")
        self.s.Start()
        # The first key only sets up the virtual keyboard's keymap in the client: spent on Shift.
        self.key(42)

    def key(self, code):
        for state in (True, False):
            self.s.NotifyKeyboardKeycode(self.dbus.UInt32(code), state)
            time.sleep(0.03)


class XKeys:
    """Keys to a compositor that runs as a window on an X server (weston's X11 backend on Xvfb),
    which hands them to its own clients as from a keyboard of its seat."""

    def __init__(self):
        self.names = {v: k for k, v in KEYS.items()}
        # Xvfb has no window manager: the compositor's window (the root's only child) gets the focus.
        tree = subprocess.run(["xwininfo", "-root", "-children"], capture_output=True, text=True, timeout=10).stdout
        ids = [l.split()[0] for l in tree.splitlines() if l.strip().startswith("0x")]
        if ids:
            subprocess.run(["xdotool", "windowfocus", ids[0]], timeout=10, check=False)

    def key(self, code):
        subprocess.run(["xdotool", "key", self.names[code]], timeout=10, check=False)


# ---------------------------------------------------------------- what the compositor reports
def watch_sway(pid_of):
    p = subprocess.Popen(["swaymsg", "-t", "subscribe", "-m", '["window"]'], stdout=subprocess.PIPE,
                         stderr=subprocess.DEVNULL, text=True)

    def read():
        for line in p.stdout:
            try:
                e = json.loads(line)
            except ValueError:
                continue
            c = e.get("container", {})
            if not pid_of(c.get("pid")):
                continue
            kind = {"new": "new", "close": "close", "focus": "focus"}.get(e.get("change"))
            if kind:
                events.put((now(), kind, c["id"], c.get("name") or ""))

    threading.Thread(target=read, daemon=True).start()
    return p


KWIN_SCRIPT = r'''
function tell(kind, c) { if (c) print("CYLEV|" + kind + "|" + c.internalId + "|" + c.pid + "|" + c.caption); }
var added = workspace.windowAdded || workspace.clientAdded;
var removed = workspace.windowRemoved || workspace.clientRemoved;
var activated = workspace.windowActivated || workspace.clientActivated;
added.connect(function (c) {
  tell("new", c);
  c.minimizedChanged.connect(function () { tell(c.minimized ? "close" : "new", c); });
});
removed.connect(function (c) { tell("close", c); });
activated.connect(function (c) { tell("focus", c); });
'''


def watch_kwin(pid_of, log):
    import dbus
    import logging
    # The script's object path differs between KWin 5 and 6; the one tried first may be missing.
    logging.getLogger("dbus.proxies").setLevel(logging.CRITICAL)
    path = os.path.join(os.path.dirname(log), "viele_starts.js")
    with open(path, "w") as f:
        f.write(KWIN_SCRIPT)
    start = os.path.getsize(log)
    bus = dbus.SessionBus()
    scr = dbus.Interface(bus.get_object("org.kde.KWin", "/Scripting"), "org.kde.kwin.Scripting")
    sid = scr.loadScript(path, "viele_starts", signature="ss")
    for p in ("/Scripting/Script%d" % sid, "/%d" % sid):
        try:
            dbus.Interface(bus.get_object("org.kde.KWin", p), "org.kde.kwin.Script").run()
            break
        except dbus.DBusException:
            continue

    def read():
        with open(log, errors="replace") as f:
            f.seek(start)
            rest = ""
            while True:
                chunk = f.read()
                if not chunk:
                    time.sleep(0.02)
                    continue
                rest += chunk
                *lines, rest = rest.split("\n")
                for line in lines:
                    if "CYLEV|" not in line:
                        continue
                    _, kind, wid, pid, title = (line[line.index("CYLEV|"):].split("|", 4) + [""])[:5]
                    if pid_of(int(pid) if pid.isdigit() else None):
                        events.put((now(), kind, wid, title))

    threading.Thread(target=read, daemon=True).start()


class AtSpi:
    """The program's windows as its accessibility tree tells them: showing (mapped) and active
    (natively: the compositor gave it the keyboard). Its events are heard as they come; as Qt
    tells nothing of what happened before its bridge was up (the first windows of a start), the
    tree's windows are also read every 50 ms."""

    def __init__(self, pid_of):
        import pyatspi
        from gi.repository import GLib
        self.pyatspi, self.ctx, self.pid_of = pyatspi, GLib.MainContext.default(), pid_of
        self.state = {}
        self.objects = {}
        self.read_at = 0
        for kind in ("window:create", "window:destroy", "window:activate", "window:deactivate",
                     "object:state-changed:showing", "object:state-changed:active"):
            pyatspi.Registry.registerEventListener(self.heard, kind)

    def heard(self, e):
        try:
            src = e.source
            # A window is a child of the application, whatever role its widget gives it.
            if src.parent is None or src.parent.getRole() != self.pyatspi.ROLE_APPLICATION:
                return
            if not self.pid_of(src.get_process_id()):
                return
        except Exception:
            return
        # What the event tells, not the state now: a window hidden and shown again at once reads
        # as shown by the time its events are heard.
        told = {"object:state-changed:showing": ("showing", bool(e.detail1)),
                "object:state-changed:active": ("active", bool(e.detail1)),
                "window:activate": ("active", True), "window:deactivate": ("active", False),
                "window:create": ("showing", True), "window:destroy": ("showing", False)}
        for kind, (what, value) in told.items():
            if e.type.startswith(kind):
                self.feed(src, **{what: value})

    def feed(self, src, showing=None, active=None):
        try:
            key = hash(src)
            title = src.name or ""
            was = self.state.get(key, (False, False))
            if showing is None and active is None:
                st = src.getState()
                showing, active = st.contains(self.pyatspi.STATE_SHOWING), st.contains(self.pyatspi.STATE_ACTIVE)
            showing = was[0] if showing is None else showing
            active = was[1] if active is None else active
        except Exception:
            return
        t = now()
        if showing and not was[0]:
            events.put((t, "new", key, title))
        if not showing and was[0]:
            events.put((t, "close", key, title))
        if active and showing and not (was[0] and was[1]):
            events.put((t, "focus", key, title))
        self.state[key] = (showing, active)
        self.objects[key] = src

    def read(self):
        try:
            for app in self.pyatspi.Registry.getDesktop(0):
                if app is not None and self.pid_of(app.get_process_id()):
                    for w in app:
                        if w is not None:
                            self.feed(w)
        except Exception:
            pass

    def pump(self):
        while self.ctx.pending():
            self.ctx.iteration(False)
        if now() >= self.read_at:
            self.read_at = now() + 0.05
            self.read()


# ---------------------------------------------------------------- one session
class Session:
    def __init__(self, watcher, inp, program, log):
        self.pids = set()
        pid_of = lambda p: p is not None and p in self.pids
        self.atspi = None
        if watcher == "sway":
            self.swaymsg = watch_sway(pid_of)
        elif watcher == "kwin":
            watch_kwin(pid_of, log)
        else:
            self.atspi = AtSpi(pid_of)
        self.inp = {"vk": VirtualKeyboard, "fake": FakeInput, "rd": RemoteDesktop, "x": XKeys}[inp]()
        self.inp_kind = inp
        self.program = program
        self.windows = {}  # id -> {"title", "events": [(time, kind)]}
        self.focus = None

    def pump(self, seconds):
        end = now() + seconds
        while True:
            if self.atspi:
                self.atspi.pump()
            try:
                t, kind, wid, title = events.get(timeout=max(0, min(0.02, end - now())))
            except queue.Empty:
                if now() >= end:
                    return
                continue
            w = self.windows.setdefault(wid, {"title": title, "events": []})
            w["title"] = title or w["title"]
            w["events"].append((t, kind))
            if kind == "focus":
                self.focus, self.focus_at = wid, t
            if kind == "close" and self.focus == wid:
                self.focus = None

    def title(self, wid):
        """The table is told by its title; the accessibility tree names a window only later."""
        if self.atspi and wid in self.atspi.objects:
            try:
                return self.atspi.objects[wid].name or ""
            except Exception:
                pass
        return self.windows[wid]["title"]

    def focused(self):
        """The window with the keyboard now. The accessibility tree is asked at once, as the
        program sees it now: its events and the reads between them need not come in order."""
        if not self.atspi:
            return self.focus
        for wid, src in list(self.atspi.objects.items()):
            try:
                st = src.getState()
                if st.contains(self.atspi.pyatspi.STATE_ACTIVE) and st.contains(self.atspi.pyatspi.STATE_SHOWING):
                    return wid
            except Exception:
                continue
        return None

    def up(self, wid):
        kinds = [k for _, k in self.windows[wid]["events"] if k in ("new", "close")]
        return bool(kinds) and kinds[-1] == "new"

    def shown_since(self, wid, since):
        return [(t, k) for t, k in self.windows[wid]["events"] if t >= since and k in ("new", "close")]

    def wait_new(self, since, skip, seconds):
        """A window of the program other than the table, shown since `since`; None past the deadline."""
        end = now() + seconds
        while now() < end:
            self.pump(0.05)
            for wid in self.windows:
                if wid not in skip and self.up(wid) and self.shown_since(wid, since) and TABLE not in self.title(wid):
                    return wid
        return None

    def wait_gone(self, wid, seconds):
        end = now() + seconds
        while now() < end:
            self.pump(0.05)
            if not self.up(wid):
                self.gone_at = max(t for t, k in self.windows[wid]["events"] if k == "close")
                return True
        return False

    def keys(self, *names):
        self.mark = now()
        for n in names:
            for part in ([n] if n in KEYS else list(n)):
                self.inp.key(KEYS[part])
                time.sleep(0.05)

    def watch(self, name, skip=()):
        """The window opened by the last keys (or the start) from its first show on, for 2 s:
        never closed nor shown again, no other window opened, and with the keyboard at the end.
        Returns (window or None, right, finding)."""
        since = self.mark
        wid = self.wait_new(since, skip, 20)
        if wid is None:
            return None, False, "%s not shown within 20 s" % name
        first = self.shown_since(wid, since)[0][0]
        self.pump(max(0, first + 2 - now()))
        seen = self.shown_since(wid, since)
        shown = sum(1 for _, k in seen if k == "new")
        closed = sum(1 for _, k in seen if k == "close")
        others = [o for o in self.windows if o != wid and o not in skip and self.shown_since(o, since)
                  and TABLE not in self.title(o)]
        now_focused = self.focused()
        right = shown == 1 and closed == 0 and now_focused == wid and not others
        focus = "there" if now_focused == wid else "at %r" % (self.title(now_focused) if now_focused in self.windows else None)
        text = "%s shown %dx, closed %dx in 2 s, %d other window(s) shown, keyboard %s" % (
            name, shown, closed, len(others), focus)
        return wid, right, text

    def start(self, n, counts):
        env = dict(os.environ, QT_QPA_PLATFORM="wayland")
        if self.atspi:
            env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
        out = open(os.path.join(os.environ.get("ARBEIT", "/tmp"), "programm.log"), "w")
        self.windows.clear()
        if self.atspi:
            # The windows of the starts before are gone with their program.
            self.atspi.objects.clear()
            self.atspi.state.clear()
        self.focus = None
        self.mark = self.gone_at = self.focus_at = now()
        p = subprocess.Popen([self.program], env=env, stdout=out, stderr=subprocess.STDOUT)
        self.pids.add(p.pid)
        capital = 100 if n % 2 else 0
        line, ok = [], True

        def count(name, right):
            tried, good = counts.setdefault(name, [0, 0])
            counts[name] = [tried + 1, good + (1 if right else 0)]

        def one(name, typed, leave, skip=()):
            nonlocal ok
            wid, right, text = self.watch(name, skip)
            line.append(text)
            if wid is not None and typed is not None:
                self.keys(*typed)
                if leave and not self.wait_gone(wid, 5):
                    line.append("%s still up 5 s after %s" % (name, " ".join(typed)))
                    right = False
            count(name, right)
            ok = ok and right
            return wid if right else None

        def back(to=None):
            """The keyboard back on the table (or on the window `to`) once a window went (the time
            from its close): the next keys wait for it, 5 s at most."""
            nonlocal ok
            since = self.gone_at
            end = now() + 5
            while now() < end:
                f = self.focused()
                if f in self.windows and (f == to if to else TABLE in self.title(f)):
                    at = self.focus_at if self.focus == f else now()
                    line.append("keyboard back %s %+d ms from its close" % ("there" if to else "on the table",
                                                                            (at - since) * 1000))
                    self.pump(0.1)
                    return True
                self.pump(0.02)
            line.append("keyboard not back %s within 5 s" % ("there" if to else "on the table"))
            ok = False
            return False

        d = one("capital dialog", (str(capital), "Return"), True)
        if d is not None and capital == 100 and back():
            self.keys("F1")
            if one("info window", ("Escape",), True) and back():
                self.keys("Return")
                s = one("stake dialog", None, False)
                if s is not None:
                    self.keys("500", "Return")
                    if one("over-capital notice", ("Escape",), True, skip=(s,)) and back(s):
                        self.keys("Escape")
                        if not self.wait_gone(s, 5):
                            ok = False
                            line.append("stake dialog still up after Escape")
        elif d is not None and back():
            self.keys("Return")
            one("no-capital notice", None, False)
        print("%s start %d (capital %d); %s" % ("ok  " if ok else "FAIL", n, capital, "; ".join(line)), flush=True)
        p.terminate()
        try:
            p.wait(5)
        except subprocess.TimeoutExpired:
            p.kill()
            p.wait()
        self.pump(0.3)
        return ok


def main():
    watcher, inp, starts, program = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]
    log = sys.argv[5] if len(sys.argv) > 5 else ""
    s = Session(watcher, inp, program, log)
    counts = {}
    right = sum(s.start(n, counts) for n in range(1, starts + 1))
    for name in ("capital dialog", "info window", "stake dialog", "over-capital notice", "no-capital notice"):
        tried, good = counts.get(name, [0, 0])
        print("# %s: %d of %d right" % (name, good, tried))
    print("natively, watched by %s, keys by %s: %d of %d starts right" % (watcher, inp, right, starts))
    sys.exit(0 if right == starts else 1)


if __name__ == "__main__":
    main()
