#!/usr/bin/python3
"""Set the (single) monitor of a running mutter to an integer scale via DisplayConfig.
A virtual monitor has no physical size, so mutter would otherwise stay at scale 1."""
import sys, dbus
scale = float(sys.argv[1])
bus = dbus.SessionBus()
dc = dbus.Interface(bus.get_object("org.gnome.Mutter.DisplayConfig", "/org/gnome/Mutter/DisplayConfig"),
                    "org.gnome.Mutter.DisplayConfig")
serial, monitors, logical, props = dc.GetCurrentState()
(connector, vendor, product, mserial), modes, mprops = monitors[0]
mode = next(m for m in modes if m[6].get("is-current", False))
print("monitor", connector, "mode", mode[0], "supported scales", [float(s) for s in mode[5]])
dc.ApplyMonitorsConfig(serial, dbus.UInt32(1),
                       [(dbus.Int32(0), dbus.Int32(0), dbus.Double(scale), dbus.UInt32(0), True,
                         [(connector, mode[0], dbus.Dictionary({}, signature="sv"))])],
                       dbus.Dictionary({}, signature="sv"))
print("applied scale", scale)
