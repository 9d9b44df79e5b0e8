/*
 * Swaps a renderer's material back and forth through two delayed calls, each scheduling the other,
 * so one call from Start keeps the cycle going.
 */
#include "Assets/Scripts/Blink.h"

#include "Platform/Render/MeshRenderer.h"

namespace {
constexpr float kFirstBlink = 3.0f;
constexpr float kBlinkLength = 0.25f;
}  // namespace

void Blink::Start() { Invoke("StartBlinking", kFirstBlink); }

void Blink::StartBlinking() {
    if (SkinnedMeshRenderer* body = myRenderer.Get()) body->sharedMaterial = blinkMat;
    // The first blink starts at 3 seconds and ends at 3.25; if 2 is then drawn, the next starts at
    // 5.25.
    Invoke("StopBlinking", kBlinkLength);
}

void Blink::StopBlinking() {
    if (SkinnedMeshRenderer* body = myRenderer.Get()) body->sharedMaterial = defaultMat;
    // 2, 3 or 4 whole seconds until the next blink.
    Invoke("StartBlinking", static_cast<float>(random().Range(2, 5)));
}

const OperationTable* Blink::GetOperations() const {
    static const Operations<Blink> operations{
        {"StartBlinking", &Blink::StartBlinking},
        {"StopBlinking", &Blink::StopBlinking},
    };
    return &operations;
}
