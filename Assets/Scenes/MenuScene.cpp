#include "Assets/Scenes/MenuScene.h"

#include "Assets/AchievementSystem/Scripts/AchievementManager.h"
#include "Assets/Prefabs/FaderPrefabs.h"
#include "Assets/Prefabs/UiParts.h"
#include "Assets/Prefabs/UiPrefabs.h"
#include "Assets/Scripts/LevelFader.h"
#include "Platform/Render/Camera.h"
#include "Assets/Looks/GameIcons.h"
#include "Platform/UI/Button.h"

void BuildMenuScene(World& world) {
    world.CreateGameObject("Main Camera").AddComponent<Camera>();
    GameObject& canvas = MakeCanvas(world, "MenuCanvas", 0);
    AddImage(canvas, Sprites::kGradient, {0.25f, 0.55f, 0.95f, 1.0f});
    GameObject& title = AddWidget(canvas, "Title", {{0.5f, 1.0f}, {0.0f, -120.0f}, {1400.0f, 220.0f}});
    AddText(title, "Lanedash", 150);

    GameObject& faderObject = world.Instantiate(kFaderTemplate, Vectors::zero, kIdentityRotation);
    Button& play = AddButton(canvas, "PlayButton", {{0.5f, 0.5f}, {0.0f, -80.0f}, {560.0f, 180.0f}}, Sprites::kButton,
                             "UI.Menu.Play", {0.35f, 0.85f, 0.45f, 1.0f});
    play.onClick.AddListener(*faderObject.GetComponent<LevelFader>(), "StartGame");

    world.Instantiate(kAchievementNoticeTemplate, Vectors::zero, kIdentityRotation);
}
