#include "Platform/App/PlatformServers.h"

#include <filesystem>
#include <typeindex>
#include <utility>

#include "Platform/Animation/AnimationServer.h"
#include "Platform/App/RunViewer.h"
#include "Platform/App/StoreCommitter.h"
#include "Platform/Audio/AudioServer.h"
#include "Platform/Audio/SoundBank.h"
#include "Platform/Core/UserFolders.h"
#include "Platform/Core/World.h"
#include "Platform/Input/Input.h"
#include "Platform/Particles/ParticleServer.h"
#include "Platform/Physics/PhysicsWorld.h"
#include "Platform/Render/ShaderGlobals.h"
#include "Platform/Services/AdService.h"
#include "Platform/Services/ConsentService.h"
#include "Platform/Services/Localization.h"
#include "Platform/Services/OpenUrl.h"
#include "Platform/Services/RatingPrompt.h"
#include "Platform/Services/RewardTimers.h"
#include "Platform/Store/Store.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/EventSystem.h"
#include "Platform/UI/TextLayout.h"
#include "Platform/UI/Screen.h"

FrameSchedule PlatformFrameSchedule() {
    return {
        // The UI reads this frame's input; physics sees what moved between frames before any query.
        {FramePhase::Input, typeid(Input)},
        {FramePhase::Input, typeid(EventSystem)},
        {FramePhase::Input, typeid(PhysicsWorld)},
        {FramePhase::Input, typeid(AdService)},
        {FramePhase::Input, typeid(ConsentService)},
        {FramePhase::Animation, typeid(AnimationServer)},
        {FramePhase::TriggerContacts, typeid(PhysicsWorld)},
        {FramePhase::Particles, typeid(ParticleServer)},
        {FramePhase::Audio, typeid(AudioServer)},
        {FramePhase::Commit, typeid(StoreCommitter)},
    };
}

void InstallPlatformServers(World& world, Settings settings) {
    // Settings and the store first: the services read them as they are made.
    Store* store = world.FindServer<Store>();
    if (!store) store = &world.InstallServer<Store>(std::filesystem::path());
    world.InstallServer<StoreCommitter>(*store);
    world.InstallServer<Settings>(std::move(settings));
    world.InstallServer<Screen>();
    world.InstallServer<Input>();
    world.InstallServer<EventSystem>(world);
    world.InstallServer<CanvasList>();
    world.InstallServer<UiFonts>();
    world.InstallServer<PhysicsWorld>(world);
    world.InstallServer<AnimationServer>(world);
    world.InstallServer<ParticleServer>(world);
    world.InstallServer<AudioServer>(world);
    world.InstallServer<SoundBank>(world);
    world.InstallServer<ShaderGlobals>();
    world.InstallServer<Localization>(world);
    world.InstallServer<OpenUrl>(world);
    world.InstallServer<AdService>(world);
    world.InstallServer<ConsentService>(world);
    world.InstallServer<RewardTimers>(world);
    world.InstallServer<RatingPrompt>(world);
    world.InstallServer<RunViewer>(world);
    world.SetFrameSchedule(PlatformFrameSchedule());
}

void InstallBackends(World& world, PlatformBackends backends) {
#ifdef __EMSCRIPTEN__
    // A page's files live in its memory: a cache there would hold every clip twice.
    const bool keepsSoundCache = false;
#else
    const bool keepsSoundCache = true;
#endif
    if (keepsSoundCache && backends.audio && backends.audio->PullsStream()) {
        // Sound heard as it plays: what is synthesised is kept for the next launch.
        if (const auto cacheFolder = UserFolder(UserFolderKind::Cache))
            world.Server<SoundBank>().UseCache(*cacheFolder / "sounds");
    }
    if (backends.audio) world.Server<AudioServer>().SetOutput(std::move(backends.audio));
    if (backends.openUrl) world.Server<OpenUrl>().SetHandler(std::move(backends.openUrl));
    if (backends.storeWritten) world.Server<StoreCommitter>().OnWritten(std::move(backends.storeWritten));
}

void StartWorkAhead(World& world) {
    // A clip synthesised on the frame loop would stall the picture while it plays; one that only
    // the recorder hears is never synthesised at all.
    if (world.Server<AudioServer>().Output().PullsStream()) world.Server<SoundBank>().PrepareAhead();
}

void ConfigurePlatform(World& world, const LaunchOptions& options) {
    world.Server<Localization>().SetSystemLocale(Localization::ProcessLocale());
    Screen::SetResolution(world, options.screenWidth, options.screenHeight);
    // Headless the wall clock is the launch time (or --clock) advanced by simulated time, so a timed
    // reward plays out alike in every run; a window keeps the system's clock unless --clock is given.
    if (options.headless || options.clock) {
        const std::int64_t launch = options.clock.value_or(RewardTimers::SystemClock());
        world.Server<RewardTimers>().SetClock(
            [&world, launch] { return launch + static_cast<std::int64_t>(world.time.unscaledTime); });
    }
    if (options.safeArea) {
        const auto& area = *options.safeArea;
        Screen::SetSafeArea(world, Rect{area[0], area[1], area[2], area[3]});
    }
}
