/*
 * Checks the models, icons and runner figures that InstallGameLooks puts into a world. Each test
 * makes its own world and installs the looks before it asks for anything. Models are built and
 * measured from the mesh registry, and icons are looked up by name in the sprite registry. To
 * compare pictures, the icons' painters run against a canvas that writes each call down as text
 * instead of drawing it. The figure is gathered into a draw list twice, and its parts are compared
 * before and after an animator change.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "Assets/Looks/GameIcons.h"
#include "Assets/Looks/GameLooks.h"
#include "Assets/Looks/RunnerFigures.h"
#include "Platform/Animation/Animator.h"
#include "Platform/Core/World.h"
#include "Platform/Render/Camera.h"
#include "Platform/Render/Looks.h"
#include "Platform/Render/MeshRenderer.h"
#include "Platform/Render/Primitives.h"
#include "Platform/Render/SceneGather.h"
#include "Platform/Render/SpriteCanvas.h"
#include "tests/Platform/Render/GatherScene.h"

namespace {

// The install has to come first: the Looks server is dereferenced unchecked. The reference belongs
// to the world and must not outlive it.
const Looks& InstalledLooks(World& world) {
    InstallGameLooks(world);
    return *world.FindServer<Looks>();
}

// What a picture paints, one line a shape: two pictures that paint the same lines look the same.
class PaintLog : public SpriteCanvas {
public:
    // Grows with every call in drawing order, so each picture needs a log of its own.
    std::string lines;

    void Box(const PixelRect& r, float radius, const Color& top, const Color& bottom, float border) override {
        // Folds the paint into one number, weighting the top colour's channels 1, 3 and 7 so that
        // they do not stand in for each other: pure red adds 1, green 3, blue 7.
        Line("box", r, top.r + top.g * 3.0f + top.b * 7.0f + bottom.r + radius + border);
    }
    void UpperHalf(const PixelRect& r, float radius, const Color& c, float border) override {
        Line("upper", r, c.r + c.g * 3.0f + c.b * 7.0f + radius + border);
    }
    void LowerHalf(const PixelRect& r, float radius, const Color& c, float border) override {
        Line("lower", r, c.r + c.g * 3.0f + c.b * 7.0f + radius + border);
    }
    void Symbol(char32_t codePoint, const PixelRect& r, const Color& c) override {
        // The code point is part of the kind, so two different symbols in the same place and
        // colour still give different lines.
        Line("symbol" + std::to_string(static_cast<unsigned>(codePoint)), r, c.r + c.g * 3.0f + c.b * 7.0f);
    }
    Vector2 Text(std::string_view utf8, const PixelRect& r, float, const TextPlacement&, const Color&) override {
        Line("text " + std::string(utf8), r, 0.0f);
        // Nothing is measured here; the corner of the box merely satisfies the interface.
        return {r.x, r.y};
    }

private:
    void Line(const std::string& kind, const PixelRect& r, float paint) {
        // Positions round to whole pixels and paint to hundredths, so 10.4 is logged as 10 and a
        // paint of 1.234 as 123. Smaller differences count as the same picture.
        lines += kind + " " + std::to_string(std::lround(r.x)) + "," + std::to_string(std::lround(r.y)) + "," +
                 std::to_string(std::lround(r.width)) + "," + std::to_string(std::lround(r.height)) + " " +
                 std::to_string(std::lround(paint * 100.0f)) + "\n";
    }
};

}  // namespace

TEST(GameLooks, EveryModelBuildsAMeshInsideItsBoxAndSplitsToBend) {
    World world;
    const MeshRegistry& meshes = InstalledLooks(world).meshes;
    const std::vector<std::string_view> names = meshes.Names();
    for (std::string_view name : {"Heart", "Star", "Cloud", "Magnet", "Scooter", "Barrier", "TrafficCone", "Tree",
                                  "Rock", "Lamp", "Bush", "Coin"}) {
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
    }
    // Runs over every registered name, not just the list above, so a newly added model is checked
    // without touching this test.
    for (std::string_view name : names) {
        EXPECT_FALSE(IsPrimitiveName(name)) << name << " would hide behind the primitive";
        const std::optional<MeshData> mesh = meshes.Build(name);
        ASSERT_TRUE(mesh) << name;
        EXPECT_GT(mesh->TriangleCount(), 0) << name;
        Vector3 min, max;
        mesh->Bounds(min, max);
        // Limits the diagonal of the bounds, not each side: a 2 by 2 by 2 model measures about
        // 3.46 and passes, a 3 by 3 by 3 one about 5.2 and fails.
        EXPECT_LE(glm::length(max - min), 4.0f) << name;
        for (const MeshVertex& v : mesh->vertices) EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-3f) << name;
        // Must give strictly more triangles than the plain build, so a model that ignores the
        // second argument fails.
        EXPECT_GT(meshes.Build(name, {16, 16, 16})->TriangleCount(), mesh->TriangleCount()) << name;
    }
}

TEST(GameLooks, EveryIconTheGameNamesHasAPainter) {
    World world;
    const SpriteRegistry& sprites = InstalledLooks(world).sprites;
    using namespace Sprites;
    for (std::string_view name : {kRing,           kGem,
                                  kHeart,          kMagnet,
                                  kDoubleScore,    kScooter,
                                  kStar,           kTrophy,
                                  kLock,           kCheck,
                                  kClose,          kPause,
                                  kPlay,           kBack,
                                  kHome,           kSettings,
                                  kMusic,          kSound,
                                  kShop,           kBag,
                                  kGift,           kChest,
                                  kVideo,          kLeaderboard,
                                  kPerson,         kGlobe,
                                  kRestart,        kQuit,
                                  kScoreBadge,     kScoreBadgeX2,
                                  kScoreBadgeX4,   kRingX2,
                                  kCharacter0,     kCharacter1,
                                  kCharacter2,     kCharacter0Dark,
                                  kCharacter1Dark, kCharacter2Dark,
                                  kHairBlue,       kHairYellow}) {
        EXPECT_TRUE(sprites.Find(name)) << name;
    }
    EXPECT_FALSE(sprites.Find(kPanel));  // the platform's own shape
}

// The menu's bottom row tells its buttons apart by their pictures, not only their captions.
TEST(GameLooks, TheMenuRowsIconsAreEachTheirOwnPicture) {
    World world;
    const SpriteRegistry& sprites = InstalledLooks(world).sprites;
    using namespace Sprites;
    const std::string_view row[] = {kShop, kBag, kPerson, kSettings, kLeaderboard, kTrophy};
    std::vector<std::string> painted;
    for (std::string_view name : row) {
        // A fresh log for each icon; all are painted in the same box and the same white, so only
        // their shapes can tell them apart.
        PaintLog log;
        (*sprites.Find(name))({0.0f, 0.0f, 100.0f, 100.0f}, {1.0f, 1.0f, 1.0f, 1.0f}, log);
        // Compares with every earlier icon, 15 pairs for the six. Logs are pushed in row order, so
        // painted[i] belongs to row[i] and the message names the right twin.
        for (size_t i = 0; i < painted.size(); ++i) EXPECT_NE(log.lines, painted[i]) << name << " looks like " << row[i];
        painted.push_back(log.lines);
    }
}

TEST(GameLooks, TheRunnerFiguresArePosedFromTheirAnimatorWhenDrawn) {
    GatherScene scene;
    InstallGameLooks(scene.world);
    auto controller = std::make_shared<AnimatorController>();
    controller->AddBool("IsDriving");
    controller->AddState("Run", 0.6f, true);
    GameObject& model = scene.world.CreateGameObject("Model");
    model.transform.SetPosition({0.0f, 0.0f, 5.0f});
    Animator& animator = model.AddComponent<Animator>(std::shared_ptr<const AnimatorController>(controller));
    model.AddComponent<SkinnedMeshRenderer>("Hero", FigureMaterial(2, false));
    scene.Gather();
    // A copy, because the second Gather fills the same list again.
    const std::vector<DrawItem> running = scene.list.opaque;
    // The figure is drawn as many separate parts; this also keeps index 3 below within range.
    EXPECT_GT(running.size(), 20u);
    animator.SetBool("IsDriving", true);
    // Nothing steps the world between the two gathers, so the new pose must come from reading the
    // animator while gathering.
    scene.Gather();
    // With equal counts, index 3 can be compared between the lists; a different count stops the
    // test before the lookup.
    ASSERT_EQ(scene.list.opaque.size(), running.size());
    EXPECT_NE(scene.list.opaque[3].model, running[3].model);  // riding, not running
}
