#pragma once
// Not built: the Qt-free check runs on this folder and must reject it.
#include <string>
#  include <QString>
