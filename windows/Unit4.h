#pragma once
// The notice that no stake can be set without capital.

#include "notizfenster.h"

class TForm4 : public Notizfenster {
    Q_OBJECT
public:
    TForm4();
};
