#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Platform/Core/World.h"

class RewardTimerButton;

// The timer buttons this game configures.
enum class TimerButtonID : int { RewardButton = 0, SurpriseButton = 1 };

// The reward timer service: buttons that are ready, or waiting until a time kept in the store.
// Pressing a ready button restarts its wait from the moment of the press and only then tells the
// listener, with whether it was ready; pressing a waiting one tells the listener false. The waits
// come from the settings (lucky chest 4 hours, everyday reward 24 hours). A button that was never
// pressed is ready. While the store is not open for writing, a ready button stays ready (the
// listener, told it was ready, refuses the reward).
class RewardTimers {
public:
    // Seconds since the Unix epoch.
    using Clock = std::function<std::int64_t()>;
    using ClickListener = std::function<void(TimerButtonID buttonID, bool timeExpired)>;

    static constexpr int kButtonCount = 2;

    explicit RewardTimers(World& world);

    void SetClock(Clock clock);
    static std::int64_t SystemClock();
    // Replaces the previous listener.
    void SetClickListener(ClickListener listener);

    void Press(TimerButtonID buttonID);
    // Shortens the button's wait; a wait shortened to nothing leaves it ready at once.
    void RemoveTime(TimerButtonID buttonID, std::int64_t seconds);

    std::int64_t WaitSeconds(TimerButtonID buttonID) const;
    std::int64_t RemainingSeconds(TimerButtonID buttonID) const;
    bool IsReady(TimerButtonID buttonID) const { return RemainingSeconds(buttonID) <= 0; }
    // "03:59:12" while waiting, the translated "Ready" once ready.
    std::string RemainingText(TimerButtonID buttonID) const;
    static std::string FormatWait(std::int64_t seconds);
    // The store key of the button's ready time (seconds since the epoch, as a decimal string).
    static std::string ReadyKey(TimerButtonID buttonID);

    void Register(RewardTimerButton& button);
    void Unregister(RewardTimerButton& button);

private:
    // The stored ready time, never more than one whole wait after now (it is stored back so).
    std::int64_t ReadyAt(TimerButtonID buttonID) const;
    // Const: bringing a stored ready time back within a wait changes nothing a reader can see.
    void SetReadyAt(TimerButtonID buttonID, std::int64_t readyAt) const;
    void RefreshButtons();

    World& world;
    Clock clock;
    ClickListener listener;
    std::array<std::int64_t, kButtonCount> waits{};
    std::vector<RewardTimerButton*> buttons;
};
