#pragma once
#include "Platform/Core/Core.h"
#include "Platform/Render/Material.h"

class SkinnedMeshRenderer;

// Closes a character's eyes for a quarter second every few seconds.
class Blink : public Component {
public:
    Material defaultMat;
    Material blinkMat;
    Ref<SkinnedMeshRenderer> myRenderer;

    void Start() override;
    void StartBlinking();
    void StopBlinking();

    const OperationTable* GetOperations() const override;
};
