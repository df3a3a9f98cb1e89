#pragma once
// An output that swallows every sound: tests hand it to the program, so they never reach
// the machine's sound server and never depend on having one.

#include "klangausgabe.h"

#include <memory>

class StilleAusgabe final : public Klangausgabe {
public:
    void spielen(const QByteArray&, bool, bool) override { }
    void stoppen() override { }
};

inline std::unique_ptr<Klangausgabe> stilleAusgabe()
{
    return std::make_unique<StilleAusgabe>();
}
