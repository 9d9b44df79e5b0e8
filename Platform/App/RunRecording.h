#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "Platform/Input/Input.h"
#include "Platform/Store/StoreValue.h"

// What plays a run again: where it started (the random seed, the game's clock, the scene, the
// screen, the bot, the input timeline and every saved value) and, frame by frame, the time step
// and the events the window gave it. The same world stepped with the same steps and events runs
// the same run.
//
// Its file is text, one line each (a '#' line is a comment; words are separated by one space, and
// a value's bytes outside '!'..'~' and '%' itself are written %XX):
//
//   lanedash-recording 1          the format and its version
//   seed 7
//   clock 1700000000              the game's wall clock at launch, Unix seconds
//   scene 2                       or "scene none": the launch ran the loading scene
//   screen 1920 1080
//   autoplay 0                    1: the bot played
//   store int Rings 250           one line per saved value at launch: kind, key, value
//   timeline 3.5 click PlayButton one line per line of the run's input timeline
//   frames 600 0.0166666675       600 frames of this step without window events
//   frame 0.0133                  one frame; the lines after it, up to the next frame, are its own:
//   resize 1280 720                 the window's new size
//   event key-down Left             key-down|key-up KEY, pointer-down|pointer-move|pointer-up X Y,
//                                   touch-begin|touch-move|touch-end ID X Y, text TEXT, device N
//   end
struct RunRecording {
    static constexpr int kVersion = 1;

    struct Frame {
        float delta = 0.0f;
        std::optional<std::pair<int, int>> resize;
        std::vector<Input::Event> events;
    };

    std::uint64_t seed = 1;
    std::int64_t clock = 0;
    std::optional<int> scene;
    int screenWidth = 1920;
    int screenHeight = 1080;
    bool autoplay = false;
    std::vector<StoreEntry> store;
    std::vector<std::string> timeline;
    std::vector<Frame> frames;
};

std::string FormatRecording(const RunRecording& recording);
// The recording, or one line saying why the text is not one (`origin` names it in that line).
std::variant<RunRecording, std::string> ParseRecording(std::string_view text, const std::string& origin);

// The player's best run is kept beside the saved game.
std::filesystem::path BestRunPath(const std::filesystem::path& storePath);

std::variant<RunRecording, std::string> LoadRecording(const std::filesystem::path& file);
// Writes through a temporary file beside it, so a reader never sees half a recording.
bool WriteRecording(const std::filesystem::path& file, const RunRecording& recording, std::string& error);
