/*
 * Binds each scene's build index and name to its builder. The two run scenes share BuildRunScene,
 * so a lambda fixes the kind for each.
 */
#include "Assets/Scenes/GameScenes.h"

#include "Assets/Scenes/LoadingScene.h"
#include "Assets/Scenes/MenuScene.h"
#include "Assets/Scenes/RunScene.h"
#include "Platform/Core/Scenes.h"

void RegisterScenes(SceneRegistry& scenes) {
    scenes.Register(kLoadingScene, "Loading", BuildLoadingScene);
    scenes.Register(kMenuScene, "MainMenu", BuildMenuScene);
    scenes.Register(kRunScene, "Run", [](World& world) { BuildRunScene(world, RunSceneKind::Run); });
    scenes.Register(kFirstRunScene, "FirstRun", [](World& world) { BuildRunScene(world, RunSceneKind::FirstRun); });
}
