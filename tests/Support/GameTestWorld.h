#pragma once
// A world set up the way a launch sets it up, over a throwaway store file: the saved state is
// installed, the whole game is registered and every static field starts from its initial value.
//
//   GameTestWorld game;
//   game.Launch(2);              // launch objects, then scene 2
//   game.RunSeconds(1.5f);
//   EXPECT_EQ(game.saved().Get(SavedKeys::PlayCount), 1);

#include <cmath>
#include <filesystem>
#include <string>
#include <string_view>

#include "Assets/GameContent.h"
#include "Platform/App/StoreCommitter.h"
#include "Platform/Core/Core.h"
#include "Platform/Store/Store.h"
#include "SavedState/SavedState.h"
#include "tests/Support/PlatformWorld.h"
#include "tests/Support/TemporaryDirectory.h"

class GameTestWorld {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    GameTestWorld() : store(storeDirectory.path / "store.db") {
        ResetRegisteredStatics();
        world.log.SetEcho(false);
        world.InstallServer<SavedState>(store);
        world.InstallServer<StoreCommitter>(store);
        InstallGame(world);
    }
    ~GameTestWorld() { ResetRegisteredStatics(); }
    GameTestWorld(const GameTestWorld&) = delete;
    GameTestWorld& operator=(const GameTestWorld&) = delete;

    SavedState& saved() { return world.Server<SavedState>(); }

    // The launch objects, then the scene; its components start on the first Step.
    void Launch(int sceneIndex) { world.Launch(sceneIndex); }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Step(kFrame);
    }
    // Real seconds at 60 frames a second.
    void RunSeconds(float seconds) { Step(static_cast<int>(std::lround(seconds / kFrame))); }
    // Frames until the condition holds; false if it never did within the given real seconds.
    template <class Condition>
    bool RunUntil(Condition condition, float maxSeconds = 30.0f) {
        const int limit = static_cast<int>(std::lround(maxSeconds / kFrame));
        for (int i = 0; i < limit; ++i) {
            if (condition()) return true;
            world.Step(kFrame);
        }
        return condition();
    }

    GameObject* Find(std::string_view name) const { return world.Find(name); }
    // Searches inactive objects too (screens that are hidden until shown); a path of names
    // ("Coins/Text") finds the object under its parents.
    GameObject* FindAny(std::string_view path) const {
        for (const auto& object : world.Objects()) {
            if (object->MatchesPath(path) && !object->IsDestroyPending()) return object.get();
        }
        return nullptr;
    }

private:
    // Declared first so that it outlives the store and the world that read it.
    TemporaryDirectory storeDirectory{"lanedash-game-test"};

public:
    Store store;
    PlatformWorld world;
};
