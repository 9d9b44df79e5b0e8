#pragma once

class World;

// Scene 1, the main menu: the strolling character's meadow behind the menu canvas, the main screen
// with the player's name, picture and balances, the play button, and every panel of the menu (shop,
// inventory, characters, achievements, settings, language, leaderboard, welcome reward, prize
// notice), the unlock notice and the fader. Button names: Assets/Prefabs/MenuScreenPrefabs.h and
// Assets/Prefabs/StorePanelPrefabs.h.
void BuildMenuScene(World& world);
