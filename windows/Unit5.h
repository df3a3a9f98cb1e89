#pragma once
// The notice that a stake may not exceed the capital; it sits over the stake dialog.

#include "notizfenster.h"

class Thinweis : public Notizfenster {
    Q_OBJECT
public:
    Thinweis();
};
