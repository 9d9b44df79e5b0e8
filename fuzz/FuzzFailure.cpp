/*
 * Prints the broken condition to stderr, then aborts the process.
 */
#include <cstdio>
#include <cstdlib>

#include "fuzz/FuzzInput.h"

void FuzzFailure(const char* what) {
    std::fprintf(stderr, "fuzz: property broken: %s\n", what);
    std::abort();
}
