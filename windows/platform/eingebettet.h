#pragma once
// The pictures and sounds embedded in the program lie in its own file, mapped read-only. A page
// of it, once read, stays in the program's memory, and with it whatever else the kernel mapped
// on the same fault: it maps a file's cached pages in runs of up to 2 MiB at once. Over a game
// that would be every frame and every sound. These give the pages back once the bytes are
// decoded or played; the next read maps them again from the page cache, unchanged.

#include <QString>

namespace eingebettet {

// When [anfang, anfang + laenge) lies in a read-only part of a loaded file, gives back every
// page the program holds of that part, since a fault there may have mapped any of them. Memory
// of any other kind (the heap, a file read into it) is left as it is. Safe while another
// thread reads there: its next read faults the page in again.
void seitenAbgeben(const void* anfang, qint64 laenge);

// The same for the embedded file at pfad (":/..."), when it is stored uncompressed.
void abgeben(const QString& pfad);

} // namespace eingebettet
