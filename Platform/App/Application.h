#pragma once
#include <string>
#include <vector>

#include "Platform/App/ExitCode.h"
#include "Platform/App/Face.h"
#include "Platform/App/GameDescription.h"

// Prepares the launch from the command line, opens a session in the headless or the windowed face,
// steps it until the run is over and finishes it. Returns the process exit code.
int RunApplication(const std::vector<std::string>& arguments, const GameDescription& game, const FaceFactory& windowed);
