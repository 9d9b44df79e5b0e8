#include "Platform/Windowed/PageTextBox.h"

#include <SDL2/SDL.h>
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstring>
#include <string_view>

#include "Platform/Core/GameObject.h"
#include "Platform/UI/InputField.h"
#include "Platform/UI/Rect.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Screen.h"

namespace {

// Deletes from the box not yet handed to SDL. A key pressed twice in one frame counts once, so
// they go one a frame.
int& ErasesWaiting() {
    static int waiting = 0;
    return waiting;
}

}  // namespace

void ShowPageTextBox(const World& world, const InputField* field) {
    if (!field) {
        EM_ASM(Module.lanedashTextField && Module.lanedashTextField(null););
        return;
    }
    const RectTransform* area = field->GetComponent<RectTransform>();
    const Rect rect = area ? area->ScreenRect() : Rect{};
    const float width = static_cast<float>(std::max(Screen::width(world), 1));
    const float height = static_cast<float>(std::max(Screen::height(world), 1));
    // As fractions of the canvas from its top left: the screen's origin is at the bottom.
    EM_ASM({ Module.lanedashTextField && Module.lanedashTextField({left: $0, top: $1, width: $2, height: $3}); },
           rect.x / width, 1.0f - (rect.y + rect.height) / height, rect.width / width, rect.height / height);
}

void PushOnePageErase() {
    if (ErasesWaiting() == 0) return;
    --ErasesWaiting();
    for (const Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event event{};
        event.key.type = type;
        event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.scancode = SDL_SCANCODE_BACKSPACE;
        event.key.keysym.sym = SDLK_BACKSPACE;
        SDL_PushEvent(&event);
    }
}

// What the page's text box hands over.
extern "C" {

// Text typed into the box, as SDL's text events: at most 31 bytes each, never splitting a character.
EMSCRIPTEN_KEEPALIVE void lanedash_type(const char* text) {
    constexpr size_t kMostBytes = sizeof(SDL_TextInputEvent::text) - 1;
    std::string_view rest(text);
    while (!rest.empty()) {
        size_t length = std::min(rest.size(), kMostBytes);
        while (length > 0 && length < rest.size() && (static_cast<unsigned char>(rest[length]) & 0xC0) == 0x80)
            --length;
        if (length == 0) length = std::min(rest.size(), kMostBytes);  // not UTF-8: cut anywhere
        SDL_Event event{};
        event.text.type = SDL_TEXTINPUT;
        std::memcpy(event.text.text, rest.data(), length);
        SDL_PushEvent(&event);
        rest.remove_prefix(length);
    }
}

// A phone keyboard's delete reaches the page as an edit of the box, not as a key.
EMSCRIPTEN_KEEPALIVE void lanedash_erase() { ++ErasesWaiting(); }

}  // extern "C"
