#pragma once
#include <string>
#include <vector>

#include "Platform/Core/Core.h"

class Player;

// Streams the track: keeps appending level parts at the chain's end while the runner is within
// look-ahead distance of it, at most one part a tick.
class LevelGenerator : public Component {
public:
    static constexpr float PLAYER_DISTANCE_SPAWN_LEVEL_PART = 100.0f;

    Ref<GameObject> levelPart_Start;  // the scene's start part
    std::vector<std::string> levelPartList;  // level part templates to choose from
    Ref<Player> player;  // handed over by the run set-up
    int lastRandomLevelPart = 999;  // never a valid index: the first choice is free
    Vector3 lastEndPosition = Vectors::zero;  // where the next part's origin goes

    void Awake() override;
    void Update() override;

    void SpawnLevelPart();
    int GenerateRandomLevelPart();
    Transform& SpawnLevelPart(const std::string& levelPart, const Vector3& spawnPosition);

private:
    static Vector3 EndPositionOf(const Transform& part);

    bool toldNoParts = false;  // the missing content is told once, not every frame
};
