#pragma once
#include <vector>

#include "Platform/Core/Core.h"

class MeshRenderer;

// A level part's way in: the strips at its start shade from the theme of the part before it into
// its own, so one theme turns into the next over a few units instead of along a hard line.
class ThemeBlend : public Component {
public:
    struct Strips {
        Color own;
        std::vector<Ref<MeshRenderer>> strips;  // from the part's start onwards
    };
    float length = 0.0f;  // where the part ends, from its origin along the run
    Strips track;
    Strips verge;

    void Start() override;

private:
    const ThemeBlend* PartBefore() const;
    static void Shade(const Strips& mine, Color from);
};
