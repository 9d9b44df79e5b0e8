#pragma once

class TemplateRegistry;

// The runner and everything it meets: runners, pickups, hazards, the tutorial pieces.
void RegisterRunPrefabs(TemplateRegistry& templates);
