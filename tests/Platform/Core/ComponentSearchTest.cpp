/*
 * Checks that component lookups, on one object and across a whole world, give what a plain walk
 * with dynamic_cast gives. ScanFor is that walk, and ExpectSearchesAgree holds the world's two
 * searches against it, order included. The second test runs a list of steps on a single world;
 * each step starts from the state its predecessors left, so their order matters.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Platform/Core/Core.h"

namespace {

class Shape : public Component {};
class Round : public Shape {};
class Square : public Shape {};
// Not a component: found through a component that also is one.
class Labelled {
public:
    virtual ~Labelled() = default;
};
// The Labelled part lies at another address than the Component part, so a search for Labelled has
// to convert the pointer rather than reuse it.
class Badge : public Component, public Labelled {};
// Added to no object in either test, so lookups for it must come back null or empty.
class Plain : public Component {};

// What a scene search sees, the slow way: every active object still staying, in the world's order.
template <class T>
std::vector<T*> ScanFor(const World& world) {
    std::vector<T*> found;
    for (const auto& object : world.Objects()) {
        // Only the object's state is tested. A component destroyed by itself still counts until it
        // leaves Components(), which the step that destroys one Round alone depends on.
        if (!object->activeInHierarchy() || object->IsDestroyPending()) continue;
        for (const auto& component : object->Components()) {
            if (auto* match = dynamic_cast<T*>(component.get())) found.push_back(match);
        }
    }
    return found;
}

template <class T>
void ExpectSearchesAgree(const World& world, const std::string& step) {
    const std::vector<T*> expected = ScanFor<T>(world);
    EXPECT_EQ(world.FindObjectsOfType<T>(), expected) << step;
    // An empty scan must pair with nullptr; otherwise the single search has to return the very
    // component the full search lists first.
    EXPECT_EQ(world.FindObjectOfType<T>(), expected.empty() ? nullptr : expected.front()) << step;
}

TEST(ComponentSearch, GetComponentMatchesTheClassAndItsBases) {
    World world;
    GameObject& object = world.CreateGameObject("thing");
    Square& square = object.AddComponent<Square>();
    Round& round = object.AddComponent<Round>();
    Badge& badge = object.AddComponent<Badge>();

    EXPECT_EQ(object.GetComponent<Round>(), &round);
    EXPECT_EQ(object.GetComponent<Shape>(), &square) << "the first that is one, in the object's order";
    EXPECT_EQ(object.GetComponents<Shape>(), (std::vector<Shape*>{&square, &round}));
    // The cast moves the pointer to the Labelled base, so both sides compare the same part of the
    // Badge.
    EXPECT_EQ(object.GetComponent<Labelled>(), static_cast<Labelled*>(&badge));
    EXPECT_EQ(object.GetComponent<Plain>(), nullptr);
    EXPECT_EQ(object.GetComponents<Square>(), std::vector<Square*>{&square}) << "asked again, after learning";
}

// The searches read lists the world keeps as objects come, go and change state; every step must
// leave them as a walk over all objects would find them.
TEST(ComponentSearch, SearchesFollowCreationActivationAndDestruction) {
    World world;
    GameObject& first = world.CreateGameObject("first");
    first.AddComponent<Round>();
    GameObject& second = world.CreateGameObject("second");
    second.AddComponent<Square>();
    second.AddComponent<Round>();
    GameObject& third = world.CreateGameObject("third");
    third.AddComponent<Badge>();
    world.Step(1.0f / 60.0f);

    const std::vector<std::pair<std::string, std::function<void()>>> steps = {
        {"a component added to an older object sorts with it", [&] { first.AddComponent<Square>(); }},
        {"a deactivated object drops out", [&] { second.SetActive(false); }},
        {"a child moved under an inactive parent drops out", [&] { third.transform.SetParent(&second.transform); }},
        {"reactivating brings both back in their places", [&] { second.SetActive(true); }},
        {"a child created under an active parent",
         [&] { world.CreateGameObject("child", &third.transform).AddComponent<Round>(); }},
        {"built inside a construction scope, deactivated before it ends",
         [&] {
             World::ConstructionScope scope(world);
             GameObject& hidden = world.CreateGameObject("hidden");
             hidden.AddComponent<Square>();
             // Runs before the scope closes at the end of the lambda, so the object is already
             // inactive when construction finishes.
             hidden.SetActive(false);
         }},
        {"a component destroyed alone is found until the frame ends",
         [&] { world.Destroy(*first.GetComponent<Round>()); }},
        {"the frame ends", [&] { world.Step(1.0f / 60.0f); }},
        {"a destroyed tree is gone at once", [&] { world.Destroy(second); }},
        {"and after the frame", [&] { world.Step(1.0f / 60.0f); }},
        {"reactivating an object on its way out does not bring it back",
         [&] {
             GameObject& leaving = world.CreateGameObject("leaving");
             leaving.AddComponent<Round>();
             leaving.SetActive(false);
             world.Destroy(leaving);
             // The object may count as active again here, so in the scan only the pending
             // destruction keeps it out.
             leaving.SetActive(true);
         }},
        {"a scene's worth of new objects",
         [&] {
             // After this step the search for Square must find six: the one added to first in the
             // opening step and these five. Those on second and hidden stay out, one destroyed and
             // the other inactive.
             for (int i = 0; i < 5; ++i) world.CreateGameObject("more").AddComponent<Square>();
         }},
    };
    for (const auto& [step, act] : steps) {
        act();
        ExpectSearchesAgree<Shape>(world, step);
        ExpectSearchesAgree<Round>(world, step);
        ExpectSearchesAgree<Square>(world, step);
        ExpectSearchesAgree<Labelled>(world, step);
    }
    EXPECT_EQ(world.FindObjectsOfType<Plain>(), std::vector<Plain*>{});
}

}  // namespace
