/*
 * Settles in one place which store the services use.
 */
#include "Platform/Services/ServiceStore.h"

#include "Platform/Core/World.h"
#include "Platform/Store/Store.h"

Store& ServiceStore(World& world) { return world.Server<Store>(); }
