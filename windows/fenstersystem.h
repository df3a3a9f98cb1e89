#pragma once
// What the desktop's window manager learns about the secondary windows beyond what Qt
// tells it: which window each one belongs to, and an empty title where one is meant.

#include <QObject>

class QByteArray;
class QWidget;

// The direct child of objekt of the class T, one of the program's small helpers that sit on a
// window (without a meta-object of their own, so findChild would take any child for one).
template <class T>
T* eigenesKind(const QObject* objekt)
{
    for (QObject* kind : objekt->children())
        if (auto* t = dynamic_cast<T*>(kind))
            return t;
    return nullptr;
}

// Keeps fenster above besitzer: the window manager stacks a transient window over its
// owner and does not let a click on the owner raise the owner over it. Qt writes the
// relation only when it shows a dialog or tool window, so call this before fenster is shown.
void ueber(QWidget* fenster, QWidget* besitzer);
// The same, put off until fenster is first shown: ueberBesitzer then makes the relation.
void merkeBesitzer(QWidget* fenster, QWidget* besitzer);
void ueberBesitzer(QWidget* fenster);
// The owner given to merkeBesitzer, or null.
QWidget* besitzerVon(QWidget* fenster);

// Whether the desktop has given fenster the keyboard. On X11, where the window manager names its
// active window (_NET_ACTIVE_WINDOW), by its word: through XWayland, sway's leaves the keyboard
// with the table while Qt hears that the window it asked for has it. Elsewhere as Qt heard it.
bool desktopHatAktiv(QWidget* fenster);

// The window an X11 event gives the keyboard to, or 0 for any other event (and off X11).
unsigned long fokusZiel(const QByteArray& typ, void* nachricht);

// Sends the X server what the program has asked of it so far, without waiting for anything. Qt
// sends when the event loop next runs: a window shown before more is made is mapped meanwhile,
// and its first paint need not wait for the X server afterwards.
void abschicken();

// Whether the program runs natively on a Wayland compositor (not through XWayland).
bool nativWayland();

// Qt hands the window manager the application's name in place of an empty title; this
// gives an untitled window an empty name again, on X11 and natively on Wayland. Call after
// each show of fenster.
void titelWieGesetzt(QWidget* fenster);

// Tells an X11 window manager exactly the title-bar buttons the window's flags ask for: Qt
// allows every function to a window without a maximise or minimise hint, and resizing to every
// window, so window managers draw maximise and minimise boxes that the windows do not have.
// A fixed-size window is not resizable, so it cannot be maximised. Call before the first show.
void knoepfeWieGesetzt(QWidget* fenster);
