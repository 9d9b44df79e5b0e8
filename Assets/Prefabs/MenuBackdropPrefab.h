#pragma once

class PlayerMenu;
class World;

// The menu's world behind its canvas: the camera, a meadow under the sky with a few clouds, and
// a character strolling across it ("MenuStroll", its model "StrollingCharacter").
PlayerMenu& BuildMenuBackdrop(World& world);
