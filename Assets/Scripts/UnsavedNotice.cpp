/*
 * Tells callers whether a change can be saved now, and shows the panel when it cannot.
 */
#include "Assets/Scripts/UnsavedNotice.h"

#include "SavedState/SavedState.h"

// The latest notice to wake replaces an earlier one as the one Refuses shows.
void UnsavedNotice::Awake() { Instance = Ref<UnsavedNotice>(this); }

void UnsavedNotice::Start() {
    if (GameObject* shown = panel.Get(); shown && !world().Server<SavedState>().CanSave()) shown->SetActive(true);
}

bool UnsavedNotice::Refuses(Component& asker) {
    if (asker.world().Server<SavedState>().CanSave()) return false;
    asker.world().log.Info("progress cannot be saved right now: nothing was taken or given");
    if (UnsavedNotice* notice = Instance.Target()) {
        if (GameObject* shown = notice->panel.Get()) shown->SetActive(true);
    }
    return true;
}
