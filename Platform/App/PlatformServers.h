#pragma once
// The frame schedule
// ------------------
// World::Step runs one frame in this order. The game's own hooks are fixed; the platform's
// servers step at the phases kFrameSchedule (PlatformServers.cpp) gives them, in its order.
//
//   1. Input phase       Input            begins the frame's keys, pointer, touches and text
//                        EventSystem      UI presses, drags and typing from them
//                        PhysicsWorld     re-reads transforms moved between frames
//                        AdService        delivers ad reports, advances the showing ad
//                        ConsentService   delivers finished consent requests
//   2. Start             components not yet started, by execution order, then creation
//   3. Update
//   4. routines that are due, then delayed calls
//   5. Animation phase   AnimationServer  state machines, animation events, state hooks
//   6. LateUpdate
//   7. TriggerContacts   PhysicsWorld     trigger enter/exit, then ends its frame
//   8. Particles phase   ParticleServer
//   9. Audio phase       AudioServer      voices, mixer, output
//  10. destruction       due delayed destroys, then everything destroyed this frame
//  11. Commit phase      StoreCommitter   the frame's store changes in one transaction
//  12. scene load        a scene asked for this frame replaces the old one
//
// The windowed face draws the finished frame after the step (Face::Render); the headless face
// draws nothing. Every server is installed once, at launch, by InstallPlatformServers; a server
// asked for but not installed stops the program with its name.
#include <functional>
#include <memory>
#include <string>

#include "Platform/App/LaunchOptions.h"
#include "Platform/Audio/AudioOutput.h"
#include "Platform/Core/World.h"
#include "Platform/Settings/Settings.h"

// Which server steps at which phase, in order.
FrameSchedule PlatformFrameSchedule();

// Installs every platform server and the frame schedule. A store installed before is kept (the
// launch opens the player's); without one the world gets an empty store in memory, as tests want.
void InstallPlatformServers(World& world, Settings settings = Settings::Defaults());

// What a face plugs into the servers: where sound goes and how addresses open. Empty members keep
// the headless backends (recorded sound, no browser). An output that plays the sound (a device)
// also has the sound bank keep what it synthesises under the user's cache folder.
struct PlatformBackends {
    std::unique_ptr<AudioOutput> audio;
    std::function<bool(const std::string& url)> openUrl;
    std::function<void()> storeWritten;  // after a frame's commit wrote changes to the file
};
void InstallBackends(World& world, PlatformBackends backends);

// Once the first frame is on screen, work that can be done ahead of need starts in the background
// (sound clips, where a device plays them), so it never delays that frame.
void StartWorkAhead(World& world);

// Screen size, safe area and the system's language, from the command line and the process.
void ConfigurePlatform(World& world, const LaunchOptions& options);
