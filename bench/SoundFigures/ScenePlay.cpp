/*
 * Runs one headless session from command-line style arguments and returns its recorded sound and
 * clip starts. PlaySession has MeasuredGame describe the game, steps the session until it stops,
 * copies the starts, closes the session and only then reads the WAV file back. The heard session
 * is marked ok in the last step, so a return before that carries no such mark.
 */
#include "bench/SoundFigures/ScenePlay.h"

#include <cstdio>
#include <memory>
#include <variant>

#include "Assets/ContentDirectory.h"
#include "Assets/GameContent.h"
#include "Assets/Scripts/AutoPilot.h"
#include "Platform/App/Launch.h"
#include "Platform/App/Session.h"
#include "Platform/Audio/AudioServer.h"
#include "Platform/Audio/RecordingAudioOutput.h"
#include "Platform/Audio/WavFile.h"
#include "Platform/Core/Statics.h"
#include "Platform/Core/World.h"
#include "Platform/Store/Store.h"
#include "SavedState/SavedState.h"

namespace {
// The install callback writes the world's address through the reference, so the caller's pointer
// must outlive the returned description.
GameDescription MeasuredGame(std::string mutedGroup, World*& world) {
    GameDescription game;
    game.findMissingContent = [] { return FindContentDirectory().problem; };
    game.install = [mutedGroup = std::move(mutedGroup), &world](World& installed) {
        world = &installed;
        installed.log.SetEcho(false);
        // SavedState is built on the Store server, which must therefore already be in the world
        // when this runs.
        installed.InstallServer<SavedState>(installed.Server<Store>());
        InstallGame(installed);
        if (!mutedGroup.empty()) installed.Server<AudioServer>().Mixer().SetMuted(mutedGroup, true);
    };
    game.startAutoplay = [](World& played) {
        GameObject& pilot = played.CreateGameObject("AutoPilot");
        pilot.AddComponent<AutoPilot>();
        // Keeps the pilot through scene loads, so the bot plays on after one.
        played.DontDestroyOnLoad(pilot);
    };
    return game;
}
}  // namespace

HeardSession PlaySession(std::vector<std::string> arguments, std::string_view mutedGroup,
                         const std::filesystem::path& folder) {
    HeardSession heard;
    // Deletes everything in the folder, so each play begins with a new store and no earlier
    // recording. Callers must pass a folder that holds nothing else.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::filesystem::path wav = folder / "mix.wav";
    arguments.insert(arguments.end(),
                     {"--headless", "--store", (folder / "store.db").string(), "--audio-out", wav.string()});
    ResetRegisteredStatics();
    World* world = nullptr;
    const GameDescription game = MeasuredGame(std::string(mutedGroup), world);
    auto launch = PrepareLaunch(arguments, game);
    if (!std::holds_alternative<Launch>(launch)) return heard;
    auto opened = Session::Open(std::get<Launch>(std::move(launch)), game, {});
    if (!std::holds_alternative<std::unique_ptr<Session>>(opened)) return heard;
    Session& session = *std::get<std::unique_ptr<Session>>(opened);
    while (session.StepFrame()) {}
    // The starts are copied while the world still exists, because the recorder belongs to its
    // audio server. Without a recorder the list stays empty.
    if (const RecordingAudioOutput* recorder = world->Server<AudioServer>().Recorder())
        heard.starts.assign(recorder->Starts().begin(), recorder->Starts().end());
    session.Finish();
    std::get<std::unique_ptr<Session>>(opened).reset();  // the recording is complete once the world goes
    ResetRegisteredStatics();

    std::string error;
    std::optional<WavSamples> samples = ReadWavFile(wav, error);
    // Callers count two samples to a frame, so a recording with any other channel count is
    // rejected.
    if (!samples || samples->channels != 2) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return heard;
    }
    heard.stereo = std::move(samples->interleaved);
    heard.ok = true;
    return heard;
}
