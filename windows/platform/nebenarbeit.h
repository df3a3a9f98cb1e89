#pragma once
// Work the start does on threads of its own, beside the table's making (the fonts' loading and
// fitting): on a busy machine it gives way to the main thread and the window system, which the
// table's first paint waits for. Only for threads that start none of their own, which would keep
// the lower priority; Qt's threads are started elsewhere.
namespace nebenarbeit {
void alsNebenarbeit();
}
