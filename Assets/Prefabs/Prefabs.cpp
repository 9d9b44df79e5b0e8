#include "Assets/Prefabs/Prefabs.h"

#include "Assets/Prefabs/LevelPartPrefabs.h"
#include "Assets/Prefabs/RunPrefabs.h"
#include "Platform/Core/Scenes.h"

// One line per template file; each file registers its own templates.
void RegisterPrefabs(TemplateRegistry& templates) {
    RegisterRunPrefabs(templates);
    RegisterLevelPartPrefabs(templates);
}
