#pragma once
#include "Platform/Core/Component.h"
#include "Platform/Render/Lighting.h"

// A scene's own light, fog and sky. Without one the renderer uses Lighting's defaults.
class SceneLighting : public Component {
public:
    Lighting lighting;
};
