#pragma once
#include <string>

// Exit codes of a launch.
enum ExitCode : int { kExitOk = 0, kExitFailure = 1, kExitBadArguments = 2, kExitInputTimedOut = 3 };

// Tells the player in one line on stderr why the launch ends, and returns the code it ends with.
int ReportFailure(const std::string& line, int code);
