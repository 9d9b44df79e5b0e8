#pragma once
// The menu scene with the store's panels, its balances set up front and the reward timers on a
// clock the test turns.

#include <cstdint>

#include "Assets/Scripts/ShopManager.h"
#include "Platform/Core/Random.h"
#include "Platform/Services/RewardTimers.h"
#include "tests/Support/FlowTestWorld.h"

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
    // The next draw of the game's random generator.
    void NextDraw(int roll) { world.random.QueueInt(roll); }
};
