#pragma once

class World;

// Hands the game to a world: every scene by build index, every object template and the launch
// objects that live across scene loads. Call once, before World::Launch.
void InstallGame(World& world);
