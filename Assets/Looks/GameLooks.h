#pragma once

class World;

// Installs the game's looks: its models, runner figures and icons, by the names its objects and
// images use.
void InstallGameLooks(World& world);
