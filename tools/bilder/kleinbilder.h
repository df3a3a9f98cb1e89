#pragma once

#include <QString>

namespace werk {

// Chips, the decoration, the info button, the dialog buttons and the icons.
void kleinbilderZeichnen(const QString& bilderVerzeichnis);

} // namespace werk
