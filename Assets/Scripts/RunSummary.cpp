/*
 * Fills in the ring and gem totals once, on the first LateUpdate that finds the results screen
 * active.
 */
#include "Assets/Scripts/RunSummary.h"

#include <algorithm>
#include <string>

#include "Assets/Scripts/GameManager.h"
#include "Platform/UI/Text.h"
#include "SavedState/SavedState.h"

void RunSummary::Start() {
    if (!GameManager::isRevived) gemsAtRunStart = world().Server<SavedState>().Get(SavedKeys::Gems);
}

void RunSummary::LateUpdate() {
    const GameObject* screen = resultsScreen.Get();
    if (shown || !screen || !screen->activeSelf()) return;
    shown = true;
    const SavedState& saved = world().Server<SavedState>();
    if (Text* rings = ringsText.Get()) rings->text = "= " + std::to_string(saved.Get(SavedKeys::RingsCollected));
    if (Text* gems = gemsText.Get()) {
        // Starting with 12 gems and ending with 15 shows 3; a total below the starting one shows
        // 0.
        gems->text = "= " + std::to_string(std::max(0, saved.Get(SavedKeys::Gems) - gemsAtRunStart.Get()));
    }
}
