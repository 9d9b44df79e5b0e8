/*
 * Builds an endless chain of level parts, each starting where the previous one ended. Awake
 * measures the start part and appends the first random one; after that Update adds another when
 * the runner comes near the chain's end. The state that links these steps is lastEndPosition,
 * which is moved on after each spawn.
 */
#include "Assets/Scripts/LevelGenerator.h"

#include "Assets/Scripts/Player.h"

void LevelGenerator::Awake() {
    if (!levelPart_Start) {
        log().Error("LevelGenerator has no start part");
        return;
    }
    lastEndPosition = EndPositionOf(levelPart_Start->transform);
    SpawnLevelPart();
}

void LevelGenerator::Update() {
    const Player* runner = player.Get();
    if (!runner) return;
    // Straight-line distance to the chain's end: at 99 units a part is appended, at exactly 100
    // not yet.
    if (glm::distance(runner->GetPosition(), lastEndPosition) < PLAYER_DISTANCE_SPAWN_LEVEL_PART) SpawnLevelPart();
}

void LevelGenerator::SpawnLevelPart() {
    if (levelPartList.empty()) {
        if (!toldNoParts) log().Error("LevelGenerator has no level part templates");
        toldNoParts = true;
        return;
    }
    const int chosen = GenerateRandomLevelPart();
    const Transform& part = SpawnLevelPart(levelPartList[static_cast<size_t>(chosen)], lastEndPosition);
    lastEndPosition = EndPositionOf(part);
}

int LevelGenerator::GenerateRandomLevelPart() {
    const int count = static_cast<int>(levelPartList.size());
    int chosen = random().Range(0, count);
    // Redraws until the index differs from the last one, so no part follows itself: with three
    // templates and 1 used last, only 0 or 2 gets through. With a single template the loop could
    // never end, hence the guard.
    if (count >= 2) {
        while (chosen == lastRandomLevelPart) chosen = random().Range(0, count);
    }
    lastRandomLevelPart = chosen;
    return chosen;
}

Transform& LevelGenerator::SpawnLevelPart(const std::string& levelPart, const Vector3& spawnPosition) {
    return Instantiate(levelPart, spawnPosition, kIdentityRotation).transform;
}

Vector3 LevelGenerator::EndPositionOf(const Transform& part) {
    if (const Transform* end = part.Find("EndPosition")) return end->Position();
    // A part without its marker is a content error; the chain then ends where the part begins,
    // and the next part overlaps it instead of leaving a hole.
    part.gameObject.world().log.Error("Level part \"" + part.gameObject.name + "\" has no EndPosition");
    return part.Position();
}
