#include "Assets/Scenes/LoadingScene.h"

#include "Assets/Prefabs/FaderPrefabs.h"
#include "Assets/Prefabs/UiParts.h"
#include "Assets/Scripts/UMP.h"
#include "Platform/Render/Camera.h"

void BuildLoadingScene(World& world) {
    world.CreateGameObject("Main Camera").AddComponent<Camera>();
    GameObject& canvas = MakeCanvas(world, "LoadingCanvas", 0);
    AddImage(canvas, "Gradient", {0.2f, 0.45f, 0.9f, 1.0f});
    GameObject& title = AddWidget(canvas, "Title", {{0.5f, 0.5f}, {0.0f, 60.0f}, {1400.0f, 220.0f}});
    AddText(title, "Lanedash", 160);
    GameObject& loading = AddWidget(canvas, "LoadingText", {{0.5f, 0.5f}, {0.0f, -120.0f}, {1000.0f, 100.0f}});
    AddCaption(loading, "UI.Loading.Text", 56);
    // Consent is asked for once per launch, in the scene a launch opens with.
    world.CreateGameObject("UMP").AddComponent<UMP>();
    world.Instantiate(kLoadingFaderTemplate, Vectors::zero, kIdentityRotation);
}
