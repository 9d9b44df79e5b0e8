#pragma once

class World;

// The back key (Escape, a gamepad's back button), in the window and in a scripted timeline: a
// full-screen advertisement takes it first, as its close button would; otherwise the screen's own
// back navigation answers it.
void PressBack(World& world);
