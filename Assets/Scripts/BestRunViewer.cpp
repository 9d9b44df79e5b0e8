#include "Assets/Scripts/BestRunViewer.h"

#include "Platform/App/RunRecording.h"
#include "Platform/App/RunViewer.h"
#include "Platform/Store/Store.h"
#include "Platform/UI/Button.h"

const OperationTable* BestRunViewer::GetOperations() const {
    static const Operations<BestRunViewer> operations{{"WatchBestRun", &BestRunViewer::WatchBestRun}};
    return &operations;
}

// The best run is written the moment it is set, before either screen shows.
void BestRunViewer::OnEnable() {
    recorded = !BestRun().empty();
    Offer();
}

// One showing at a time: the button waits while one is on.
void BestRunViewer::Update() { Offer(); }

void BestRunViewer::WatchBestRun() {
    const std::filesystem::path run = BestRun();
    if (!run.empty()) world().Server<RunViewer>().Watch(run);
    Offer();
}

std::filesystem::path BestRunViewer::BestRun() const {
    const std::filesystem::path& store = world().Server<Store>().Path();
    if (store.empty()) return {};
    std::error_code unknown;
    const std::filesystem::path run = BestRunPath(store);
    return std::filesystem::exists(run, unknown) ? run : std::filesystem::path{};
}

void BestRunViewer::Offer() {
    Button* button = GetComponent<Button>();
    if (!button) return;
    button->interactable = recorded && !world().Server<RunViewer>().Watching();
}
