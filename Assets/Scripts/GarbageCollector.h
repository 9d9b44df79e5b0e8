#pragma once
#include "Platform/Core/Core.h"

// On a level part's trigger: removes the whole part 3 s of scaled time after the runner entered,
// so passed track goes away the same distance behind the runner in every speed gear.
class GarbageCollector : public Component {
public:
    static constexpr float kFindPlayerDelay = 0.25f;
    static constexpr float kDestroyDelay = 3.0f;

    Ref<GameObject> player;  // the runner, looked up by tag shortly after the part appeared

    void Start() override;
    void OnTriggerEnter(Collider& other) override;

    void FindPlayer();
    void CollectGarbage();
    Routine DestroyRoutine();

    const OperationTable* GetOperations() const override;
};
