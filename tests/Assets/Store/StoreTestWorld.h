#pragma once
// The menu scene with the store's panels, its balances set up front and the reward timers on a
// clock the test turns.

#include <cstdint>
#include <filesystem>

#include "Assets/Scripts/ShopManager.h"
#include "Platform/Core/Random.h"
#include "Platform/Services/RewardTimers.h"
#include "tests/Support/FlowTestWorld.h"
#include "tests/Support/TestFile.h"

class StoreTestWorld : public FlowTestWorld {
public:
    static constexpr std::int64_t kStart = 1'700'000'000;
    std::int64_t now = kStart;

    // Opens the menu with these balances already stored.
    void OpenMenu(int rings = 0, int gems = 0) {
        saved().Set(SavedKeys::Rings, rings);
        saved().Set(SavedKeys::Gems, gems);
        world.Server<RewardTimers>().SetClock([this] { return now; });
        Launch(1);
        Step(2);
    }
    // Presses the button and waits out the panel's opening (the character models follow their
    // panel 0.15 s later).
    void OpenPanel(std::string_view openButton) {
        ASSERT_TRUE(Click(openButton)) << openButton;
        RunSeconds(0.2f);
    }
    ShopManager* shop() const { return world.FindObjectOfType<ShopManager>(); }
    RewardTimers& timers() { return world.Server<RewardTimers>(); }
    // The saved game's folder turns into a file, as a full disk or a lost folder would leave it:
    // the next commit fails, and the store is no longer open for writing until it is given back.
    void LoseTheSavedGame() {
        const std::filesystem::path folder = store.Path().parent_path();
        std::filesystem::rename(folder, folder.string() + ".away");
        WriteTestFile(folder, "not a folder");
        saved().Set(SavedKeys::Username, "Ada");
        Step();
    }
    void GiveTheSavedGameBack() {
        const std::filesystem::path folder = store.Path().parent_path();
        std::filesystem::remove(folder);
        std::filesystem::rename(folder.string() + ".away", folder);
        Step();
    }
    // The next draw of the game's random generator.
    void NextDraw(int roll) { world.random.QueueInt(roll); }
};
