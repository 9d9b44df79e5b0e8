#pragma once

class World;

enum class RunSceneKind {
    Run,  // scene 2: the normal run
    FirstRun,  // scene 3: the first play, with the tutorial stretch before the run start trigger
};

// A run scene: the run state manager and its screens, the fader, the run set-up, the level
// streamer on its start part, the loot table, the camera, the sky and the unlock notice.
void BuildRunScene(World& world, RunSceneKind kind);
