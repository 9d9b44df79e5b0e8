// Every screen of the game at every screen shape and in every language, read from the UI's own
// layout: no label outside its box, no two widgets on top of each other, nothing outside the safe
// area and nothing to press smaller than a fingertip.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "Assets/Prefabs/TutorialPrefabs.h"
#include "Assets/Scripts/MenuLanguages.h"
#include "Platform/Services/Localization.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/ScreenLayout.h"
#include "Platform/UI/TextLayout.h"
#include "tests/Support/FlowTestWorld.h"

namespace {

struct ScreenShape {
    int width, height;
    float density;  // pixels per 160-dpi point
    // Insets of the safe area (a notch, rounded corners): left, top, right, bottom.
    float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
    float textScale = 1.0f;
};

const ScreenShape kShapes[] = {
    {390, 844, 1.0f, 0.0f, 47.0f, 0.0f, 34.0f},  // a phone with a notch, held upright
    {360, 800, 1.0f},
    {720, 1280, 2.0f},
    {844, 390, 1.0f, 47.0f, 0.0f, 47.0f, 21.0f},  // the same phone on its side
    {1024, 768, 1.0f},
    {1280, 720, 1.0f},
    {1920, 1080, 1.0f},
    {800, 600, 1.0f},
    {2560, 1080, 1.0f},
    // The player's larger text sizes, upright and on a desktop.
    {390, 844, 1.0f, 0.0f, 47.0f, 0.0f, 34.0f, 1.5f},
    {360, 800, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.25f},
    {1280, 720, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.5f},
};

const auto kLanguages = ::testing::Values("en-US", "es", "pt", "ru", "ja", "ko");
// "en-US" -> "enUS": test names take letters and digits only.
std::string LanguageName(const ::testing::TestParamInfo<const char*>& info) {
    std::string name = info.param;
    std::erase(name, '-');
    return name;
}

// What a fingertip covers: 9 mm, 48 points at 160 dpi.
constexpr float kFingertip = 48.0f;
// Layouts are in fractions of a pixel; a touch of rounding is no fault.
constexpr float kSlack = 1.0f;

std::string Describe(const ScreenShape& shape) {
    std::string text = std::to_string(shape.width) + "x" + std::to_string(shape.height);
    if (shape.textScale != 1.0f) text += " text " + std::to_string(static_cast<int>(shape.textScale * 100)) + "%";
    return text;
}

bool Under(const GameObject& object, const GameObject& root) {
    for (const Transform* t = &object.transform; t; t = t->Parent()) {
        if (&t->gameObject == &root) return true;
    }
    return false;
}

bool Overlap(const Rect& a, const Rect& b) {
    const float x = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    const float y = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    return x > kSlack && y > kSlack;
}

bool Inside(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
           inner.x + inner.width <= outer.x + outer.width + kSlack &&
           inner.y + inner.height <= outer.y + outer.height + kSlack;
}

// A widget that covers the whole screen is a backdrop: it belongs under the notch too.
bool Backdrop(const Rect& rect, const ScreenShape& shape) {
    return rect.width >= static_cast<float>(shape.width) - kSlack &&
           rect.height >= static_cast<float>(shape.height) - kSlack;
}

// Labels and what takes presses may not meet: text on text reads as neither, and a press must
// land on one thing. Pictures layered under, over and beside them are the looks' business.
// What an opaque picture drawn later covers whole (a locked row's cover) is not seen at all.
std::vector<const WidgetBox*> Content(const std::vector<const WidgetBox*>& widgets) {
    std::vector<const WidgetBox*> content;
    for (size_t i = 0; i < widgets.size(); ++i) {
        const WidgetBox& widget = *widgets[i];
        if (!widget.text && !widget.takesPresses) continue;
        const bool covered = std::any_of(widgets.begin() + static_cast<std::ptrdiff_t>(i) + 1, widgets.end(),
                                         [&](const WidgetBox* above) {
                                             return above->opaque && !Under(*widget.object, *above->object) &&
                                                    Inside(widget.rect, above->rect);
                                         });
        if (!covered) content.push_back(&widget);
    }
    return content;
}

// The layout faults of the widgets under `root`, one line each.
std::vector<std::string> Faults(World& world, const GameObject& root, const ScreenShape& shape) {
    std::vector<WidgetBox> all = DescribeScreenLayout(world, world.Server<UiFonts>().Measure());
    std::vector<const WidgetBox*> widgets;
    for (const WidgetBox& widget : all) {
        if (Under(*widget.object, root)) widgets.push_back(&widget);
    }
    // Top-left origin, as the layout is described.
    const Rect safe{shape.left, shape.top, static_cast<float>(shape.width) - shape.left - shape.right,
                    static_cast<float>(shape.height) - shape.top - shape.bottom};
    std::vector<std::string> faults;
    for (const WidgetBox* widget : widgets) {
        if (widget->text && !widget->fits) faults.push_back(widget->path + ": text does not fit");
        if (!Backdrop(widget->rect, shape) && !Inside(widget->rect, safe))
            faults.push_back(widget->path + ": outside the safe area");
        if (widget->takesPresses &&
            std::min(widget->rect.width, widget->rect.height) < kFingertip * shape.density - kSlack)
            faults.push_back(widget->path + ": smaller than a fingertip");
    }
    const std::vector<const WidgetBox*> content = Content(widgets);
    for (size_t i = 0; i < content.size(); ++i) {
        for (size_t j = i + 1; j < content.size(); ++j) {
            const WidgetBox& a = *content[i];
            const WidgetBox& b = *content[j];
            if (Under(*a.object, *b.object) || Under(*b.object, *a.object)) continue;
            if (Overlap(a.rect, b.rect)) faults.push_back(a.path + " overlaps " + b.path);
        }
    }
    return faults;
}

// One screen of the game: how to bring it up, and the object it is drawn under.
struct Panel {
    const char* name;
    std::function<void(FlowTestWorld&)> open;
    const char* root;
};

class LayoutTest : public ::testing::TestWithParam<const char*> {
protected:
    // Brings up each panel in turn, in a world of its own scene, and checks it at every shape.
    void Check(const std::vector<Panel>& panels, const std::function<void(FlowTestWorld&)>& launch) {
        for (const Panel& panel : panels) {
            SCOPED_TRACE(panel.name);
            FlowTestWorld game;
            ASSERT_TRUE(game.world.Server<Localization>().SetLanguage(GetParam()));
            launch(game);
            panel.open(game);
            const GameObject* root = game.FindAny(panel.root);
            ASSERT_TRUE(root && root->activeInHierarchy()) << panel.root << " is not up";
            std::vector<std::string> faults;
            for (const ScreenShape& shape : kShapes) {
                Screen::SetResolution(game.world, shape.width, shape.height);
                Screen::SetSafeArea(game.world, Rect{shape.left, shape.bottom,
                                                     static_cast<float>(shape.width) - shape.left - shape.right,
                                                     static_cast<float>(shape.height) - shape.top - shape.bottom});
                Screen::SetDensity(game.world, shape.density);
                Screen::SetTextScale(game.world, shape.textScale);
                game.Step();
                for (const std::string& fault : Faults(game.world, *root, shape))
                    faults.push_back(Describe(shape) + " " + fault);
            }
            std::string report;
            for (size_t i = 0; i < std::min<size_t>(faults.size(), 30); ++i) report += "\n  " + faults[i];
            EXPECT_TRUE(faults.empty()) << faults.size() << " layout faults in " << panel.name << " (" << GetParam()
                                        << "):" << report;
        }
    }
};

void Nothing(FlowTestWorld&) {}
std::function<void(FlowTestWorld&)> Press(std::vector<const char*> buttons) {
    return [buttons](FlowTestWorld& game) {
        for (const char* button : buttons) {
            ASSERT_TRUE(game.Click(button)) << button;
            game.Step();
        }
        game.RunSeconds(0.5f);
    };
}

void OpenMenu(FlowTestWorld& game) {
    game.saved().Set(SavedKeys::WelcomReward, 1);
    game.saved().Set(SavedKeys::IsUsernameSet, 1);
    game.saved().Set(SavedKeys::Username, "Ann");
    game.Launch(1);
    game.Step();
}

TEST_P(LayoutTest, MenuScreensFitEveryShape) {
    Check({{"menu", Nothing, "MenuCanvas"},
           {"shop", Press({"ShopButton"}), "ShopUI"},
           {"inventory", Press({"InventoryButton"}), "InventoryUI"},
           {"characters", Press({"CharactersButton"}), "CharactersUI"},
           {"achievements", Press({"AchievementsButton"}), "AchievementsUI"},
           {"settings", Press({"SettingsButton"}), "SettingsUI"},
           {"language", Press({"SettingsButton", "LanguagePanelButton"}), "LanguageUI"},
           {"options", Press({"SettingsButton", "OptionsButton"}), "OptionsUI"},
           {"leaderboard", Press({"LeaderboardButton"}), "LeaderboardUI"}},
          OpenMenu);
}

TEST_P(LayoutTest, FirstLaunchScreensFitEveryShape) {
    const auto firstMenu = [](FlowTestWorld& game) {
        game.saved().Set(SavedKeys::IsUsernameSet, 1);
        game.Launch(1);
        ASSERT_TRUE(game.RunUntil([&] { return game.Shown("WelcomeReward"); }, 2.0f));
        game.RunSeconds(0.5f);
    };
    Check({{"welcome", Nothing, "WelcomeReward"}}, firstMenu);
    const auto launch = [](FlowTestWorld& game) { game.Launch(0); };
    Check({{"consent", [](FlowTestWorld& game) { ASSERT_TRUE(game.RunUntil([&] { return game.Shown("ConsentDialog"); }, 5.0f)); },
            "ConsentDialog"},
           {"name popup",
            [](FlowTestWorld& game) {
                ASSERT_TRUE(game.RunUntil([&] { return game.Click("ConsentAgreeButton"); }, 5.0f));
                ASSERT_TRUE(game.RunUntil([&] { return game.Shown("NamePopup"); }, 10.0f));
                game.RunSeconds(0.5f);
            },
            "NamePopup"}},
          launch);
    const auto later = [](FlowTestWorld& game) {
        game.saved().Set(SavedKeys::IsUsernameSet, 1);
        game.Launch(0);
        game.RunSeconds(1.0f);
    };
    Check({{"loading", Nothing, "LoadingCanvas"}}, later);
}

TEST_P(LayoutTest, RunScreensFitEveryShape) {
    const auto run = [](FlowTestWorld& game) { game.StartRun(); };
    const auto die = [](FlowTestWorld& game) {
        game.KillRunner();
        game.RunSeconds(1.6f);
    };
    Check({{"run", Nothing, "RunCanvas"},
           {"pause", Press({"PauseButton"}), "PauseScreen"},
           {"revive", die, "ReviveScreen"},
           {"results",
            [die](FlowTestWorld& game) {
                die(game);
                ASSERT_TRUE(game.RunUntil([&] { return game.Shown("ResultsScreen"); }, 10.0f));
                game.RunSeconds(0.5f);
            },
            "ResultsScreen"},
           {"tutorial banner",
            [](FlowTestWorld& game) {
                game.world.Instantiate(std::string(kLaneHint), Vectors::zero, kIdentityRotation);
                game.Step();
            },
            "LaneHint"}},
          run);
}

INSTANTIATE_TEST_SUITE_P(Languages, LayoutTest, kLanguages, LanguageName);

}  // namespace

namespace {

// The labels under `root` that lie on screen, by path.
std::vector<WidgetBox> Labels(FlowTestWorld& game, std::string_view root) {
    std::vector<WidgetBox> labels;
    const GameObject* under = game.FindAny(root);
    for (WidgetBox& widget : DescribeScreenLayout(game.world, game.world.Server<UiFonts>().Measure())) {
        if (widget.text && under && Under(*widget.object, *under)) labels.push_back(std::move(widget));
    }
    return labels;
}

class TextLayoutTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override { ASSERT_TRUE(game.world.Server<Localization>().SetLanguage(GetParam())); }
    void Resize(int width, int height) {
        Screen::SetResolution(game.world, width, height);
        game.Step();
    }
    FlowTestWorld game;
};

TEST_P(TextLayoutTest, TheMenuBarsLabelsShareOneSize) {
    OpenMenu(game);
    for (const auto& [width, height] : {std::pair{1280, 720}, {720, 1280}, {800, 600}}) {
        Resize(width, height);
        const std::vector<WidgetBox> labels = Labels(game, "MenuButtons");
        ASSERT_EQ(labels.size(), 6u);
        for (const WidgetBox& label : labels)
            EXPECT_EQ(label.pixelSize, labels.front().pixelSize) << width << "x" << height << " " << label.path;
    }
}

TEST_P(TextLayoutTest, TheTutorialBannerStandsClearOfTheHorizonOnOneLine) {
    game.StartRun();
    game.world.Instantiate(std::string(kLaneHint), Vectors::zero, kIdentityRotation);
    for (const ScreenShape& shape : kShapes) {
        Resize(shape.width, shape.height);
        const std::vector<WidgetBox> labels = Labels(game, "LaneHint");
        ASSERT_EQ(labels.size(), 1u);
        // Obstacles come into sight at the horizon, a little above the middle of the screen, and
        // rise from it as they near.
        const float horizonTop = 0.40f * static_cast<float>(shape.height);
        EXPECT_LT(labels[0].rect.y + labels[0].rect.height, horizonTop) << Describe(shape);
        // Lying down, the short hints (English, Japanese, Korean) take one line; the longest ones
        // (Spanish, Portuguese, Russian) may need two at the smallest size.
        const std::string language = GetParam();
        const bool shortHint = language == "en-US" || language == "ja" || language == "ko";
        if (shape.width > shape.height && shortHint) {
            EXPECT_EQ(labels[0].lines, 1) << Describe(shape);
        }
        EXPECT_LE(labels[0].lines, 2) << Describe(shape);
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, TextLayoutTest, kLanguages, LanguageName);

}  // namespace
