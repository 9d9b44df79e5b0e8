#include "Assets/Scripts/Sky.h"

void Sky::Update() {
    const GameObject* runner = playerTransform.Get();
    if (!runner) return;  // after the runner's death the sky stays where it is
    Vector3 position = transform().Position();
    position.z = runner->transform.Position().z + kDistanceAhead;
    transform().SetPosition(position);
}
