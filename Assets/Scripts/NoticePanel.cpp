/*
 * Starts a closing timer whenever the notice is enabled with a positive time.
 */
#include "Assets/Scripts/NoticePanel.h"

void NoticePanel::OnEnable() {
    if (showSeconds > 0.0f) Invoke("Hide", showSeconds);
}

void NoticePanel::Hide() {
    // Drops the pending timer after a tap; otherwise it could close a later showing too soon.
    CancelInvoke("Hide");
    gameObject().SetActive(false);
}

const OperationTable* NoticePanel::GetOperations() const {
    static const Operations<NoticePanel> operations{{"Hide", &NoticePanel::Hide}};
    return &operations;
}
