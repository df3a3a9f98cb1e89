#!/usr/bin/python3
"""Drive a headless mutter through its own D-Bus APIs: ScreenCast for screenshots,
RemoteDesktop for keyboard/pointer injection (native Wayland clients get no XTest).
Usage: mutter_rd.py ACTION... with actions
  shot FILE | type TEXT | key KEYSYMNAME | click X Y | sleep SEC"""
import sys, subprocess, time, dbus
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib

DBusGMainLoop(set_as_default=True)
bus = dbus.SessionBus()
rd = dbus.Interface(bus.get_object("org.gnome.Mutter.RemoteDesktop", "/org/gnome/Mutter/RemoteDesktop"),
                    "org.gnome.Mutter.RemoteDesktop")
rd_path = rd.CreateSession()
rd_obj = bus.get_object("org.gnome.Mutter.RemoteDesktop", rd_path)
rds = dbus.Interface(rd_obj, "org.gnome.Mutter.RemoteDesktop.Session")
sid = rd_obj.Get("org.gnome.Mutter.RemoteDesktop.Session", "SessionId",
                 dbus_interface="org.freedesktop.DBus.Properties")
sc = dbus.Interface(bus.get_object("org.gnome.Mutter.ScreenCast", "/org/gnome/Mutter/ScreenCast"),
                    "org.gnome.Mutter.ScreenCast")
sc_path = sc.CreateSession({"remote-desktop-session-id": sid})
scs = dbus.Interface(bus.get_object("org.gnome.Mutter.ScreenCast", sc_path), "org.gnome.Mutter.ScreenCast.Session")
stream_path = scs.RecordMonitor("", {"cursor-mode": dbus.UInt32(0)})
node = {}
loop = GLib.MainLoop()
def added(n):
    node["id"] = int(n); loop.quit()
bus.add_signal_receiver(added, signal_name="PipeWireStreamAdded",
                        dbus_interface="org.gnome.Mutter.ScreenCast.Stream", path=stream_path)
rds.Start()
GLib.timeout_add_seconds(15, loop.quit)
loop.run()
if "id" not in node:
    print("ERR no pipewire stream", file=sys.stderr); sys.exit(2)

def pump(sec):
    end = time.time() + sec
    ctx = GLib.MainContext.default()
    while time.time() < end:
        ctx.iteration(False); time.sleep(0.02)

def keysym(name):
    import ctypes
    x = ctypes.CDLL("libxkbcommon.so.0")
    x.xkb_keysym_from_name.restype = ctypes.c_uint32
    return x.xkb_keysym_from_name(name.encode(), 0)

def key(ks):
    rds.NotifyKeyboardKeysym(dbus.UInt32(ks), True); pump(0.03)
    rds.NotifyKeyboardKeysym(dbus.UInt32(ks), False); pump(0.05)

# the virtual keyboard's first event only sets up its keymap on the client side; spend it on a modifier
pump(0.3)
key(keysym("Shift_L"))
args = sys.argv[1:]
i = 0
rc = 0
while i < len(args):
    a = args[i]
    if a == "shot":
        f = args[i + 1]; i += 2
        # mutter only sends frames on damage/start; a fresh consumer gets the current frame
        p = subprocess.run(["timeout", "20", "gst-launch-1.0", "-q", "pipewiresrc", "path=%d" % node["id"],
                            "always-copy=true", "num-buffers=1", "!", "videoconvert", "!", "pngenc", "!",
                            "filesink", "location=" + f], capture_output=True, text=True)
        print("shot", f, "rc=%d" % p.returncode, p.stderr.strip()[:200])
        if p.returncode: rc = 3
    elif a == "type":
        for ch in args[i + 1]:
            key(keysym(ch))
        i += 2
    elif a == "key":
        key(keysym(args[i + 1])); i += 2
    elif a == "click":
        x, y = float(args[i + 1]), float(args[i + 2]); i += 3
        rds.NotifyPointerMotionAbsolute(stream_path, x, y); pump(0.1)
        rds.NotifyPointerButton(0x110, True); pump(0.05)
        rds.NotifyPointerButton(0x110, False); pump(0.1)
    elif a == "sleep":
        pump(float(args[i + 1])); i += 2
    else:
        print("unknown action", a, file=sys.stderr); sys.exit(1)
    pump(0.1)
rds.Stop()
sys.exit(rc)
