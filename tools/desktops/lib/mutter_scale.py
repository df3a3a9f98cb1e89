#!/usr/bin/python3
"""Set the (single) monitor of a running mutter to a scale via DisplayConfig, the supported one
nearest to the one asked for. A virtual monitor has no physical size, so mutter would otherwise
stay at scale 1. Fractional scales need logical layout (scale-monitor-framebuffer)."""
import sys, dbus
scale = float(sys.argv[1])
bus = dbus.SessionBus()
dc = dbus.Interface(bus.get_object("org.gnome.Mutter.DisplayConfig", "/org/gnome/Mutter/DisplayConfig"),
                    "org.gnome.Mutter.DisplayConfig")
serial, monitors, logical, props = dc.GetCurrentState()
(connector, vendor, product, mserial), modes, mprops = monitors[0]
mode = next(m for m in modes if m[6].get("is-current", False))
supported = [float(s) for s in mode[5]]
best = min(supported, key=lambda s: abs(s - scale)) if supported else scale
print("monitor", connector, "mode", mode[0], "supported scales", supported,
      "layout-mode", int(props.get("layout-mode", 0)))
apply_props = {}
if props.get("supports-changing-layout-mode", False):
    apply_props["layout-mode"] = dbus.UInt32(1)  # logical
dc.ApplyMonitorsConfig(serial, dbus.UInt32(1),
                       [(dbus.Int32(0), dbus.Int32(0), dbus.Double(best), dbus.UInt32(0), True,
                         [(connector, mode[0], dbus.Dictionary({}, signature="sv"))])],
                       dbus.Dictionary(apply_props, signature="sv"))
print("applied scale", best)
