#pragma once

class SceneRegistry;

// The game's four scenes by build index: 0 loading, 1 main menu, 2 the run, 3 the first-run run.
inline constexpr int kLoadingScene = 0;
inline constexpr int kMenuScene = 1;
inline constexpr int kRunScene = 2;
inline constexpr int kFirstRunScene = 3;

void RegisterScenes(SceneRegistry& scenes);
