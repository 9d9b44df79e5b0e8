#pragma once
#include "Platform/Core/Core.h"

// Tells the player that their progress cannot be saved right now (the saved game is open in
// another copy of the game, locked by another program, or its disk is full), on the menu's panel
// for it. Everything that pays, rewards or gives ownership asks Refuses first, and takes nothing
// when it says so. It sits on the menu's canvas, which is active, since the panel is not.
class UnsavedNotice : public Component {
public:
    static inline StaticField<Ref<UnsavedNotice>> Instance;

    Ref<GameObject> panel;

    void Awake() override;
    // A menu that opens unable to save says so at once (a second copy of the game, say).
    void Start() override;

    // True when a change made now would not be saved: then the notice shows (where the scene has
    // one) and a line is logged, and the caller leaves everything as it is.
    static bool Refuses(Component& asker);
};
