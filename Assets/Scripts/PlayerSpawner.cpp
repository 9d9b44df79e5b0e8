/*
 * Turns the saved character index into a spawned runner at scene start and points the camera, the
 * level generator and the sky at that one object; a reference that is not set is skipped.
 */
#include "Assets/Scripts/PlayerSpawner.h"

#include "Assets/Scripts/LevelGenerator.h"
#include "Assets/Scripts/Player.h"
#include "Assets/Scripts/Sky.h"
#include "Platform/Render/FollowCamera.h"
#include "SavedState/SavedState.h"

void PlayerSpawner::Start() {
    int index = world().Server<SavedState>().SelectedCharacter();
    if (index < 0 || index >= static_cast<int>(players.size())) {
        log().Error("No runner template for character " + std::to_string(index) + "; spawning character 0");
        index = 0;
    }
    // Index 0 exists only when there is a template, so an empty list leaves before the lookup.
    if (players.empty()) return;
    const Vector3 spawnAt = playerSpawnPosition ? playerSpawnPosition->transform.Position() : transform().Position();
    GameObject& runner = Instantiate(players[static_cast<size_t>(index)], spawnAt, kIdentityRotation);
    if (FollowCamera* camera = virtualCamera.Get()) {
        camera->follow = runner;
        camera->lookAt = runner;
    }
    if (LevelGenerator* generator = levelGenerator.Get()) generator->player = runner.GetComponent<Player>();
    if (Sky* ambient = sky.Get()) ambient->playerTransform = runner;
}
