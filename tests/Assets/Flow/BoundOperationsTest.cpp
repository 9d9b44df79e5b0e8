// Scene data calls operations by name: button clicks, slider and text field callbacks, animation
// events and state exit hooks, and each component's delayed calls of its own. A name that does not
// resolve shows only when it is called, as an error line; these tests find every one without
// pressing anything.

#include <cxxabi.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <regex>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "Assets/Scenes/GameScenes.h"
#include "Assets/Scripts/Blink.h"
#include "Platform/Animation/Animator.h"
#include "Platform/Core/TextFile.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/InputField.h"
#include "Platform/UI/Slider.h"
#include "tests/Support/GameTestWorld.h"
#include "tests/Support/Pausable.h"

namespace {

namespace fs = std::filesystem;

std::string ClassOf(const Component& component) {
    const char* mangled = typeid(component).name();
    int status = 0;
    const std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                      std::free);
    return status == 0 && name ? name.get() : mangled;
}

std::string Listed(const std::vector<std::string>& faults) {
    std::string list;
    for (const std::string& fault : faults) list += "\n  " + fault;
    return list;
}

bool Offers(const Component& component, std::string_view operation) {
    const OperationTable* table = component.GetOperations();
    return table && table->Has(operation);
}

// Walks a world's objects (inactive ones too) and names every bound operation that its target
// lacks, with the path of the object that binds it.
class BindingCheck {
public:
    std::vector<std::string> faults;
    int checked = 0;
    // Every component class seen, with its operations: what delayed calls are checked against.
    std::map<std::string, const OperationTable*> classes;

    void Walk(const World& world, std::string_view where) {
        for (const auto& object : world.Objects()) {
            for (const auto& component : object->Components()) {
                classes.emplace(ClassOf(*component), component->GetOperations());
                Check(*component, std::string(where) + " " + object->PathFromRoot());
            }
        }
    }

private:
    void Check(const Component& component, const std::string& at) {
        if (const auto* button = dynamic_cast<const Button*>(&component)) Check(button->onClick, at, "click");
        if (const auto* slider = dynamic_cast<const Slider*>(&component)) {
            Check(slider->onValueChanged, at, "value change");
        }
        if (const auto* field = dynamic_cast<const InputField*>(&component)) {
            Check(field->onValueChanged, at, "value change");
            Check(field->onEndEdit, at, "end of editing");
            Check(field->onTypingRefused, at, "refused typing");
        }
        if (const auto* animator = dynamic_cast<const Animator*>(&component)) Check(*animator, at);
    }

    void Check(const UiEvent& event, const std::string& at, std::string_view what) {
        for (const UiEvent::NamedCall& call : event.NamedCalls()) {
            ++checked;
            if (!call.target) {
                faults.push_back(at + ": " + std::string(what) + " \"" + std::string(call.operation) +
                                 "\" has lost its target");
            } else if (!Offers(*call.target, call.operation)) {
                faults.push_back(at + ": " + std::string(what) + " \"" + std::string(call.operation) + "\" is no " +
                                 ClassOf(*call.target) + " operation (on " + call.target->gameObject().PathFromRoot() +
                                 ")");
            }
        }
    }

    // Events and exit hooks go to whichever components of the animator's own object offer them.
    void Check(const Animator& animator, const std::string& at) {
        const AnimatorController* controller = animator.Controller();
        if (!controller) return;
        for (int i = 0; i < controller->StateCount(); ++i) {
            const AnimatorState& state = controller->State(i);
            for (const AnimationEvent& event : state.Events()) {
                CheckReceiver(animator.gameObject(), at, "animation event", state.name, event.operation);
            }
            for (const std::string& hook : state.ExitHooks()) {
                CheckReceiver(animator.gameObject(), at, "exit hook", state.name, hook);
            }
        }
    }

    void CheckReceiver(const GameObject& object, const std::string& at, std::string_view what, std::string_view state,
                       std::string_view operation) {
        ++checked;
        for (const auto& component : object.Components()) {
            if (Offers(*component, operation)) return;
        }
        faults.push_back(at + ": " + std::string(what) + " \"" + std::string(operation) + "\" of state \"" +
                         std::string(state) + "\" has no receiver on the object");
    }
};

struct SceneCase {
    int buildIndex;
    // Escape and leaving the window pause and resume a run through whatever offers these by name.
    bool pausable;
};
constexpr SceneCase kScenes[] = {
    {kLoadingScene, false},
    {kMenuScene, false},
    {kRunScene, true},
    {kFirstRunScene, true},
};

void CheckScene(const SceneCase& scene, BindingCheck& check) {
    GameTestWorld game;
    game.Launch(scene.buildIndex);
    game.Step();  // bindings made at start-up too
    check.Walk(game.world, "scene " + std::to_string(scene.buildIndex));
    if (!scene.pausable) return;
    for (const char* operation : {"PauseGame", "ContinueGame"}) {
        bool offered = false;
        for (const auto& object : game.world.Objects()) {
            for (const auto& component : object->Components()) offered = offered || Offers(*component, operation);
        }
        if (!offered) {
            check.faults.push_back("scene " + std::to_string(scene.buildIndex) + ": nothing offers " + operation);
        }
    }
}

// Every template built once, side by side in one world: what it binds is wired by its builder.
void CheckTemplates(BindingCheck& check) {
    GameTestWorld game;
    for (const std::string& name : game.world.templates.Names()) {
        game.world.Instantiate(name, Vectors::zero, kIdentityRotation);
    }
    check.Walk(game.world, "template");
}

// Components that no scene or template places yet; their delayed calls are checked all the same.
void AddUnplacedClasses(BindingCheck& check) {
    const Blink blink;
    check.classes.emplace(ClassOf(blink), blink.GetOperations());
}

fs::path SourceRoot() {
    const char* source = std::getenv("LANEDASH_SOURCE_DIR");
    return source && *source ? source : LANEDASH_SOURCE_DIR;
}

}  // namespace

TEST(BoundOperations, EveryNameAScenesDataBindsResolvesOnItsTarget) {
    BindingCheck check;
    for (const SceneCase& scene : kScenes) CheckScene(scene, check);
    EXPECT_GT(check.checked, 100) << "the walk found the scenes' bindings";
    EXPECT_TRUE(check.faults.empty()) << Listed(check.faults);
}

TEST(BoundOperations, EveryNameATemplateBindsResolvesOnItsTarget) {
    BindingCheck check;
    CheckTemplates(check);
    EXPECT_GT(check.checked, 0) << "the walk found the templates' bindings";
    EXPECT_TRUE(check.faults.empty()) << Listed(check.faults);
}

// One class a file, the file named after the class: a delayed call in Scripts/X.cpp is X's own, and
// X's operations table must have the name. A delayed call on another component would be run by
// that one's table, so the game keeps none: the other component offers a call that makes its own.
TEST(BoundOperations, EveryDelayedCallNamesAnOperationOfTheCallersOwnClass) {
    BindingCheck check;
    for (const SceneCase& scene : kScenes) CheckScene(scene, check);
    CheckTemplates(check);
    AddUnplacedClasses(check);

    const std::regex ownCall(R"((^|[^.>\w])(Invoke|CancelInvoke|IsInvoking)\("(\w+)\")");
    const std::regex otherCall(R"((\.|->)(Invoke|CancelInvoke|IsInvoking)\(")");
    int calls = 0;
    std::vector<std::string> faults;
    for (const auto& entry : fs::recursive_directory_iterator(SourceRoot() / "Assets")) {
        if (entry.path().extension() != ".cpp") continue;
        const std::string text = ReadTextFile(entry.path()).value_or("");
        const std::string file = fs::relative(entry.path(), SourceRoot()).string();
        if (std::regex_search(text, otherCall)) faults.push_back(file + ": a delayed call on another component");
        const std::string owner = entry.path().stem().string();
        for (auto it = std::sregex_iterator(text.begin(), text.end(), ownCall); it != std::sregex_iterator(); ++it) {
            ++calls;
            const std::string operation = (*it)[3];
            const auto found = check.classes.find(owner);
            if (found == check.classes.end()) {
                faults.push_back(file + ": " + owner + " is in no scene or template, so its \"" + operation +
                                 "\" goes unchecked");
            } else if (!found->second || !found->second->Has(operation)) {
                faults.push_back(file + ": " + (*it)[2].str() + " \"" + operation + "\" is no " + owner + " operation");
            }
        }
    }
    EXPECT_GT(calls, 10) << "the scan found the delayed calls";
    EXPECT_TRUE(faults.empty()) << Listed(faults);
}

// The check itself: a misspelt click and exit hook are each reported with where they are bound;
// the rightly spelt ones beside them are not.
TEST(BoundOperations, AMisspeltNameIsReportedWithItsPlace) {
    GameTestWorld game;
    GameObject& panel = game.world.CreateGameObject("Panel");
    Pausable& target = panel.AddComponent<Pausable>();
    GameObject& button = game.world.CreateGameObject("PauseButton", &panel.transform);
    Button& click = button.AddComponent<Button>();
    click.onClick.AddListener(target, "PauseGame");
    click.onClick.AddListener(target, "PuaseGame");
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("Shown", 1.0f).AddEvent(1.0f, "ContinueGame").AddExitHook("ContinueGaem");
    panel.AddComponent<Animator>(controller);

    BindingCheck check;
    check.Walk(game.world, "world");
    EXPECT_EQ(check.checked, 4);
    ASSERT_EQ(check.faults.size(), 2u) << Listed(check.faults);
    EXPECT_EQ(check.faults[0],
              "world Panel: exit hook \"ContinueGaem\" of state \"Shown\" has no receiver on the object");
    EXPECT_EQ(check.faults[1], "world Panel/PauseButton: click \"PuaseGame\" is no Pausable operation (on Panel)");
}
