// A property that must hold for every fuzz input: a violation prints what
// broke and aborts, which the fuzzer and the replay program report as a crash.
#pragma once

#include <cstdio>
#include <cstdlib>

namespace quorbel::fuzz {

inline void check(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "property broken: %s\n", what);
        std::abort();
    }
}

}  // namespace quorbel::fuzz
