/*
 * Feeds a recorded run back into the world in place of live input. RestoreStore and StartOn set
 * the starting conditions and belong before the first NextFrame, which then hands out one frame
 * per call by advancing `next`. The `size` member carries the last recorded resize forward to the
 * frames after it.
 */
#include "Platform/App/RecordingPlayer.h"

#include <algorithm>
#include <type_traits>
#include <variant>

#include "Platform/Core/World.h"
#include "Platform/Input/Input.h"
#include "Platform/Store/Store.h"
#include "Platform/UI/BackNavigation.h"
#include "Platform/UI/Screen.h"

namespace {

bool IsEscape(const Input::Event& event) { return event.kind == Input::Event::Kind::KeyDown && event.key == Key::Escape; }

}  // namespace

void RecordingPlayer::RestoreStore(Store& store) const {
    for (const StoreEntry& entry : recording.store) {
        // The branches are resolved at compile time because each setter takes only its own type;
        // entries keep the exact type they were recorded with.
        std::visit(
            [&](const auto& value) {
                using Value = std::decay_t<decltype(value)>;
                if constexpr (std::is_same_v<Value, std::int32_t>) store.SetInt(entry.key, value);
                if constexpr (std::is_same_v<Value, float>) store.SetFloat(entry.key, value);
                if constexpr (std::is_same_v<Value, std::string>) store.SetString(entry.key, value);
            },
            entry.value);
    }
}

void RecordingPlayer::StartOn(World& world) const {
    Screen::SetResolution(world, recording.screenWidth, recording.screenHeight);
}

bool RecordingPlayer::NextFrame(World& world, std::size_t from, float& delta) {
    Input& input = world.Server<Input>();
    const auto& queued = input.Queued();
    // Escape must be looked for before the drop below erases it. The clamp keeps the iterator in
    // range when `from` lies past the queue's end.
    const bool wayOut = std::any_of(queued.begin() + static_cast<std::ptrdiff_t>(std::min(from, queued.size())),
                                    queued.end(), IsEscape);
    input.DropQueuedFrom(from);
    if (wayOut || next >= recording.frames.size()) return false;
    const RunRecording::Frame& frame = recording.frames[next++];
    // The game lays out as it did, whatever size the window showing it has.
    if (frame.resize) size = *frame.resize;
    // Checked on every frame, not just on a recorded resize, so a size changed from outside is put
    // back.
    if (Screen::width(world) != size.first || Screen::height(world) != size.second) {
        Screen::SetResolution(world, size.first, size.second);
    }
    for (const Input::Event& event : frame.events) input.Queue(event);
    // The window answered Escape with a step back (pause, resume, close) before the frame ran.
    if (std::any_of(frame.events.begin(), frame.events.end(), IsEscape)) NavigateBack(world);
    delta = frame.delta;
    return true;
}
