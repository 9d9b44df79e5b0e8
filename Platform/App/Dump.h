#pragma once
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "Platform/App/GameDescription.h"

class World;
class Store;

// The state at exit: scene, clocks, the whole store, the runner, what the UI shows and the log.
nlohmann::json DescribeWorld(World& world, long frames, const Store* store, const GameDescription& game);
// The text WriteJsonFile writes: indented by two, a newline at the end.
std::string JsonFileText(const nlohmann::json& value);
// Writes JSON to a file; false with a reason when it cannot.
bool WriteJsonFile(const std::filesystem::path& path, const nlohmann::json& value, std::string& error);
