/*
 * Runs screen settings, rectangle layout, pointer and text handling, event bindings, sliders and
 * input fields against a test world. A rig builds a world with one canvas and a receiver; widgets
 * go under the canvas, presses and text go to the event system, and a binding finds its operation
 * on the receiver by name, which writes the call down. Tests then compare that list, or a widget's
 * own state, with what they expect. Layout tests read pixel rectangles straight after changing
 * fields, without stepping the world. Input queued on the input server is different: the test
 * steps the world before looking at the result.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Core/Core.h"
#include "Platform/Input/Input.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/EventSystem.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/InputField.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/Slider.h"
#include "Platform/UI/Text.h"
#include "tests/Support/PlatformWorld.h"

namespace {

// Records what the UI calls on it.
class Receiver : public Component {
public:
    // Kept in order of arrival with the argument as text, so comparing one vector checks the
    // number of calls, their order and their values together. It grows until a test clears it, so
    // a later expectation has to count earlier entries too.
    std::vector<std::string> calls;

    void Clicked() { calls.push_back("Clicked"); }
    void ClickedWith(int n) { calls.push_back("ClickedWith " + std::to_string(n)); }
    // std::to_string writes a float with six decimals, so 0.25 is recorded as "Volume 0.250000"
    // and expectations must spell it that way.
    void Volume(float v) { calls.push_back("Volume " + std::to_string(v)); }
    void Name(const std::string& name) { calls.push_back("Name " + name); }
    // Maps the names given to AddListener to member functions, covering no argument, an int, a
    // float and a string. A new method needs an entry here before a binding can reach it by name.
    const OperationTable* GetOperations() const override {
        // Static, so the table is built at the first call, shared by all receivers, and the
        // returned pointer stays valid after this function ends.
        static const Operations<Receiver> table{{"Clicked", &Receiver::Clicked},
                                                {"ClickedWith", &Receiver::ClickedWith},
                                                {"Volume", &Receiver::Volume},
                                                {"Name", &Receiver::Name}};
        return &table;
    }
};

// The tolerance of a hundredth of a pixel leaves room for expected values written with rounded
// decimals, such as 26.67 for 26.6667. A failure is reported at these lines and not at the
// caller's, so a test that loops over cases needs a trace to tell them apart.
void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f);
    EXPECT_NEAR(actual.y, expected.y, 0.01f);
    EXPECT_NEAR(actual.width, expected.width, 0.01f);
    EXPECT_NEAR(actual.height, expected.height, 0.01f);
}

// Shared setting for the widget tests: one canvas, one receiver and the event system, all living
// in the rig's own world. The pointers own nothing and are good only as long as that world.
struct UiRig {
    PlatformWorld world;
    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
    Receiver* receiver = nullptr;
    EventSystem* events = nullptr;

    UiRig() {
        // Turning the echo off does not stop the recording: the binding test still looks up a
        // message in this log.
        world.log.SetEcho(false);
        canvasObject = &world.CreateGameObject("Canvas");
        canvas = &canvasObject->AddComponent<Canvas>();
        receiver = &world.CreateGameObject("Receiver").AddComponent<Receiver>();
        events = &world.Server<EventSystem>();
    }

    // A widget at (x, y) of size (w, h) in canvas units from the parent's lower-left corner.
    GameObject& Widget(std::string name, Rect at, GameObject* parent = nullptr) {
        // Without a parent the widget goes straight under the rig's canvas. Siblings made later
        // lie on top, so the order of these calls matters to the hit tests.
        GameObject& object = world.CreateGameObject(std::move(name), &(parent ? parent : canvasObject)->transform);
        RectTransform& rect = object.AddComponent<RectTransform>();
        // With both anchors and the pivot in the parent's lower-left corner, anchoredPosition is
        // the widget's own lower-left corner and sizeDelta its full size. At the default 1920 x
        // 1080 the canvas scale is 1, so the same numbers serve as pixel positions for the
        // pointer.
        rect.anchorMin = rect.anchorMax = rect.pivot = {0.0f, 0.0f};
        rect.anchoredPosition = {at.x, at.y};
        rect.sizeDelta = {at.width, at.height};
        return object;
    }
    Button& ButtonAt(std::string name, Rect at, GameObject* parent = nullptr) {
        GameObject& object = Widget(std::move(name), at, parent);
        object.AddComponent<Image>();
        Button& button = object.AddComponent<Button>();
        // The number is bound before the counter moves on: the first button reports "ClickedWith
        // 0", the second "ClickedWith 1". Putting a new button before others in a test shifts the
        // numbers expected of those after it.
        button.onClick.AddListener(*receiver, "ClickedWith", buttons++);  // each button says which it is
        return button;
    }
    // Press and release at one point, sent straight to the event system, so the receiver's list
    // can be checked at once without a step.
    void Click(Vector2 at) {
        events->PointerDown(at);
        events->PointerUp(at);
    }
    int buttons = 0;
};

// --- Screen and layout ---------------------------------------------------------------------------

TEST(Screen, HeadlessDefaultsAndResolutionChanges) {
    PlatformWorld world;
    EXPECT_EQ(Screen::width(world), 1920);
    EXPECT_EQ(Screen::height(world), 1080);
    EXPECT_EQ(Screen::refreshRate(world), 60);
    EXPECT_EQ(Screen::safeArea(world), (Rect{0, 0, 1920, 1080}));
    Screen::SetSafeArea(world, Rect{0, 40, 1920, 1000});
    // A new resolution replaces the safe area set before it: the inset rectangle, 40 pixels short
    // at the bottom and at the top, gives way to the full 800 x 600.
    Screen::SetResolution(world, 800, 600);
    EXPECT_EQ(Screen::safeArea(world), (Rect{0, 0, 800, 600}));
    Screen::SetTargetFrameRate(world, 60);
    Screen::SetVSyncCount(world, 0);
    EXPECT_EQ(Screen::targetFrameRate(world), 60);
    EXPECT_EQ(Screen::vSyncCount(world), 0);
}

// Filled by position in the table below, so the order of the fields is part of every case; a new
// field in the middle would shift the values after it.
struct LayoutCase {
    const char* what;
    int screenWidth, screenHeight;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect expected;  // pixels
};

// GoogleTest finds this by argument-dependent lookup and prints the case's description instead of
// its raw bytes. It has to stay in the same namespace as LayoutCase.
void PrintTo(const LayoutCase& c, std::ostream* out) { *out << c.what; }

class AnchoredLayout : public testing::TestWithParam<LayoutCase> {};

TEST_P(AnchoredLayout, ComputesTheScreenRectangle) {
    const LayoutCase& c = GetParam();
    UiRig rig;
    // The resolution changes after the canvas was made, so the rectangle must follow the current
    // screen and not the one the canvas started with.
    Screen::SetResolution(rig.world, c.screenWidth, c.screenHeight);
    RectTransform& rect = rig.world.CreateGameObject("W", &rig.canvasObject->transform).AddComponent<RectTransform>();
    rect.anchorMin = c.anchorMin;
    rect.anchorMax = c.anchorMax;
    rect.pivot = c.pivot;
    rect.anchoredPosition = c.anchoredPosition;
    rect.sizeDelta = c.sizeDelta;
    ExpectRect(rect.ScreenRect(), c.expected);
}

// The plain canvas scales by the square root of (width / 1920) x (height / 1080). At 1280 x 720
// that is 2/3, so a centred 300 x 150 becomes 200 x 100 at (640 - 100, 360 - 50). At 2400 x 1080
// it is the root of 1.25, about 1.118, which thickens the bottom bar while its anchors still span
// the full 2400 pixels. At 1080 x 1920 the two ratios cancel out to 1.
INSTANTIATE_TEST_SUITE_P(ScreenSizes, AnchoredLayout,
                         testing::Values(LayoutCase{"reference size, bottom left",
                                                    1920,
                                                    1080,
                                                    {0, 0},
                                                    {0, 0},
                                                    {0, 0},
                                                    {10, 20},
                                                    {200, 100},
                                                    {10, 20, 200, 100}},
                                         LayoutCase{"twice the reference: twice the pixels",
                                                    3840,
                                                    2160,
                                                    {0, 0},
                                                    {0, 0},
                                                    {0, 0},
                                                    {10, 20},
                                                    {200, 100},
                                                    {20, 40, 400, 200}},
                                         LayoutCase{"portrait phone, top right corner",
                                                    1080,
                                                    1920,
                                                    {1, 1},
                                                    {1, 1},
                                                    {1, 1},
                                                    {-10, -10},
                                                    {100, 50},
                                                    {970, 1860, 100, 50}},
                                         LayoutCase{"centred at 720p",
                                                    1280,
                                                    720,
                                                    {0.5f, 0.5f},
                                                    {0.5f, 0.5f},
                                                    {0.5f, 0.5f},
                                                    {0, 0},
                                                    {300, 150},
                                                    {540, 310, 200, 100}},
                                         LayoutCase{"stretched with insets at 720p",
                                                    1280,
                                                    720,
                                                    {0, 0},
                                                    {1, 1},
                                                    {0.5f, 0.5f},
                                                    {0, 0},
                                                    {-20, -20},
                                                    {6.667f, 6.667f, 1266.667f, 706.667f}},
                                         LayoutCase{"bottom bar on a wide screen",
                                                    2400,
                                                    1080,
                                                    {0, 0},
                                                    {1, 0},
                                                    {0.5f, 0},
                                                    {0, 0},
                                                    {0, 120},
                                                    {0, 0, 2400, 120 * 1.118034f}}),
                         [](const testing::TestParamInfo<LayoutCase>& info) {
                             // Test names may hold only letters, digits and underscores, and the
                             // descriptions have spaces and commas, so the index names the case.
                             return "Case" + std::to_string(info.index);
                         });

TEST(Layout, ChildrenLayOutInTheirParentAndScaleWithIt) {
    UiRig rig;
    GameObject& panel = rig.Widget("Panel", {760, 340, 400, 400});
    GameObject& child = rig.world.CreateGameObject("Child", &panel.transform);
    RectTransform& rect = child.AddComponent<RectTransform>();
    // Anchor and pivot both sit at the middle of the bottom edge: x is 760 + 200 - 50 = 910 and y
    // is 340 + 10 = 350.
    rect.anchorMin = rect.anchorMax = {0.5f, 0.0f};
    rect.pivot = {0.5f, 0.0f};
    rect.anchoredPosition = {0, 10};
    rect.sizeDelta = {100, 50};
    ExpectRect(rect.ScreenRect(), {910, 350, 100, 50});

    // The last two arguments are insets from the lower-left and upper-right corners: 5 in from
    // each side turns the panel's 400 x 400 into 390 x 390 at (765, 345).
    rect.Stretch({0, 0}, {1, 1}, {5, 5}, {-5, -5});
    ExpectRect(rect.ScreenRect(), {765, 345, 390, 390});

    // A panel scaled to half about its pivot (its lower-left corner here) takes its children along.
    panel.transform.localScale = {0.5f, 0.5f, 1.0f};
    // The inset shrinks along with the size: 760 + 5 x 0.5 = 762.5, and 390 x 0.5 = 195.
    ExpectRect(rect.ScreenRect(), {762.5f, 342.5f, 195, 195});
    // The canvas's own rectangle is the screen.
    EXPECT_EQ(rig.canvasObject->AddComponent<RectTransform>().ScreenRect(), (Rect{0, 0, 1920, 1080}));
}

struct ExpandCase {
    int width, height;
    Rect safe;  // pixels, origin bottom left
    Rect centred;  // where a 1000 x 500 widget in the middle of the canvas lands, in pixels
};

// Here the scale is the smaller of the two ratios of safe area to reference, with the reference
// turned to 1080 x 1920 on an upright screen. For 960 x 720 that is min(0.5, 0.667) = 0.5, so the
// widget is 500 x 250 and starts at (480 - 250, 360 - 125). With the notch it is 1800 / 1920 =
// 0.9375, which makes the width 937.5.
TEST(Layout, AnExpandingCanvasFitsItsReferenceInTheSafeAreaUprightOrLyingDown) {
    const ExpandCase cases[] = {
        // 1920 x 1080 at scale 1: the reference exactly.
        {1920, 1080, {0, 0, 1920, 1080}, {460, 290, 1000, 500}},
        // Ultrawide: the height decides, the canvas grows sideways.
        {2560, 1080, {0, 0, 2560, 1080}, {780, 290, 1000, 500}},
        // 4:3: the width decides (scale 0.5), the canvas grows upwards.
        {960, 720, {0, 0, 960, 720}, {230, 235, 500, 250}},
        // Upright the reference stands 1080 x 1920: 720 x 1280 is scale 2/3.
        {720, 1280, {0, 0, 720, 1280}, {26.67f, 473.33f, 666.67f, 333.33f}},
        // A notch: the layout keeps to the safe area and is scaled to fit it (1800 of 1920 high).
        {1080, 1920, {0, 60, 1080, 1800}, {71.25f, 725.625f, 937.5f, 468.75f}},
    };
    for (const ExpandCase& c : cases) {
        // Names the screen in a failure message, since the failing line itself lies inside
        // ExpectRect.
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        PlatformWorld world;
        Screen::SetResolution(world, c.width, c.height);
        // Has to come after SetResolution, which resets the safe area to the whole screen.
        Screen::SetSafeArea(world, c.safe);
        GameObject& root = world.CreateGameObject("Canvas");
        root.AddComponent<RectTransform>();
        Canvas& canvas = root.AddComponent<Canvas>();
        canvas.scaleMode = CanvasScaleMode::Expand;
        canvas.layoutInSafeArea = true;
        GameObject& widget = world.CreateGameObject("Widget", &root.transform);
        RectTransform& rect = widget.AddComponent<RectTransform>();
        // Anchors, pivot and position keep their defaults, which put the widget in the middle of
        // its parent.
        rect.sizeDelta = {1000, 500};
        ExpectRect(rect.ScreenRect(), c.centred);
    }
}

TEST(Layout, AnUprightPlaceTakesOverOnlyOnAScreenTallerThanWide) {
    UiRig rig;
    GameObject& widget = rig.world.CreateGameObject("Widget", &rig.canvasObject->transform);
    RectTransform& rect = widget.AddComponent<RectTransform>();
    rect.sizeDelta = {200, 100};
    // Holds anchors, pivot, position and size for an upright screen, beside the usual ones. Hung
    // from the top left corner, the widget's lower edge lands at 1920 - 10 - 50 = 1860. The usual
    // fields are left as they are and apply on the wide screen.
    rect.portrait = RectTransform::Layout{{0, 1}, {0, 1}, {0, 1}, {10, -10}, {300, 50}};
    ExpectRect(rect.ScreenRect(), {860, 490, 200, 100});
    Screen::SetResolution(rig.world, 1080, 1920);
    // The plain canvas scales with the screen's width and height in log space: 1080 x 1920 is 1.
    ExpectRect(rect.ScreenRect(), {10, 1860, 300, 50});
}

// --- Hit-testing ---------------------------------------------------------------------------------

TEST(EventSystem, TheTopmostHitTakesThePress) {
    UiRig rig;
    Button& first = rig.ButtonAt("First", {0, 0, 200, 200});  // ClickedWith 0
    Button& second = rig.ButtonAt("Second", {100, 0, 200, 200});  // ClickedWith 1, a later sibling: on top
    // The buttons overlap from x = 100 to 200. A press at 150 is over both and goes to the later
    // one; at 50 only the first is there.
    rig.Click({150, 100});
    rig.Click({50, 100});
    EXPECT_EQ(rig.receiver->calls, (std::vector<std::string>{"ClickedWith 1", "ClickedWith 0"}));

    // A label on a button passes the press to it; a plain image over a button keeps it from it.
    GameObject& label = rig.world.CreateGameObject("Label", &second.transform());
    // Stretched from corner to corner, the label covers its button, so any press on the button
    // meets the label first.
    label.AddComponent<RectTransform>().Stretch({0, 0}, {1, 1});
    label.AddComponent<Text>().text = "Play";
    rig.receiver->calls.clear();
    rig.Click({250, 100});
    EXPECT_EQ(rig.receiver->calls, (std::vector<std::string>{"ClickedWith 1"}));

    // Made after both buttons and reaching to x = 120, so it lies over the first button at the
    // point pressed below.
    GameObject& blocker = rig.Widget("Blocker", {0, 0, 120, 200});
    blocker.AddComponent<Image>();
    rig.receiver->calls.clear();
    rig.Click({50, 100});
    EXPECT_TRUE(rig.receiver->calls.empty());
    blocker.GetComponent<Image>()->raycastTarget = false;
    rig.Click({50, 100});
    // Made a target again before the object is switched off, so the next click gets through
    // because of the inactive object alone. Together the two ways of letting a press pass give the
    // two calls expected.
    blocker.GetComponent<Image>()->raycastTarget = true;
    blocker.SetActive(false);
    rig.Click({50, 100});
    EXPECT_EQ(rig.receiver->calls, (std::vector<std::string>{"ClickedWith 0", "ClickedWith 0"}));

    // A canvas of higher sorting order lies over one made later.
    GameObject& overlayObject = rig.world.CreateGameObject("Overlay");
    overlayObject.AddComponent<Canvas>().sortingOrder = 5;
    GameObject& lowObject = rig.world.CreateGameObject("Low");
    // Made last but sorted lowest: its button must not win merely by being newer.
    lowObject.AddComponent<Canvas>().sortingOrder = -1;
    rig.ButtonAt("OnOverlay", {0, 0, 400, 400}, &overlayObject);  // ClickedWith 2
    rig.ButtonAt("OnLow", {0, 0, 400, 400}, &lowObject);  // ClickedWith 3
    rig.receiver->calls.clear();
    // This point lies within both earlier buttons and the ones on the two new canvases; the canvas
    // sorted at 5 decides.
    rig.Click({150, 100});
    EXPECT_EQ(rig.receiver->calls, (std::vector<std::string>{"ClickedWith 2"}));
    EXPECT_EQ(rig.events->SelectableAt({1000, 1000}), nullptr);
    (void)first;
}

TEST(EventSystem, AClickNeedsPressAndReleaseOnTheSameInteractableButton) {
    UiRig rig;
    Button& a = rig.ButtonAt("A", {0, 0, 100, 100});
    rig.ButtonAt("B", {200, 0, 100, 100});

    rig.events->PointerDown({50, 50});
    EXPECT_TRUE(a.IsPressed());
    rig.events->PointerUp({250, 50});  // released over B
    EXPECT_FALSE(a.IsPressed());
    EXPECT_TRUE(rig.receiver->calls.empty());

    // Disabled: ignores presses, and the press does not reach what lies beneath.
    a.interactable = false;
    rig.Click({50, 50});
    EXPECT_FALSE(a.IsPressed());
    // Enabling the button between press and release does not make a click, because the press found
    // it disabled.
    rig.events->PointerDown({50, 50});
    a.interactable = true;
    rig.events->PointerUp({50, 50});
    // The other way round: the press is taken, but the button is disabled by the time of the
    // release, so nothing is called.
    rig.events->PointerDown({50, 50});
    a.interactable = false;
    rig.events->PointerUp({50, 50});
    EXPECT_TRUE(rig.receiver->calls.empty());

    // Clicking by name follows the same rules as the pointer: a disabled button, an unknown name
    // and an inactive object each return false and call nothing. The single entry expected at the
    // end therefore comes from the last call alone.
    EXPECT_FALSE(rig.events->ClickButtonNamed("A"));
    EXPECT_FALSE(rig.events->ClickButtonNamed("Nobody"));
    a.interactable = true;
    a.gameObject().SetActive(false);
    EXPECT_FALSE(rig.events->ClickButtonNamed("A"));
    a.gameObject().SetActive(true);
    EXPECT_TRUE(rig.events->ClickButtonNamed("A"));
    EXPECT_EQ(rig.receiver->calls, (std::vector<std::string>{"ClickedWith 0"}));
}

TEST(EventSystem, PointerAndTextArriveThroughTheInputServer) {
    UiRig rig;
    Button& button = rig.ButtonAt("Play", {0, 0, 100, 100});
    // A second listener on the same button. Listeners run in the order they were added, so
    // "ClickedWith 0" from ButtonAt comes before "Clicked".
    button.onClick.AddListener(*rig.receiver, "Clicked");
    GameObject& fieldObject = rig.Widget("Name", {300, 0, 400, 80});
    fieldObject.AddComponent<Image>();
    InputField& field = fieldObject.AddComponent<InputField>();
    Input& input = rig.world.Server<Input>();

    // Everything is queued before a single step and handled in queue order. The text comes after
    // the press that focuses the field; queued before it, it would not be typed into a focused
    // field.
    input.QueuePointerDown({50, 50});
    input.QueuePointerUp({50, 50});
    input.QueuePointerDown({350, 40});  // focuses the field
    input.QueuePointerUp({350, 40});
    input.QueueText("Ana");
    rig.world.Step(1.0f / 60.0f);
    EXPECT_EQ(rig.receiver->calls, (std::vector<std::string>{"ClickedWith 0", "Clicked"}));
    EXPECT_TRUE(field.isFocused());
    input.QueueBackspace();
    rig.world.Step(1.0f / 60.0f);
    EXPECT_EQ(field.text, "An");
}

// --- Bindings and widgets ------------------------------------------------------------------------

TEST(UiEvent, BindingsPassTheirArgumentOrTheWidgetsValue) {
    UiRig rig;
    GameObject& panel = rig.world.CreateGameObject("Panel");
    GameObject& sliderObject = rig.Widget("Music", {0, 0, 200, 20});
    sliderObject.AddComponent<Image>();
    Slider& slider = sliderObject.AddComponent<Slider>();
    slider.onValueChanged.AddListener(*rig.receiver, "Volume");
    // Bound with its own argument, so the receiver gets 9 whatever the slider's value is, while
    // "Volume" above has no argument and gets the value itself.
    slider.onValueChanged.AddListener(*rig.receiver, "ClickedWith", 9);
    slider.onValueChanged.AddSetActive(panel, false);
    int callbacks = 0;
    slider.onValueChanged.AddListener([&] { ++callbacks; });

    slider.SetValue(0.25f);
    EXPECT_EQ(rig.receiver->calls, (std::vector<std::string>{"Volume 0.250000", "ClickedWith 9"}));
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_EQ(callbacks, 1);

    // A target that has gone is reported, the rest still run.
    GameObject& gone = rig.world.CreateGameObject("Gone");
    slider.onValueChanged.AddListener(gone.AddComponent<Receiver>(), "Clicked");
    rig.world.Destroy(gone);
    // The world steps between Destroy and the next change of value, so the binding is tried when
    // its target has already gone. The step is of zero length and lets no time pass.
    rig.world.Step(0.0f);
    slider.SetValue(0.5f);
    EXPECT_TRUE(rig.world.log.Contains("UI binding Clicked: its target is gone"));
    EXPECT_EQ(callbacks, 2);
}

TEST(Slider, ClampsAndFollowsThePointer) {
    UiRig rig;
    GameObject& object = rig.Widget("Bar", {100, 0, 200, 20});
    object.AddComponent<Image>();
    Slider& slider = object.AddComponent<Slider>();
    slider.maxValue = 100.0f;
    slider.onValueChanged.AddListener(*rig.receiver, "Volume");
    // Clamped to 100 before it is stored. That is a change from the starting value, so the
    // listener is called once, and setting the same value again adds no second call.
    slider.SetValue(150.0f);
    EXPECT_FLOAT_EQ(slider.value(), 100.0f);
    slider.SetValue(100.0f);  // unchanged: no call
    EXPECT_EQ(rig.receiver->calls.size(), 1u);

    // The bar runs from x = 100 to 300, so 150 is (150 - 100) / 200 = 0.25 of the range, a value
    // of 25.
    rig.events->PointerDown({150, 10});  // a quarter along
    EXPECT_FLOAT_EQ(slider.value(), 25.0f);
    rig.events->PointerMove({400, 10});  // dragged past the end
    EXPECT_FLOAT_EQ(slider.value(), 100.0f);
    rig.events->PointerUp({400, 10});
    // After the release the slider no longer follows: a drag to the bar's left end would have
    // brought the value down to 0.
    rig.events->PointerMove({100, 10});
    EXPECT_FLOAT_EQ(slider.value(), 100.0f);

    slider.wholeNumbers = true;
    // Rounds to the nearest whole number, 42.6 to 43, without calling the listeners.
    slider.SetValueWithoutNotify(42.6f);
    EXPECT_FLOAT_EQ(slider.value(), 43.0f);
    // Only the limit is assigned here, with no new SetValue: reading the value is what brings 43
    // down to 10, and the normalized value follows as 10 / 10.
    slider.maxValue = 10.0f;  // the value always reads within the range
    EXPECT_FLOAT_EQ(slider.value(), 10.0f);
    EXPECT_FLOAT_EQ(slider.normalizedValue(), 1.0f);
}

TEST(InputField, TypingKeepsToTheCharacterLimitInCharactersNotBytes) {
    UiRig rig;
    GameObject& object = rig.Widget("Name", {0, 0, 400, 80});
    object.AddComponent<Image>();
    InputField& field = object.AddComponent<InputField>();
    Text& label = rig.world.CreateGameObject("Label", &object.transform).AddComponent<Text>();
    field.textComponent = Ref<Text>(label);
    field.characterLimit = 5;
    field.onEndEdit.AddListener(*rig.receiver, "Name");

    // No field has the focus yet, so there is nothing to delete from, and unlike typing, Backspace
    // does not pick the only field by itself.
    EXPECT_FALSE(rig.events->Backspace());
    EXPECT_TRUE(rig.events->TypeText("h\xC3\xA9l"));  // the only field takes the focus
    EXPECT_TRUE(field.isFocused());
    // Controls, a right-to-left override and a broken byte are dropped.
    EXPECT_TRUE(rig.events->TypeText("\n\x01\xE2\x80\xAEl\xFFo w\xC3\xB6rld"));
    // Three characters were there already, so two more fit: the "l" and "o" that remain after the
    // dropped ones. The rest, from the space on, goes over the limit. The result is five
    // characters in six bytes, which a limit counted in bytes would have cut earlier.
    EXPECT_EQ(field.text, "h\xC3\xA9llo");
    // The label is brought up to date as part of typing, without a step.
    EXPECT_EQ(label.text, field.text);
    rig.events->TypeText("!");
    EXPECT_EQ(field.text, "h\xC3\xA9llo");

    for (int i = 0; i < 3; ++i) rig.events->Backspace();
    EXPECT_EQ(field.text, "h\xC3\xA9");
    // One Backspace takes away both bytes of the accented letter; removing a single byte would
    // leave broken UTF-8 behind.
    rig.events->Backspace();
    EXPECT_EQ(field.text, "h");

    // A press elsewhere ends the edit; so does Return.
    rig.events->PointerDown({1000, 1000});
    EXPECT_FALSE(field.isFocused());
    EXPECT_EQ(rig.receiver->calls, (std::vector<std::string>{"Name h"}));
    rig.Click({10, 10});
    EXPECT_TRUE(field.isFocused());
    // Ending the edit calls onEndEdit even though the text is still "h", so the receiver has two
    // entries now. The field also gives up the focus, which the next check depends on.
    EXPECT_TRUE(rig.events->Submit());
    EXPECT_EQ(rig.receiver->calls.size(), 2u);

    // With two fields and neither focused, typed text has nowhere to go.
    GameObject& other = rig.Widget("Other", {0, 100, 400, 80});
    // With a second field in the world, typing can no longer fall back on the only one, so
    // TypeText returns false instead of choosing.
    other.AddComponent<InputField>();
    EXPECT_FALSE(rig.events->TypeText("x"));
    // A field that goes inactive loses the focus.
    field.ActivateInputField();
    // Switched off and on again before the check: coming back must not restore the focus.
    object.SetActive(false);
    object.SetActive(true);
    EXPECT_FALSE(field.isFocused());
}

}  // namespace
