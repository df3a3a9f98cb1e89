#pragma once
// The last 20 numbers in three colour columns: each row holds its number in one column
// and an empty line in the other two.

#include <deque>
#include <string>

namespace cyl {

struct Permanenz {
    static constexpr int Zeilen = 20;
    std::deque<std::string> rot;     // Memo1
    std::deque<std::string> null;    // Memo3
    std::deque<std::string> schwarz; // Memo2

    // Appends a row without dropping one (the start fill).
    void anhaengen(int z);
    // Appends a row and drops the oldest, each column keeping its length.
    void nachruecken(int z);
};

} // namespace cyl
