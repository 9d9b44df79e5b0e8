#pragma once
#include <string>
#include <vector>

#include "Platform/Core/Core.h"

class FollowCamera;
class LevelGenerator;
class Sky;

// Sets up a run: spawns the selected character and hands it to the camera, the level streamer and
// the sky.
class PlayerSpawner : public Component {
public:
    std::vector<std::string> players;  // runner templates by character index
    Ref<GameObject> playerSpawnPosition;
    Ref<FollowCamera> virtualCamera;
    Ref<LevelGenerator> levelGenerator;
    Ref<Sky> sky;

    void Start() override;
};
