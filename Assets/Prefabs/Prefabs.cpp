/*
 * Fills one registry with the game's templates by handing it to the registration function of each
 * group in turn; the run's group passes it on to its own parts. Nothing is kept here.
 */
#include "Assets/Prefabs/Prefabs.h"

#include "Assets/Prefabs/FaderPrefabs.h"
#include "Assets/Prefabs/LaunchPrefabs.h"
#include "Assets/Prefabs/LevelPartPrefabs.h"
#include "Assets/Prefabs/RunPrefabs.h"
#include "Assets/Prefabs/StorePanelPrefabs.h"
#include "Assets/Prefabs/UiPrefabs.h"
#include "Platform/Core/Scenes.h"

// One line per template file; each file registers its own templates.
void RegisterPrefabs(TemplateRegistry& templates) {
    RegisterRunPrefabs(templates);
    RegisterLevelPartPrefabs(templates);
    RegisterLaunchPrefabs(templates);
    RegisterFaderPrefabs(templates);
    RegisterUiPrefabs(templates);
    RegisterStorePanelPrefabs(templates);
}
