#pragma once

class World;

// Scene 1, a plain stand-in for the main menu: its play button ("PlayButton") starts a run through
// the fader, and the achievement notice is bound to this scene.
void BuildMenuScene(World& world);
