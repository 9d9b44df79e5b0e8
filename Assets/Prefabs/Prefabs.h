#pragma once

class TemplateRegistry;

// Every object template of the game, registered by name: runners, pickups, hazards, level parts,
// faders and the run screens.
void RegisterPrefabs(TemplateRegistry& templates);
