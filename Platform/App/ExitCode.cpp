/*
 * Prints the failure and passes the code through, so callers can report and return in one
 * statement.
 */
#include "Platform/App/ExitCode.h"

#include <cstdio>

int ReportFailure(const std::string& line, int code) {
    std::fprintf(stderr, "lanedash: %s\n", line.c_str());
    return code;
}
