/*
 * Offers the back press to the advertisement service; screen navigation runs only if there is no
 * such service or it declines.
 */
#include "Platform/App/BackPress.h"

#include "Platform/Core/World.h"
#include "Platform/Services/AdService.h"
#include "Platform/UI/BackNavigation.h"

void PressBack(World& world) {
    AdService* ads = world.FindServer<AdService>();
    if (ads && ads->CloseAsItsButton()) return;
    NavigateBack(world);
}
