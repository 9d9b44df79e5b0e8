#pragma once

class World;

// What Escape (or a gamepad's start or back button) does, the same in the window and in a scripted
// timeline: pauses a running game, resumes a paused one, and elsewhere presses the topmost visible
// back or close button.
void NavigateBack(World& world);
// Pauses a running game the way its own pause button does (leaving the window does this); false
// when nothing is running or nothing can pause it.
bool PauseRunningGame(World& world);
