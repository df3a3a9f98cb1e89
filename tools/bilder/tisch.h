#pragma once

#include <QString>

namespace werk {

// Image1: the table, drawn to fit the bet buttons of the catalogue.
void tischZeichnen(const QString& bilderVerzeichnis);

} // namespace werk
