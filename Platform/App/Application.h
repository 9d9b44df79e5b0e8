#pragma once
#include <string>
#include <vector>

#include "Platform/App/Face.h"
#include "Platform/App/GameDescription.h"

// Exit codes of a launch.
enum ExitCode : int { kExitOk = 0, kExitFailure = 1, kExitBadArguments = 2, kExitInputTimedOut = 3 };

// Parses the command line, opens the store, installs the game and runs the frame loop in the
// headless or the windowed face. Returns the process exit code.
int RunApplication(const std::vector<std::string>& arguments, const GameDescription& game, const FaceFactory& windowed);
