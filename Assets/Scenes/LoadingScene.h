#pragma once

class World;

// Scene 0, a plain stand-in for the loading screen: a title over the fader, which moves on to the
// main menu once it has faded in.
void BuildLoadingScene(World& world);
