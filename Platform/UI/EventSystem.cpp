/*
 * Routes a frame's pointer and text input to widgets. At the Input phase the queued presses and
 * releases are replayed in order, followed by dragging, typed text, Backspace and Return.
 * PointerDown finds a widget by hit-testing and remembers it in `pressed`, which PointerMove and
 * PointerUp then work on; `focused` holds the field that receives text. Both are looked up again
 * at each use, because the widget may be gone by then.
 */
#include "Platform/UI/EventSystem.h"

#include "Platform/Input/Input.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/Graphic.h"
#include "Platform/UI/InputField.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/UiDrawOrder.h"

EventSystem::EventSystem(World& world) : world(world) {}

void EventSystem::OnFramePhase(FramePhase phase) {
    if (phase != FramePhase::Input) return;
    const Input* input = world.FindServer<Input>();
    if (!input) return;
    for (const Input::PointerEvent& event : input->PointerEvents()) {
        if (event.kind == Input::PointerEvent::Kind::Down)
            PointerDown(event.position);
        else
            PointerUp(event.position);
    }
    // Runs after the queued events, so a press from this frame can already drag.
    if (input->GetMouseButton(0)) PointerMove(input->mousePosition());
    if (!input->inputString().empty()) TypeIntoFocused(input->inputString());
    if (input->GetKeyDown(Key::Backspace)) Backspace();
    // Comes after the typed text, so characters arriving in the same frame as Return are part of
    // what is submitted.
    if (input->GetKeyDown(Key::Return)) Submit();
}

// --- Hit-testing ---------------------------------------------------------------------------------

Graphic* EventSystem::RaycastTopmost(Vector2 screenPosition) const {
    std::vector<Graphic*> graphics;
    const std::vector<Canvas*> canvases = world.Server<CanvasList>().BottomToTop();
    // Both loops run backwards, from the top canvas and its last graphic down, so the first match
    // is the topmost.
    for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
        graphics.clear();
        CollectUiGraphics(**canvas, graphics);
        for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
            Graphic* graphic = *it;
            if (!graphic->raycastTarget) continue;
            const RectTransform* area = graphic->rectTransform();
            if (area && area->ScreenRect().Contains(screenPosition)) return graphic;
        }
    }
    return nullptr;
}

// Climbs from the graphic to the nearest enabled widget, passing over disabled ones. An enabled
// widget that is not interactable is still returned, which lets PointerDown swallow the press. The
// climb ends at the first object with a Canvas, after that object's own components have been
// looked at.
Selectable* EventSystem::SelectableOf(const Graphic& graphic) {
    for (const Transform* t = &graphic.transform(); t; t = t->Parent()) {
        for (const auto& component : t->gameObject.Components()) {
            if (auto* selectable = dynamic_cast<Selectable*>(component.get()); selectable && selectable->enabled()) {
                return selectable;
            }
        }
        if (t->gameObject.GetComponent<Canvas>()) break;
    }
    return nullptr;
}

Selectable* EventSystem::SelectableAt(Vector2 screenPosition) const {
    const Graphic* hit = RaycastTopmost(screenPosition);
    return hit ? SelectableOf(*hit) : nullptr;
}

// --- Pointer -------------------------------------------------------------------------------------

void EventSystem::PointerDown(Vector2 screenPosition) {
    Selectable* target = SelectableAt(screenPosition);
    // A press on anything but the focused field ends its edit.
    if (InputField* field = focused.Get(); field && field != target) Focus(nullptr);
    // A widget that is not interactable still takes the press, so nothing beneath it reacts.
    const bool live = target && target->IsInteractable();
    // Set on each press, so one that hits nothing live also clears the previous target.
    pressed = Ref<Selectable>(live ? target : nullptr);
    if (live) target->OnPointerDown(screenPosition, *this);
}

void EventSystem::PointerMove(Vector2 screenPosition) {
    // No hit-test here: the pressed widget keeps receiving the drag after the pointer has left its
    // area.
    if (Selectable* target = pressed.Get(); target && target->IsInteractable()) target->OnPointerDrag(screenPosition);
}

void EventSystem::PointerUp(Vector2 screenPosition) {
    Selectable* target = pressed.Get();
    // Cleared before the callbacks run, so a click handler finds no press still in progress.
    pressed.Reset();
    if (!target) return;
    target->OnPointerUp();
    // OnPointerUp has already run, so the held state ends even without a click. The click needs a
    // second hit-test: releasing elsewhere, or under something that now covers the widget, does
    // not count.
    if (target->IsInteractable() && SelectableAt(screenPosition) == target) target->OnPointerClick();
}

bool EventSystem::ClickButtonNamed(std::string_view objectPath) {
    for (const auto& object : world.Objects()) {
        if (!object->MatchesPath(objectPath) || !object->activeInHierarchy() || object->IsDestroyPending()) continue;
        for (Button* button : object->GetComponents<Button>()) {
            // Returns straight after the click, so the loops do not go on over objects the handler
            // may have changed. There is no hit-test, so a covered button can be clicked this way.
            if (button->IsInteractable()) return button->Click();
        }
    }
    return false;
}

// --- Text ----------------------------------------------------------------------------------------

void EventSystem::Focus(InputField* field) {
    InputField* before = focused.Get();
    if (before == field) return;
    // The focus moves before onEndEdit runs, so a handler that asks sees the new state, and one
    // that calls Focus with the same field returns at once.
    focused = Ref<InputField>(field);
    if (before) before->onEndEdit.Invoke(world.log, before->text);
}

void EventSystem::Unfocus(const InputField& field) {
    if (focused.Get() == &field) Focus(nullptr);
}

InputField* EventSystem::Focused() const {
    InputField* field = focused.Get();
    // A field that stops being interactable keeps its focus but reads as unfocused, and takes text
    // again once it is interactable.
    return field && field->IsInteractable() ? field : nullptr;
}

bool EventSystem::TypeIntoFocused(std::string_view characters) {
    InputField* field = Focused();
    if (!field) return false;
    field->Type(characters);
    return true;
}

bool EventSystem::TypeText(std::string_view characters) {
    if (!Focused()) {
        InputField* only = nullptr;
        int count = 0;
        for (InputField* field : world.FindObjectsOfType<InputField>()) {
            if (!field->IsInteractable()) continue;
            only = field;
            ++count;
        }
        // With two or more candidates none is chosen, and the text is refused.
        if (count == 1) Focus(only);
    }
    return TypeIntoFocused(characters);
}

bool EventSystem::Backspace() {
    InputField* field = Focused();
    if (!field) return false;
    field->Backspace();
    return true;
}

bool EventSystem::Submit() {
    InputField* field = Focused();
    if (!field) return false;
    // Taken before Focus clears `focused`. Listeners get onEndEdit first, then onSubmit.
    const Ref<InputField> submitted(*field);
    Focus(nullptr);
    // Ending the edit may have closed the field's screen.
    if (InputField* still = submitted.Get()) still->onSubmit.Invoke(world.log, still->text);
    return true;
}
