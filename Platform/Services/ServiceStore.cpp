#include "Platform/Services/ServiceStore.h"

#include "Platform/Core/World.h"
#include "Platform/Store/Store.h"

Store& ServiceStore(World& world) {
    if (Store* store = world.FindServer<Store>()) return *store;
    return world.InstallServer<Store>(std::filesystem::path());
}
