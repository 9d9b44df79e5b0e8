#include "Assets/Prefabs/Prefabs.h"

#include "Platform/Core/Scenes.h"

// One line per template file; each file registers its own templates.
void RegisterPrefabs(TemplateRegistry& templates) {
    (void)templates;
}
