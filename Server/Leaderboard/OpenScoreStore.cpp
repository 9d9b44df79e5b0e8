#include "Server/Leaderboard/OpenScoreStore.h"

#include "Server/Leaderboard/Core/SqliteScoreStore.h"
#include "Server/Leaderboard/RedisScoreStore.h"

bool IsRedisAddress(std::string_view database) { return database.starts_with("redis://"); }

std::unique_ptr<ScoreStore> OpenScoreStore(const std::string& database) {
    if (IsRedisAddress(database)) return std::make_unique<RedisScoreStore>(database);
    return std::make_unique<SqliteScoreStore>(database);
}
