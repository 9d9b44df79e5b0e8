// Renders a roll under a row of high barriers frame by frame, as the follow camera sees it.
#include <gtest/gtest.h>

#include <algorithm>
#include <unordered_map>

#include "Platform/Render/Camera.h"
#include "Platform/Render/FollowCamera.h"
#include "Platform/Render/SceneGather.h"
#include "Platform/Windowed/GlWindow.h"
#include "Platform/Windowed/Screenshot.h"
#include "Platform/Windowed/WorldRenderer.h"
#include "tests/Assets/Run/RunTestWorld.h"

namespace {

// Share of the picture taken by its commonest exact colour.
double CommonestColourShare(const FramePixels& pixels) {
    std::unordered_map<int, int> counts;
    for (size_t i = 0; i + 2 < pixels.rgb.size(); i += 3) {
        ++counts[(pixels.rgb[i] << 16) | (pixels.rgb[i + 1] << 8) | pixels.rgb[i + 2]];
    }
    int most = 0;
    for (const auto& [colour, count] : counts) most = std::max(most, count);
    return static_cast<double>(most) / static_cast<double>(pixels.width * pixels.height);
}

}  // namespace

TEST(RollUnderBarrierView, NoFrameOfTheRollIsCoveredByOneColour) {
    std::string error;
    WindowOptions small;
    small.width = 480;
    small.height = 270;
    auto window = GlWindow::Open(small, error);
    ASSERT_TRUE(window) << error;
    WorldRenderer renderer;
    ASSERT_TRUE(renderer.Init(error)) << error;

    RunTestWorld game;
    // A stretch of track whose first row is a high barrier in every lane.
    game.world.Instantiate("LevelPart_Underpass", {0.0f, 0.0f, -2.0f}, kIdentityRotation);
    Player& player = game.SpawnRunner();
    GameObject& eye = game.world.CreateGameObject("Main Camera");
    eye.AddComponent<Camera>();
    FollowCamera& follow = eye.AddComponent<FollowCamera>();
    follow.follow = player.gameObject();
    follow.lookAt = player.gameObject();

    ASSERT_TRUE(game.RunUntil([&] { return player.GetPosition().z > 10.0f; }));
    game.Press(Key::Down);
    ASSERT_TRUE(player.isRolling);

    SceneGather gather;
    DrawList list;
    RenderStats stats;
    const glm::ivec2 size = window->DrawableSize();
    int frames = 0;
    double worst = 0.0;
    // From the roll's start until the camera, 6 units behind the runner, is well past the bar.
    while (Player::Instance.Get() && player.GetPosition().z < 26.0f && frames < 240) {
        game.Step();
        gather.Gather(game.world, size, list);
        renderer.Draw(list, size, static_cast<float>(game.world.time.unscaledTime), stats, nullptr);
        const FramePixels pixels = ReadFramePixels(size);
        worst = std::max(worst, CommonestColourShare(pixels));
        ++frames;
    }
    ASSERT_TRUE(Player::Instance.Get()) << "the roll did not pass under the barrier";
    EXPECT_GT(frames, 10);
    EXPECT_LT(worst, 0.5) << "a frame of the roll was mostly one colour";
}
