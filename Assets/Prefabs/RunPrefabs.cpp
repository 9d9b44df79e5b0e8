/*
 * Registers the templates used during a run by passing the registry on to one function for each
 * group.
 */
#include "Assets/Prefabs/RunPrefabs.h"

#include "Assets/Prefabs/HazardPrefabs.h"
#include "Assets/Prefabs/PickupPrefabs.h"
#include "Assets/Prefabs/RunnerPrefabs.h"
#include "Assets/Prefabs/TutorialPrefabs.h"

void RegisterRunPrefabs(TemplateRegistry& templates) {
    RegisterRunnerPrefabs(templates);
    RegisterPickupPrefabs(templates);
    RegisterHazardPrefabs(templates);
    RegisterTutorialPrefabs(templates);
}
