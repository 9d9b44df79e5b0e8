/*
 * Keeps one ready time per timer button in the store and works out the wait left from it and the
 * clock, so nothing has to count down. Queries go through RemainingSeconds to ReadyAt, which may
 * correct the stored time; Press and RemoveTime store a new one and then refresh the registered
 * buttons. Those are held as plain pointers, so a button must unregister before it is destroyed.
 */
#include "Platform/Services/RewardTimers.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <limits>

#include <nlohmann/json.hpp>

#include "Platform/Core/ParseNumber.h"
#include "Platform/Services/Localization.h"
#include "Platform/Services/RewardTimerButton.h"
#include "Platform/Services/ServiceStore.h"
#include "Platform/Settings/Settings.h"
#include "Platform/Store/Store.h"

namespace {
int Index(TimerButtonID buttonID) { return static_cast<int>(buttonID); }
bool IsKnown(TimerButtonID buttonID) { return Index(buttonID) >= 0 && Index(buttonID) < RewardTimers::kButtonCount; }

// A moment some seconds after another; a clock near the end of time stops there.
std::int64_t After(std::int64_t moment, std::int64_t seconds) {
    // Compares by subtracting, since adding first could overflow, which is undefined for signed
    // integers. This relies on seconds not being negative.
    return moment > std::numeric_limits<std::int64_t>::max() - seconds ? std::numeric_limits<std::int64_t>::max()
                                                                       : moment + seconds;
}
}  // namespace

RewardTimers::RewardTimers(World& world) : world(world), clock(SystemClock) {
    const Settings& settings = world.Server<Settings>();
    // Indexed by TimerButtonID: RewardButton gets the lucky chest wait, SurpriseButton the
    // everyday one. Copied here once, so later settings changes do not reach the waits.
    waits = {settings.luckyChestWaitSeconds, settings.everydayRewardWaitSeconds};
}

std::int64_t RewardTimers::SystemClock() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

void RewardTimers::SetClock(Clock newClock) {
    clock = std::move(newClock);
    RefreshButtons();
}

void RewardTimers::SetClickListener(ClickListener newListener) { listener = std::move(newListener); }

// The enum's number is part of the key, so renumbering the buttons would mix up their saved waits.
std::string RewardTimers::ReadyKey(TimerButtonID buttonID) {
    return "RewardTimer." + std::to_string(Index(buttonID)) + ".ReadyAt";
}

std::int64_t RewardTimers::ReadyAt(TimerButtonID buttonID) const {
    const std::string stored = ServiceStore(world).GetString(ReadyKey(buttonID), "");
    const std::int64_t readyAt = ParseNumber<std::int64_t>(stored).value_or(0);
    // A ready time further off than a whole wait was set by a clock that ran ahead (or was turned
    // back since): the wait starts again from now, and counts down from here on.
    const std::int64_t latest = After(clock(), WaitSeconds(buttonID));
    if (readyAt <= latest) return readyAt;
    // With a wait of 14400 and the clock at 1000, a stored 20000 is cut to 15400. Were it not
    // saved, the limit would move along with the clock and the countdown would stand still.
    SetReadyAt(buttonID, latest);
    return latest;
}

void RewardTimers::SetReadyAt(TimerButtonID buttonID, std::int64_t readyAt) const {
    ServiceStore(world).SetString(ReadyKey(buttonID), std::to_string(readyAt));
}

std::int64_t RewardTimers::WaitSeconds(TimerButtonID buttonID) const {
    return IsKnown(buttonID) ? waits[static_cast<size_t>(Index(buttonID))] : 0;
}

std::int64_t RewardTimers::RemainingSeconds(TimerButtonID buttonID) const {
    if (!IsKnown(buttonID)) return 0;
    const std::int64_t now = clock();
    const std::int64_t readyAt = ReadyAt(buttonID);
    return readyAt <= now ? 0 : readyAt - now;
}

void RewardTimers::Press(TimerButtonID buttonID) {
    if (!IsKnown(buttonID)) {
        world.log.Error("Reward timers: no button " + std::to_string(Index(buttonID)));
        return;
    }
    // Taken before the new wait is stored, since afterwards the button would no longer count as
    // ready.
    const bool expired = IsReady(buttonID);
    // A reward that cannot be saved is refused by the listener; the wait it would have started
    // is not started either.
    if (expired && ServiceStore(world).IsOpenForWriting()) SetReadyAt(buttonID, After(clock(), WaitSeconds(buttonID)));
    world.trace.Record("rewardTimer", {{"button", Index(buttonID)}, {"timeExpired", expired}});
    RefreshButtons();
    // Called last, so a listener that asks for the remaining time sees the restarted wait.
    if (listener) listener(buttonID, expired);
}

void RewardTimers::RemoveTime(TimerButtonID buttonID, std::int64_t seconds) {
    if (!IsKnown(buttonID) || seconds < 0) {
        world.log.Error("Reward timers: cannot remove " + std::to_string(seconds) + " s from button " +
                        std::to_string(Index(buttonID)));
        return;
    }
    const std::int64_t remaining = RemainingSeconds(buttonID);
    if (remaining <= 0) return;
    // With 14400 left, removing 3600 stores now + 10800; removing 20000 stops at 0 and stores now,
    // which counts as ready.
    SetReadyAt(buttonID, After(clock(), std::max<std::int64_t>(remaining - seconds, 0)));
    RefreshButtons();
}

std::string RewardTimers::FormatWait(std::int64_t seconds) {
    seconds = std::max<std::int64_t>(seconds, 0);
    char text[32];
    // 14352 gives 03:59:12. Hours do not wrap at a day, so 90000 gives 25:00:00.
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
    return text;
}

std::string RewardTimers::RemainingText(TimerButtonID buttonID) const {
    const std::int64_t remaining = RemainingSeconds(buttonID);
    if (remaining > 0) return FormatWait(remaining);
    return world.Server<Localization>().Translate("Services.RewardTimer.Ready", "Ready");
}

void RewardTimers::Register(RewardTimerButton& button) {
    if (std::find(buttons.begin(), buttons.end(), &button) == buttons.end()) buttons.push_back(&button);
}

void RewardTimers::Unregister(RewardTimerButton& button) { std::erase(buttons, &button); }

void RewardTimers::RefreshButtons() {
    // Loops over a copy, because a Refresh that registers or unregisters a button would change the
    // vector under the loop.
    const std::vector<RewardTimerButton*> shown = buttons;
    for (RewardTimerButton* button : shown) button->Refresh();
}
