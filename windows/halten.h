#pragma once
// The modality of the secondary windows. A window that is up holds its owner (the window it
// was opened over): the owner is disabled, the window is modal to it (Qt's window modality),
// stands centred on the table's monitor above it, and a click on the owner hands the keyboard
// back to the window instead of burying it. Whichever way the window leaves, its owner is enabled and active again.
// The owner is the one given to merkeBesitzer (fenstersystem.h).

class QRect;
class QScreen;
class QSize;
class QWidget;
class Zeitquelle;

namespace halten {

// Disables the owner, places fenster, shows, raises and activates it.
void zeige(QWidget* fenster);
// Enables the owner of fenster again and gives it the keyboard; call once fenster has left.
void gibFrei(QWidget* fenster);
// Watches an owner: when the desktop activates it while a window holds it, the window comes
// back above it with the keyboard, and is mapped anew a moment later (on zeit) where the
// desktop did not grant that, a few times per showing at most. The program's own unmaps and
// activations are never answered. Once for each owner, before a window first holds it.
void bewache(QWidget* besitzer, Zeitquelle& zeit);

// Keeps a window as its flags made it, whatever title bar the desktop or Qt draws for it: a
// window without a maximise box does not stay maximised, and one without a minimise box does
// not stay minimised where nothing else could bring it back (natively on Wayland). zeige does
// this for the windows it shows.
void bleibtWieGesetzt(QWidget* fenster);

// The window at the root of fenster's owners: the table for every secondary window.
QWidget* wurzel(QWidget* fenster);
// The monitor a window stands on: the one under the middle of its frame, else Qt's.
QScreen* schirmVon(QWidget* fenster);
// The monitor the program starts on: the one with the mouse pointer, where the player is
// working, else the desktop's main one.
QScreen* startschirm();

// Where a window's frame goes to stand centred in frei, with its title bar on the screen
// where the window is larger: top left of the frame. rahmen is the frame's size.
QRect mittig(const QRect& frei, const QSize& rahmen);
// Centres fenster on schirm, at the same place each time; see mittig for larger windows.
void zentriere(QWidget* fenster, QScreen* schirm);

} // namespace halten
