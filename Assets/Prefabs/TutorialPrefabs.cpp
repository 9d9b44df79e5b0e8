/*
 * Builds the objects that teach a first run and files each builder in a template registry under
 * its name. The links between these objects are names, not pointers: a hint trigger stores the
 * name of its hint screen, and a practice obstacle stores the name of its smoke effect. A name
 * stored this way has to be registered under the same constant, which RegisterTutorialPrefabs does
 * for all of them. The builders share no state, so each call makes a separate set of objects in
 * the world it is given.
 */
#include "Assets/Prefabs/TutorialPrefabs.h"

#include "Assets/Prefabs/RunPrefabParts.h"
#include "Assets/Scripts/DeviceHint.h"
#include "Assets/Scripts/GameStartTrigger.h"
#include "Assets/Scripts/RunLayers.h"
#include "Assets/Scripts/RunTuning.h"
#include "Assets/Scripts/TutorialManager.h"
#include "Assets/Scripts/TutorialObstacle.h"
#include "Platform/Services/LocalizedText.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Text.h"

namespace {

// Centred on x = 0, a box this wide reaches from -6 to 6, so the runner meets it in whichever lane
// they are.
constexpr float kTrackWidth = 12.0f;
using RunTuning::kLaneObstacleWidth;
// A colour of its own tells a practice obstacle from a real one; it is solid, as a see-through
// obstacle far down the track reads as a broken one. Only the sight line to the runner fades it.
constexpr Color kPractice{0.55f, 0.8f, 1.0f, 1.0f};

GameObject& BuildHint(World& world, std::string_view name, const char* term) {
    GameObject& root = world.CreateGameObject(std::string(name));
    // Lower than the run screens' canvas, which has order 10, so the pause and results screens
    // draw over a hint that is still up.
    root.AddComponent<Canvas>().sortingOrder = 5;

    GameObject& panel = world.CreateGameObject("Panel", &root.transform);
    RectTransform& area = panel.AddComponent<RectTransform>();
    // Both anchors are the same point, so sizeDelta is the panel's full size, 1100 by 170, and not
    // an amount added to its parent's size.
    area.anchorMin = {0.5f, 0.62f};
    area.anchorMax = {0.5f, 0.62f};
    area.sizeDelta = {1100.0f, 170.0f};
    Image& backing = panel.AddComponent<Image>();
    backing.color = {0.05f, 0.08f, 0.15f, 0.65f};
    // A hint comes up while the player is steering, so neither the panel nor the words may take
    // touches.
    backing.raycastTarget = false;

    GameObject& label = world.CreateGameObject("HintText", &panel.transform);
    label.AddComponent<RectTransform>().Stretch({0.0f, 0.0f}, {1.0f, 1.0f});
    Text& words = label.AddComponent<Text>();
    words.fontSize = 64;
    words.raycastTarget = false;
    label.AddComponent<LocalizedText>().term = term;  // the hint in the player's language
    label.AddComponent<DeviceHint>().term = term;  // for the device in the player's hands
    return root;
}

GameObject& BuildHintTrigger(World& world, std::string_view name, std::string_view hint) {
    GameObject& root = world.CreateGameObject(std::string(name));
    AddTriggerBox(root, {kTrackWidth, 6.0f, 1.0f}, {0.0f, 3.0f, 0.0f});
    // Whatever the field's name suggests, it holds the template name of the hint passed in: the
    // lane trigger stores "LaneHint".
    root.AddComponent<TutorialManager>().jumpTutorialUI = std::string(hint);
    return root;
}

GameObject& BuildRunStartTrigger(World& world) {
    GameObject& root = world.CreateGameObject(std::string(kRunStartTrigger));
    // The centre is half the height up, so the box stands on the ground and reaches y = 8.
    AddTriggerBox(root, {kTrackWidth, 8.0f, 1.0f}, {0.0f, 4.0f, 0.0f});
    root.AddComponent<GameStartTrigger>();
    return root;
}

GameObject& MakePractice(World& world, std::string_view name, const Vector3& size, const Vector3& center,
                         std::string mesh) {
    GameObject& root = world.CreateGameObject(std::string(name));
    // The box and the model take the same size and centre, so what the player sees is exactly what
    // they hit.
    AddTriggerBox(root, size, center);
    root.AddComponent<TutorialObstacle>().smokePS = std::string(kSmokePuff);
    AddMeshChild(root, "Model", std::move(mesh), Flat(kPractice), center, size);
    return root;
}

}  // namespace

void RegisterTutorialPrefabs(TemplateRegistry& templates) {
    templates.Register(std::string(kLaneHint),
                       [](World& w) -> GameObject& { return BuildHint(w, kLaneHint, "UI.Tutorial.Lanes"); });
    templates.Register(std::string(kJumpHint),
                       [](World& w) -> GameObject& { return BuildHint(w, kJumpHint, "UI.Tutorial.Jump"); });
    templates.Register(std::string(kRollHint),
                       [](World& w) -> GameObject& { return BuildHint(w, kRollHint, "UI.Tutorial.Roll"); });
    templates.Register(std::string(kLaneHintTrigger),
                       [](World& w) -> GameObject& { return BuildHintTrigger(w, kLaneHintTrigger, kLaneHint); });
    templates.Register(std::string(kJumpHintTrigger),
                       [](World& w) -> GameObject& { return BuildHintTrigger(w, kJumpHintTrigger, kJumpHint); });
    templates.Register(std::string(kRollHintTrigger),
                       [](World& w) -> GameObject& { return BuildHintTrigger(w, kRollHintTrigger, kRollHint); });
    templates.Register(std::string(kRunStartTrigger), BuildRunStartTrigger);

    templates.Register(std::string(kTutorialLowBarrier), [](World& w) -> GameObject& {
        return MakePractice(w, kTutorialLowBarrier, {kLaneObstacleWidth, 1.0f, 0.4f}, {0.0f, 0.5f, 0.0f}, "Box");
    });
    // Centre 4.2 less half of 6.6 puts the lower edge at y = 0.9, and the upper edge is at 7.5.
    templates.Register(std::string(kTutorialHighBarrier), [](World& w) -> GameObject& {
        // On the overhead layer, so a roll passes under it without touching it.
        GameObject& root =
            MakePractice(w, kTutorialHighBarrier, {kLaneObstacleWidth, 6.6f, 0.4f}, {0.0f, 4.2f, 0.0f}, "Box");
        root.layer = kOverheadLayer;
        return root;
    });
    // Stands from the ground to y = 4.5 and reaches 3 units to either side of its root along the
    // track, so the runner meets its front face before the spot where it is placed.
    templates.Register(std::string(kTutorialLaneBlock), [](World& w) -> GameObject& {
        return MakePractice(w, kTutorialLaneBlock, {kLaneObstacleWidth, 4.5f, 6.0f}, {0.0f, 2.25f, 0.0f}, "RoundedBox");
    });
    // MakePractice writes this name into smokePS, so the two have to change together.
    templates.Register(std::string(kSmokePuff), [](World& w) -> GameObject& {
        return MakeOneShotEffect(w, std::string(kSmokePuff), {0.75f, 0.75f, 0.75f, 0.8f}, 20, 2.0f, 0.8f, 0.8f);
    });
}
