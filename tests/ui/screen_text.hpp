// Reading the memory screen in tests: rows with the code-page-437 frame
// characters turned into plain letters, so expected pictures read easily.
#pragma once

#include <string>

#include "platform/terminal/memory_screen.hpp"

namespace quorbel::testing {

// Double frame: < > [ ] corners top-left, top-right, bottom-left,
// bottom-right; = horizontal; | vertical; { } the left and right title
// junctions. Single frame: + corners, - horizontal, ! vertical, ( ) the
// junctions. Other bytes stay as they are.
inline std::string plainFrame(std::string row) {
    for (char& c : row) {
        switch (static_cast<unsigned char>(c)) {
            case 201:
                c = '<';
                break;
            case 187:
                c = '>';
                break;
            case 200:
                c = '[';
                break;
            case 188:
                c = ']';
                break;
            case 205:
                c = '=';
                break;
            case 186:
                c = '|';
                break;
            case 185:
                c = '{';
                break;
            case 204:
                c = '}';
                break;
            case 218:
            case 191:
            case 192:
            case 217:
                c = '+';
                break;
            case 196:
                c = '-';
                break;
            case 179:
                c = '!';
                break;
            case 180:
                c = '(';
                break;
            case 195:
                c = ')';
                break;
            default:
                break;
        }
    }
    return row;
}

inline std::string screenRow(const platform::MemoryScreen& screen, int y, int x = 0,
                             int count = -1) {
    return plainFrame(screen.rowText(y, x, count));
}

}  // namespace quorbel::testing
