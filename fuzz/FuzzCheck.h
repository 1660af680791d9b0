#pragma once
// What every fuzz target does when a reader breaks its promise: says which
// promise, and stops the run so the fuzzer keeps the input.

#include <cstdio>
#include <cstdlib>

inline void check(bool ok, const char *what)
{
    if (!ok) {
        std::fprintf(stderr, "fuzz: %s\n", what);
        std::abort();
    }
}
