/*
 * Keeps three text columns in step by pushing one entry to each per number, so equal indices
 * belong to the same draw.
 */
#include "permanenz.h"

#include "katalog.h"

namespace cyl {

void Permanenz::anhaengen(int z)
{
    const std::string text = std::to_string(z);
    rot.push_back(istRot(z) ? text : std::string());
    null.push_back(z == 0 ? text : std::string());
    schwarz.push_back(istSchwarz(z) ? text : std::string());
}

void Permanenz::nachruecken(int z)
{
    anhaengen(z);
    rot.pop_front();
    null.pop_front();
    schwarz.pop_front();
}

} // namespace cyl
