#pragma once
#include <string>

#include "Platform/Core/Core.h"

class Player;

// One ring: collected on contact, homes in on the runner while the magnet is on.
class Ring : public Component {
public:
    std::string ringCollectPS;
    float coinSpeed = 15.0f;
    float agroDistance = 10.0f;
    bool isTutorial = false;
    bool isMoved = false;
    Ref<Player> player;

    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;
    void FindPlayer();

    const OperationTable* GetOperations() const override;
};
