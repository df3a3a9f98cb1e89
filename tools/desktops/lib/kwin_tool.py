#!/usr/bin/python3
"""Ask a running kwin_wayland over its session D-Bus.
  kwin_tool.py shot FILE      full-workspace screenshot (ScreenShot2; needs KWIN_SCREENSHOT_NO_PERMISSION_CHECKS=1 in kwin's env)
  kwin_tool.py windows LOGFILE   print caption|x,y,w,h|frame/client|... for every window, via a KWin script whose print() lands in kwin's log"""
import sys, os, time, dbus, tempfile

bus = dbus.SessionBus()

def shot(path):
    import numpy as np
    from PIL import Image
    r, w = os.pipe()
    obj = bus.get_object("org.kde.KWin", "/org/kde/KWin/ScreenShot2")
    iface = dbus.Interface(obj, "org.kde.KWin.ScreenShot2")
    meta = iface.CaptureWorkspace({"native-resolution": True}, dbus.types.UnixFd(w))
    os.close(w)
    data = b""
    with os.fdopen(r, "rb") as f:
        data = f.read()
    width, height, stride, fmt = int(meta["width"]), int(meta["height"]), int(meta["stride"]), int(meta["format"])
    a = np.frombuffer(data, dtype=np.uint8)[: stride * height].reshape(height, stride)[:, : width * 4].reshape(height, width, 4)
    # QImage ARGB32(_Premultiplied) on little endian is B,G,R,A in memory
    img = Image.fromarray(a[:, :, [2, 1, 0]].copy(), "RGB")
    img.save(path)
    print("shot", path, "%dx%d fmt=%d" % (width, height, fmt))

SCRIPT = r'''
var ws = workspace;
var list = ws.clientList ? ws.clientList() : ws.windowList();
var st = ws.stackingOrder || [];
for (var i = 0; i < list.length; ++i) {
  var c = list[i];
  var f = c.frameGeometry; var g = c.clientGeometry || f;
  print("WIN|" + c.caption + "|frame=" + f.x + "," + f.y + "," + f.width + "," + f.height +
        "|client=" + g.x + "," + g.y + "," + g.width + "," + g.height +
        "|pid=" + c.pid + "|noBorder=" + c.noBorder +
        "|stack=" + st.indexOf(c) + "|transient=" + c.transient + "|modal=" + c.modal + "|active=" + c.active + "|desktopWindow=" + c.desktopWindow +
        "|id=" + c.internalId + "|minimizable=" + c.minimizable + "|maximizable=" + c.maximizable + "|closeable=" + c.closeable);
}
var vs = ws.virtualScreenSize;
if (vs) print("WIN|SCREEN|" + vs.width + "," + vs.height);
print("WIN|END");
'''

def windows(log):
    fd, p = tempfile.mkstemp(suffix=".js")
    os.write(fd, SCRIPT.encode()); os.close(fd)
    start = os.path.getsize(log)
    scr = dbus.Interface(bus.get_object("org.kde.KWin", "/Scripting"), "org.kde.kwin.Scripting")
    name = "messe%d" % int(time.time() * 1000)
    sid = scr.loadScript(p, name, signature="ss")
    obj = bus.get_object("org.kde.KWin", "/Scripting/Script%d" % sid)
    try:
        dbus.Interface(obj, "org.kde.kwin.Script").run()
    except dbus.DBusException:
        dbus.Interface(bus.get_object("org.kde.KWin", "/" + str(sid)), "org.kde.kwin.Script").run()
    for _ in range(50):
        time.sleep(0.1)
        with open(log, errors="replace") as f:
            f.seek(start); txt = f.read()
        if "WIN|END" in txt:
            break
    scr.unloadScript(name, signature="s")
    os.unlink(p)
    for line in txt.splitlines():
        if "WIN|" in line and "WIN|END" not in line:
            print(line[line.index("WIN|") + 4:])

if sys.argv[1] == "shot":
    shot(sys.argv[2])
elif sys.argv[1] == "windows":
    windows(sys.argv[2])
