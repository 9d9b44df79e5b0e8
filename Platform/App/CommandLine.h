#pragma once
#include <string>
#include <variant>
#include <vector>

#include "Platform/App/LaunchOptions.h"

// The options, or one line naming what is wrong with them.
struct CommandLineError {
    std::string message;
};
std::variant<LaunchOptions, CommandLineError> ParseCommandLine(const std::vector<std::string>& arguments);
std::string CommandLineHelp();
// "lanedash <version>".
std::string CommandLineVersion();
