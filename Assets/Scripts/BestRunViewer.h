#pragma once
#include <filesystem>

#include "Platform/Core/Core.h"

// The "watch best run" button of the results screen and the leaderboard panel: shows the
// player's best run again, as it was recorded beside the saved game, in a window of its own that
// Escape closes. It takes presses only while there is such a run to show.
class BestRunViewer : public Component {
public:
    void OnEnable() override;
    void Update() override;
    void WatchBestRun();

    const OperationTable* GetOperations() const override;

private:
    std::filesystem::path BestRun() const;
    void Offer();

    bool recorded = false;  // a best run is there to show
};
