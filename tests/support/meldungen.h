#pragma once
// Qt's notes about the test machine rather than the program.

namespace meldungen {

// Without a window system Qt says, each time a window is brought to the front, that it
// cannot raise it. Shown thousands of times, that note buries real warnings and makes Qt
// Test stop printing any. Drops exactly that note, and only on the offscreen platform.
// Call once the test has started: Qt Test puts its own message handler in first.
void stilleOffscreenHinweise();

} // namespace meldungen
