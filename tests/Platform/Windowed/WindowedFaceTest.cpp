/*
 * Runs the windowed face over a whole scene and checks the picture it saves, the screen size it
 * reports and the rectangles it gives for hit testing. Showcase builds the world and its canvas,
 * and WindowedFace::Open then attaches a window to that world. Each frame goes through PollEvents,
 * Step and Render in that order. When the options name a screenshot file, LoadPng reads it back so
 * that single pixels can be checked.
 */
#include <gtest/gtest.h>
#include <stb_image.h>

#include <algorithm>
#include <filesystem>

#include "Platform/Core/World.h"
#include "Platform/Render/Camera.h"
#include "Platform/Render/Looks.h"
#include "Platform/Render/MeshRenderer.h"
#include "Platform/Render/ShaderGlobals.h"
#include "Platform/Render/SpriteCanvas.h"
#include "Platform/Render/Sprites.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/EventSystem.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/InputField.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/Slider.h"
#include "Platform/UI/Text.h"
#include "Platform/Windowed/WindowedFace.h"
#include "tests/Support/PlatformWorld.h"
#include "tests/Support/TemporaryDirectory.h"

namespace {

// A decoded picture with three bytes a pixel and the top row first. At does not check its range,
// so the point must lie inside the picture and the size should be checked before the first call.
struct Png {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    glm::ivec3 At(int x, int y) const {
        const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3;
        return {rgb[i], rgb[i + 1], rgb[i + 2]};
    }
};

// On failure rgb stays empty, so callers compare the size with what they expect before they read a
// pixel.
Png LoadPng(const std::string& path) {
    Png png;
    int channels = 0;
    // The last argument makes stb_image convert to three channels, which At relies on. channels
    // receives the file's own count and is not needed.
    unsigned char* data = stbi_load(path.c_str(), &png.width, &png.height, &channels, 3);
    if (data) {
        png.rgb.assign(data, data + static_cast<size_t>(png.width) * static_cast<size_t>(png.height) * 3);
        stbi_image_free(data);
    }
    return png;
}

constexpr Color kInk{0.12f, 0.12f, 0.18f, 1.0f};

// A small scene with a bit of everything the face draws: a camera, meshes, and a canvas.
struct Showcase {
    // The pointers below refer to objects created in this world; Showcase does not delete them
    // itself.
    PlatformWorld world;
    GameObject* canvasObject = nullptr;
    Button* play = nullptr;
    Button* locked = nullptr;

    Showcase() {
        world.log.SetEcho(false);
        world.Server<ShaderGlobals>().SetGlobalFloat("_CurveStrength", 0.002f);
        GameObject& eye = world.CreateGameObject("Camera");
        eye.AddComponent<Camera>();
        eye.transform.SetPosition({0.0f, 3.0f, -6.0f});
        eye.transform.LookAt({0.0f, 1.0f, 4.0f});
        for (int i = 0; i < 20; ++i) {
            GameObject& tile = world.CreateGameObject("Track");
            tile.AddComponent<MeshRenderer>("Box", Color{0.85f, 0.3f, 0.25f, 1.0f});
            tile.transform.SetPosition({0.0f, -0.25f, static_cast<float>(i) * 10.0f});
            tile.transform.localScale = {9.0f, 0.5f, 9.8f};
        }
        // Looks registered the way a game registers its own: a figure of parts and a picture.
        Looks& looks = world.InstallServer<Looks>();
        // The callback only appends meshes with their matrices. Both parts take their colour from
        // the renderer's material, which is Skin for the runner below.
        looks.figures.Register(
            "Mannequin", [](const Material& material, const Animator*, float, std::vector<FigurePart>& parts) {
                parts.push_back({"Box", glm::translate(Matrix4(1.0f), Vector3(0.0f, 0.5f, 0.0f)), material.color});
                parts.push_back({"Sphere", glm::translate(Matrix4(1.0f), Vector3(0.0f, 1.4f, 0.0f)), material.color});
            });
        // The disc keeps its gold colour but takes its alpha from the tint, so the whole medal
        // fades together. Half the shorter side as radius keeps the disc inside a rectangle that
        // is not square.
        looks.sprites.Register("Medal", [](const PixelRect& rect, const Color& tint, SpriteCanvas& canvas) {
            canvas.Disc(rect.Centre(), std::min(rect.width, rect.height) * 0.5f, Color{1.0f, 0.8f, 0.2f, tint.a});
            canvas.Symbol(U'\u2605', rect.Scaled(0.7f), tint);
        });
        GameObject& runner = world.CreateGameObject("Runner");
        runner.AddComponent<SkinnedMeshRenderer>("Mannequin", Material("Skin", {0.95f, 0.75f, 0.6f, 1.0f}));

        // Must be set before the first Widget call, because a widget without a parent goes under
        // canvasObject and would otherwise dereference null.
        canvasObject = &world.CreateGameObject("Canvas");
        canvasObject->AddComponent<Canvas>();
        canvasObject->AddComponent<RectTransform>();
        world.Server<EventSystem>();
        Widget("Panel", {60, 600, 700, 420}).AddComponent<Image>().sprite = Sprites::kPanel;
        Label("Title", {80, 900, 660, 100}, "Lanedash", 72).color = Color{0.15f, 0.2f, 0.45f, 1.0f};
        // スタート, 게임 시작 (start the game), 설정 (settings)
        Label("Japanese", {80, 800, 660, 80}, "\xE3\x82\xB9\xE3\x82\xBF\xE3\x83\xBC\xE3\x83\x88", 56).color = kInk;
        Label("Korean", {80, 720, 660, 80},
              "\xEA\xB2\x8C\xEC\x9E\x84 \xEC\x8B\x9C\xEC\x9E\x91 \xEC\x84\xA4\xEC\xA0\x95", 56)
            .color = kInk;
        Label("Russian", {80, 640, 660, 80}, "\xD0\x98\xD0\xB3\xD1\x80\xD0\xB0\xD1\x82\xD1\x8C \xC3\xA9t\xC3\xA9", 56)
            .color = kInk;  // Играть été
        play = &MakeButton("PlayButton", {820, 860, 360, 140}, "Play");
        locked = &MakeButton("LockedButton", {820, 680, 360, 140}, "Locked");
        locked->interactable = false;
        GameObject& slider = Widget("Volume", {820, 560, 500, 60});
        slider.AddComponent<Image>().color = Color{0.3f, 0.75f, 1.0f, 1.0f};
        slider.AddComponent<Slider>().SetValueWithoutNotify(0.65f);
        GameObject& field = Widget("Name", {820, 420, 500, 100});
        field.AddComponent<Image>().sprite = Sprites::kField;
        InputField& input = field.AddComponent<InputField>();
        // As a child of the field it is placed from the field's lower left corner: 20 units in
        // from each side, since 20 + 460 + 20 is the field's width of 500.
        GameObject& fieldText = Widget("NameText", {20, 0, 460, 100}, &field);
        Text& typed = fieldText.AddComponent<Text>();
        typed.color = Color{0.1f, 0.1f, 0.15f, 1.0f};
        typed.alignment = TextAnchor::MiddleLeft;
        input.textComponent = typed;
        input.text = "Runner";
        input.ActivateInputField();
        const std::string_view icons[] = {Sprites::kPanel,  Sprites::kButton, Sprites::kPill,
                                          Sprites::kCircle, Sprites::kFrame,  Sprites::kGradient,
                                          Sprites::kField,  "Medal",          "glyph:A"};
        for (size_t i = 0; i < std::size(icons); ++i) {
            // Each icon is 110 wide and they start 130 apart, which leaves gaps of 20. The ninth
            // begins at 60 + 8 * 130 = 1100 and ends at 1210.
            Widget(std::string(icons[i]), {60.0f + 130.0f * static_cast<float>(i), 60, 110, 110})
                .AddComponent<Image>()
                .sprite = std::string(icons[i]);
        }
    }

    // With both anchors and the pivot at the lower left, anchoredPosition is the distance between
    // the parent's corner and the widget's own, and sizeDelta is the plain size. That is why the
    // rectangle can be given as x, y, width and height.
    GameObject& Widget(std::string name, Rect at, GameObject* parent = nullptr) {
        GameObject& object = world.CreateGameObject(std::move(name), &(parent ? parent : canvasObject)->transform);
        RectTransform& rect = object.AddComponent<RectTransform>();
        rect.anchorMin = rect.anchorMax = rect.pivot = {0.0f, 0.0f};
        rect.anchoredPosition = {at.x, at.y};
        rect.sizeDelta = {at.width, at.height};
        return object;
    }
    Text& Label(std::string name, Rect at, std::string text, int size, GameObject* parent = nullptr) {
        Text& label = Widget(std::move(name), at, parent).AddComponent<Text>();
        label.text = std::move(text);
        label.fontSize = size;
        return label;
    }
    Button& MakeButton(std::string name, Rect at, std::string caption) {
        GameObject& object = Widget(std::move(name), at);
        Image& image = object.AddComponent<Image>();
        image.sprite = Sprites::kButton;
        image.color = Color{0.2f, 0.75f, 0.35f, 1.0f};
        Button& button = object.AddComponent<Button>();
        // The caption is a child, so it is placed relative to the button. Its rectangle starts 10
        // units up, which puts its middle 5 units above the button's: at 75 instead of 70 for a
        // height of 140.
        Label(object.name + "Text", {0, 10, at.width, at.height - 10}, std::move(caption), 52, &object);
        return button;
    }
};

}  // namespace

TEST(WindowedFace, DrawsWorldAndCanvasIntoTheScreenshot) {
    Showcase scene;
    // Held down: the pressed look, label sinking with the button.
    scene.play->OnPointerDown({0.0f, 0.0f}, scene.world.Server<EventSystem>());
    const TemporaryDirectory dir("lanedash-showcase");
    LaunchOptions options;
    options.screenshotPath = (dir / "showcase.png").string();
    options.frames = 3;
    std::string error;
    auto face = WindowedFace::Open(scene.world, options, error);
    ASSERT_TRUE(face) << error;
    // The limit on the loop keeps the test from hanging if the face never finishes; it matches
    // options.frames, so Finished must be true after the third frame.
    for (int frame = 0; frame < 3 && !face->Finished(); ++frame) {
        ASSERT_TRUE(face->PollEvents(scene.world));
        scene.world.Step(face->MeasureFrame());
        face->Render(scene.world);
    }
    EXPECT_TRUE(face->Finished());
    // The twenty track tiles alone would use up this limit if each took its own draw call, and the
    // runner and canvas come on top, so it holds only while draws are grouped.
    EXPECT_LE(face->LastFrameStats().drawCalls, 20);

    const Png png = LoadPng(options.screenshotPath);
    ASSERT_EQ(png.width, 1280);
    ASSERT_EQ(png.height, 720);
    // The green play button is drawn where its rectangle is (canvas 1920x1080 scaled to 1280x720).
    const glm::ivec3 button = png.At((820 + 180) * 2 / 3, 720 - (860 + 40) * 2 / 3);
    // The button's colour has 0.75 green and 0.2 red, about 191 and 51 out of 255, so a margin of
    // 40 leaves room for the pressed look.
    EXPECT_GT(button.g, button.r + 40) << button.r << "," << button.g << "," << button.b;
    // The sky at the top right is blue.
    const glm::ivec3 sky = png.At(1270, 10);
    EXPECT_GT(sky.b, sky.r);
}

TEST(WindowedFace, TakesTheScreenSizeFromTheWindowAndTheSafeAreaFromTheCommandLine) {
    PlatformWorld world;
    world.log.SetEcho(false);
    LaunchOptions options;
    // Differs from the 1280x720 that the screenshot test gets without asking, so a size that was
    // ignored would show.
    options.screenWidth = 800;
    options.screenHeight = 600;
    options.screenGiven = true;
    options.safeArea = std::array<float, 4>{10.0f, 20.0f, 700.0f, 560.0f};
    std::string error;
    auto face = WindowedFace::Open(world, options, error);
    ASSERT_TRUE(face) << error;
    EXPECT_EQ(Screen::width(world), 800);
    EXPECT_EQ(Screen::height(world), 600);
    EXPECT_EQ(Screen::safeArea(world), (Rect{10.0f, 20.0f, 700.0f, 560.0f}));
    // The rate depends on the video driver, so only its sign can be checked.
    EXPECT_GT(Screen::refreshRate(world), 0);
}

TEST(WindowedFace, HitTestingMatchesTheDrawnRectangles) {
    Showcase scene;
    std::string error;
    auto face = WindowedFace::Open(scene.world, LaunchOptions{}, error);
    ASSERT_TRUE(face) << error;
    ASSERT_TRUE(face->PollEvents(scene.world));
    scene.world.Step(1.0f / 60.0f);
    face->Render(scene.world);
    const EventSystem& events = scene.world.Server<EventSystem>();
    int checked = 0;
    // The list describes the frame just rendered, so Render has to come first.
    for (const DrawnGraphic& drawn : face->DrawnGraphics()) {
        if (!drawn.graphic->raycastTarget || drawn.graphic->gameObject().name == "Canvas") continue;
        // A press in the middle of what is drawn, and just inside each corner, lands on the graphic
        // drawn on top there.
        const Rect r = drawn.screenRect;
        const Vector2 probes[] = {r.center(), {r.x + 1.0f, r.y + 1.0f}, {r.x + r.width - 1.0f, r.y + r.height - 1.0f}};
        for (const Vector2 p : probes) {
            const Graphic* topmost = nullptr;
            for (const DrawnGraphic& other : face->DrawnGraphics()) {
                // There is no break: the list is in drawing order, so the last match is the one on
                // top.
                if (other.graphic->raycastTarget && other.screenRect.Contains(p)) topmost = other.graphic;
            }
            EXPECT_EQ(events.RaycastTopmost(p), topmost) << drawn.graphic->gameObject().name;
            ++checked;
        }
    }
    // Each graphic adds three probes, so this needs at least eleven of them. Without it an empty
    // list would pass.
    EXPECT_GT(checked, 30);
}
