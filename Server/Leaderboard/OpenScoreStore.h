#pragma once
#include "Server/Leaderboard/Core/ScoreStore.h"

#include <memory>
#include <string>
#include <string_view>

// Whether a --db value names a Redis server rather than a file.
bool IsRedisAddress(std::string_view database);

// The store a --db value names: a SQLite file, or redis://host[:port][/n]. Throws std::runtime_error
// when it cannot be opened.
std::unique_ptr<ScoreStore> OpenScoreStore(const std::string& database);
