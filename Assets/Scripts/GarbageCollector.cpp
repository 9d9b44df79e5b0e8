/*
 * Looks up the runner by tag shortly after Start. When the runner enters, or CollectGarbage is
 * called, a coroutine waits and then destroys the parent object if the runner is still there.
 */
#include "Assets/Scripts/GarbageCollector.h"

#include "Platform/Physics/Collider.h"

void GarbageCollector::Start() { Invoke("FindPlayer", kFindPlayerDelay); }

void GarbageCollector::OnTriggerEnter(Collider& other) {
    if (other.gameObject().CompareTag("Player")) StartCoroutine(DestroyRoutine());
}

void GarbageCollector::FindPlayer() { player = world().FindWithTag("Player"); }

void GarbageCollector::CollectGarbage() { StartCoroutine(DestroyRoutine()); }

Routine GarbageCollector::DestroyRoutine() {
    co_await WaitForSeconds(kDestroyDelay);
    // A runner that died meanwhile (or was never found) leaves the part where it is.
    if (!player || player->IsDestroyPending()) co_return;
    // The trigger is a child of the part, so destroying the parent removes this object as well;
    // without a parent nothing is removed.
    if (Transform* part = transform().Parent()) Destroy(part->gameObject);
}

const OperationTable* GarbageCollector::GetOperations() const {
    static const Operations<GarbageCollector> operations{
        {"FindPlayer", &GarbageCollector::FindPlayer},
        {"CollectGarbage", &GarbageCollector::CollectGarbage},
    };
    return &operations;
}
