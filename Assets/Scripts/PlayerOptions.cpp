/*
 * Reads, changes and displays the player's options, all kept in SavedState. The query functions
 * turn stored values into usable ones, falling back to defaults. Button operations write a new
 * value and refresh the labels, while rebinding takes two steps: ListenFor marks an action as
 * waiting, and Update then polls for the key until one is taken or Escape cancels.
 */
#include "Assets/Scripts/PlayerOptions.h"

#include "Platform/Services/Localization.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/Text.h"
#include "SavedState/SavedState.h"

namespace {
// Indexed by SteeringKey and by listeningFor, so the order must match the enum and the labels in
// keyTexts.
constexpr std::array<const StringKey*, 4> kSteeringKeys{&SavedKeys::KeyLeft, &SavedKeys::KeyRight,
                                                        &SavedKeys::KeyJump, &SavedKeys::KeyRoll};
constexpr std::array<int, 3> kTextSizes{100, 125, 150};

// Only a stored 1 means on; without a SavedState server the option reads as off.
bool On(World& world, const IntKey& key) {
    const SavedState* saved = world.FindServer<SavedState>();
    return saved && saved->Get(key) == 1;
}

void Show(const Ref<Text>& label, std::string text) {
    if (Text* shown = label.Get()) shown->text = std::move(text);
}
}  // namespace

bool PlayerOptions::ReducedMotion(World& world) { return On(world, SavedKeys::ReducedMotion); }
bool PlayerOptions::HighContrastHud(World& world) { return On(world, SavedKeys::HighContrastHud); }
bool PlayerOptions::SafeHazardColours(World& world) { return On(world, SavedKeys::SafeHazardColours); }

// Accepts only the listed sizes: a stored 110 gives 100.
int PlayerOptions::TextSizePercent(World& world) {
    const SavedState* saved = world.FindServer<SavedState>();
    const int stored = saved ? saved->Get(SavedKeys::TextSize) : 100;
    for (const int size : kTextSizes) {
        if (size == stored) return size;
    }
    return 100;
}

// A stored name that matches no key gives Key::None, and the action then returns to its default
// key, so steering is not left without one.
Key PlayerOptions::BoundKey(World& world, SteeringKey key) {
    const StringKey& saved = *kSteeringKeys[static_cast<size_t>(key)];
    const SavedState* state = world.FindServer<SavedState>();
    const Key bound = KeyFromName(state ? state->Get(saved) : std::string(saved.fallback));
    return bound == Key::None ? KeyFromName(saved.fallback) : bound;
}

void PlayerOptions::Update() {
    Screen::SetTextScale(world(), static_cast<float>(TextSizePercent(world())) / 100.0f);
    // Handled before ShowState, so a newly bound key appears on its label in the same frame.
    if (listeningFor >= 0) TakeKeyPress();
    ShowState();
}

void PlayerOptions::Toggle(const IntKey& key) {
    SavedState& saved = world().Server<SavedState>();
    saved.Set(key, saved.Get(key) == 1 ? 0 : 1);
    ShowState();
}

void PlayerOptions::ToggleReducedMotion() { Toggle(SavedKeys::ReducedMotion); }
void PlayerOptions::ToggleHighContrastHud() { Toggle(SavedKeys::HighContrastHud); }
void PlayerOptions::ToggleSafeHazardColours() { Toggle(SavedKeys::SafeHazardColours); }

// Steps through the sizes in a circle: 100 to 125 to 150, where (2 + 1) % 3 is 0 and leads back to
// 100. TextSizePercent returns only listed sizes, so a match is found each time.
void PlayerOptions::NextTextSize() {
    const int current = TextSizePercent(world());
    size_t next = 0;
    for (size_t i = 0; i < kTextSizes.size(); ++i) {
        if (kTextSizes[i] == current) next = (i + 1) % kTextSizes.size();
    }
    world().Server<SavedState>().Set(SavedKeys::TextSize, kTextSizes[next]);
    Screen::SetTextScale(world(), static_cast<float>(kTextSizes[next]) / 100.0f);
    ShowState();
}

// Only one action can wait at a time; choosing another before pressing a key moves the wait there.
void PlayerOptions::ListenFor(SteeringKey key) {
    listeningFor = static_cast<int>(key);
    ShowState();
}
void PlayerOptions::RebindLeft() { ListenFor(SteeringKey::Left); }
void PlayerOptions::RebindRight() { ListenFor(SteeringKey::Right); }
void PlayerOptions::RebindJump() { ListenFor(SteeringKey::Jump); }
void PlayerOptions::RebindRoll() { ListenFor(SteeringKey::Roll); }

void PlayerOptions::TakeKeyPress() {
    const Input* input = world().FindServer<Input>();
    if (!input) return;
    // Tested before the scan, so Escape cancels and leaves the old binding, and can't itself be
    // bound.
    if (input->GetKeyDown(Key::Escape)) {
        listeningFor = -1;
        return;
    }
    // Starts after Key::None, which stands for no key. If several keys go down in one frame, the
    // first in enum order wins, and the return keeps the now cleared listeningFor from being used
    // as an index.
    for (int k = static_cast<int>(Key::None) + 1; k < static_cast<int>(Key::Count); ++k) {
        const auto key = static_cast<Key>(k);
        if (!input->GetKeyDown(key)) continue;
        world().Server<SavedState>().Set(*kSteeringKeys[static_cast<size_t>(listeningFor)], KeyName(key));
        listeningFor = -1;
        return;
    }
}

// Rebuilds every label from stored values, not from copies held here. As Update calls it each
// frame, changes made elsewhere show up too.
void PlayerOptions::ShowState() {
    Localization& texts = world().Server<Localization>();
    const auto onOff = [&](bool on) { return texts.Translate(on ? "UI.Options.On" : "UI.Options.Off"); };
    Show(reducedMotionText, onOff(ReducedMotion(world())));
    Show(highContrastText, onOff(HighContrastHud(world())));
    Show(safeHazardText, onOff(SafeHazardColours(world())));
    Show(textSizeText, std::to_string(TextSizePercent(world())) + " %");
    for (size_t i = 0; i < keyTexts.size(); ++i) {
        const bool waiting = listeningFor == static_cast<int>(i);
        Show(keyTexts[i], waiting ? texts.Translate("UI.Options.PressAKey")
                                  : std::string(KeyName(BoundKey(world(), static_cast<SteeringKey>(i)))));
    }
}

// The names by which these methods can be called; each string must stay in step with its callers.
const OperationTable* PlayerOptions::GetOperations() const {
    static const Operations<PlayerOptions> operations{
        {"ToggleReducedMotion", &PlayerOptions::ToggleReducedMotion},
        {"ToggleHighContrastHud", &PlayerOptions::ToggleHighContrastHud},
        {"ToggleSafeHazardColours", &PlayerOptions::ToggleSafeHazardColours},
        {"NextTextSize", &PlayerOptions::NextTextSize},
        {"RebindLeft", &PlayerOptions::RebindLeft},
        {"RebindRight", &PlayerOptions::RebindRight},
        {"RebindJump", &PlayerOptions::RebindJump},
        {"RebindRoll", &PlayerOptions::RebindRoll},
    };
    return &operations;
}
