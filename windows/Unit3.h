#pragma once
// The info window: program name, version, credit, rights and disclaimer.

#include "notizfenster.h"

class QPlainTextEdit;

class TForm3 : public Notizfenster {
    Q_OBJECT
public:
    TForm3();

private:
    void FormCreate();

    QPlainTextEdit* m_memo1 = nullptr;
};
