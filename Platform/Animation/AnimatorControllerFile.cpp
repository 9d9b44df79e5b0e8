/*
 * Turns a JSON document into an AnimatorController by calling the controller's own building
 * methods. LoadAnimatorController parses a file and hands the result to
 * AnimatorControllerFromJson, which reads parameters, states, the default state and then
 * transitions, because the later parts refer to the earlier ones by name. The section readers
 * share Read and Array, which fetch a member and report a wrong kind to the controller under a
 * "where" label. A faulty entry adds an error and reading moves on, so one pass can gather several
 * problems.
 */
#include "Platform/Animation/AnimatorControllerFile.h"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>

namespace {
using nlohmann::json;

// Whether a JSON number fits T: a whole number in T's range for an integer, a number within T's
// range for a floating-point T (a conversion beyond either is undefined).
template <class T>
bool FitsNumber(const json& value) {
    if constexpr (std::is_integral_v<T>) {
        // The parser stores whole numbers without a minus sign as unsigned, so they are compared
        // as 64-bit unsigned values. For an int, 3000000000 is above 2147483647 and is refused
        // here, before get could wrap it.
        if (value.is_number_unsigned())
            return value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<T>::max());
        // Negative whole numbers get here. A number written with a fraction, even 2.0, is stored
        // as floating point and is refused for an integer T.
        return value.is_number_integer() && value.get<std::int64_t>() >= std::numeric_limits<T>::min() &&
               value.get<std::int64_t>() <= std::numeric_limits<T>::max();
    } else {
        // The value is compared as a double, before any narrowing: 1e39 is a valid double but
        // exceeds a float's largest value of about 3.4e38, so it does not fit.
        return value.is_number() && std::abs(value.get<double>()) <= std::numeric_limits<T>::max();
    }
}

// Reads a member of the wanted kind; a missing one gives the fallback, a wrong kind an error.
template <class T>
bool Read(const json& object, const char* key, T& into, AnimatorController& controller, const std::string& where) {
    const auto it = object.find(key);
    if (it == object.end()) return false;
    // The kind is checked before get because get throws on a mismatch, and a content mistake
    // should become an entry in Errors() instead.
    const bool fits = [&] {
        // bool has to be tested first: it is also an arithmetic type, so it would otherwise take
        // the number branch.
        if constexpr (std::is_same_v<T, bool>)
            return it->is_boolean();
        else if constexpr (std::is_arithmetic_v<T>)
            return FitsNumber<T>(*it);
        else
            return it->is_string();
    }();
    if (!fits) {
        controller.AddError(where + ": \"" + key + "\" has the wrong kind of value");
        return false;
    }
    // The only write to the target. On a false return it still holds what the caller put there,
    // which is how callers supply their fallback.
    into = it->get<T>();
    return true;
}

// Gives a pointer into the document, valid while the document lives unchanged. A missing list is
// silent and a wrong kind is reported, but both return nullptr, so callers simply skip the
// section.
const json* Array(const json& object, const char* key, AnimatorController& controller, const std::string& where) {
    const auto it = object.find(key);
    if (it == object.end()) return nullptr;
    if (!it->is_array()) {
        controller.AddError(where + ": \"" + key + "\" is not a list");
        return nullptr;
    }
    return &*it;
}

void ReadParameters(const json& data, AnimatorController& controller) {
    const json* list = Array(data, "parameters", controller, "controller");
    if (!list) return;
    for (size_t i = 0; i < list->size(); ++i) {
        const json& entry = (*list)[i];
        const std::string where = "parameter " + std::to_string(i);
        std::string name, type;
        // Read names the member of a wrong kind; the message below adds what the entry needs. A
        // wrong "name" therefore gives two errors, while a missing one gives just the second.
        if (!entry.is_object() || !Read(entry, "name", name, controller, where) ||
            !Read(entry, "type", type, controller, where)) {
            controller.AddError(where + ": needs a \"name\" and a \"type\"");
            continue;
        }
        if (type == "trigger") {
            controller.AddTrigger(name);
        } else if (type == "bool") {
            bool value = false;
            // The result is ignored on purpose: with no usable "default" the parameter is still
            // added, starting from false.
            Read(entry, "default", value, controller, where);
            controller.AddBool(name, value);
        } else if (type == "float") {
            float value = 0.0f;
            Read(entry, "default", value, controller, where);
            controller.AddFloat(name, value);
        } else {
            controller.AddError(where + " (" + name + "): unknown type \"" + type + "\"");
        }
    }
}

void ReadEvents(const json& entry, AnimatorState& state, AnimatorController& controller, const std::string& where) {
    const json* list = Array(entry, "events", controller, where);
    if (!list) return;
    for (size_t i = 0; i < list->size(); ++i) {
        const json& event = (*list)[i];
        const std::string at = where + " event " + std::to_string(i);
        float time = 0.0f;
        std::string operation;
        if (!event.is_object() || !Read(event, "time", time, controller, at) ||
            !Read(event, "operation", operation, controller, at)) {
            controller.AddError(at + ": needs a \"time\" and an \"operation\"");
            continue;
        }
        // Stays default-constructed when the event has no usable "int", "float" or "string".
        OperationArgument argument;
        int i32 = 0;
        float f32 = 0.0f;
        std::string text;
        // The first usable member wins, in the order int, float, string. An event with both "int":
        // 2 and "float": 0.5 passes 2, and the float is not looked at.
        if (Read(event, "int", i32, controller, at))
            argument = i32;
        else if (Read(event, "float", f32, controller, at))
            argument = f32;
        else if (Read(event, "string", text, controller, at))
            argument = text;
        state.AddEvent(time, std::move(operation), std::move(argument));
    }
}

void ReadTracks(const json& entry, AnimatorState& state, AnimatorController& controller, const std::string& where) {
    const auto it = entry.find("tracks");
    if (it == entry.end()) return;
    if (!it->is_object()) {
        controller.AddError(where + ": \"tracks\" is not an object of key lists");
        return;
    }
    for (const auto& [property, keys] : it->items()) {
        std::vector<AnimationTrack::Key> parsed;
        // One bad key drops the whole track, since a curve with a key missing would sample
        // differently from what was written. The loop stops at the first bad key, so a track
        // reports a single error.
        bool good = keys.is_array();
        for (size_t i = 0; good && i < keys.size(); ++i) {
            const json& key = keys[i];
            good = key.is_array() && key.size() == 2 && FitsNumber<float>(key[0]) && FitsNumber<float>(key[1]);
            if (good) parsed.push_back({key[0].get<float>(), key[1].get<float>()});
        }
        if (!good) {
            controller.AddError(where + " track " + property + ": keys must be [time, value] pairs");
            continue;
        }
        state.AddTrack(property, std::move(parsed));
    }
}

void ReadStates(const json& data, AnimatorController& controller) {
    const json* list = Array(data, "states", controller, "controller");
    // An absent list and an empty one are both errors, unlike the other sections, which may be
    // left out. A "states" member that is not a list reports that as well as this.
    if (!list || list->empty()) {
        controller.AddError("controller: no states");
        return;
    }
    for (size_t i = 0; i < list->size(); ++i) {
        const json& entry = (*list)[i];
        // Labels count positions in the file. They can differ from the controller's state indices,
        // because a skipped entry adds no state.
        std::string where = "state " + std::to_string(i);
        std::string name;
        float length = 0.0f;
        if (!entry.is_object() || !Read(entry, "name", name, controller, where)) {
            controller.AddError(where + ": needs a \"name\"");
            continue;
        }
        where += " (" + name + ")";
        Read(entry, "length", length, controller, where);  // none: AddState reports it
        bool loop = false;
        Read(entry, "loop", loop, controller, where);
        // The controller keeps its states in a deque, so this reference stays good while the rest
        // of the entry is read into it.
        AnimatorState& state = controller.AddState(name, length, loop);
        // Read writes straight into the state, so a missing or wrong "speed" leaves the default of
        // 1.
        Read(entry, "speed", state.speed, controller, where);
        ReadEvents(entry, state, controller, where);
        ReadTracks(entry, state, controller, where);
        if (const json* hooks = Array(entry, "exitHooks", controller, where)) {
            for (const json& hook : *hooks) {
                if (hook.is_string())
                    state.AddExitHook(hook.get<std::string>());
                else
                    controller.AddError(where + ": exit hooks are operation names");
            }
        }
    }
}

// Adds the conditions to a transition that is already in the controller. A faulty condition calls
// Never instead of being skipped: without it the transition would have fewer tests to pass and
// could be taken when it should not.
void ReadConditions(const json& entry, TransitionBuilder& transition, AnimatorController& controller,
                    const std::string& where) {
    const json* list = Array(entry, "conditions", controller, where);
    if (!list) return;
    for (const json& condition : *list) {
        std::string name;
        float than = 0.0f;
        if (!condition.is_object()) {
            controller.AddError(where + ": a condition is not an object");
            transition.Never();
        } else if (Read(condition, "if", name, controller, where)) {
            transition.If(name);
        } else if (Read(condition, "ifNot", name, controller, where)) {
            // The forms are tried in order and the first usable one is taken, so {"if": "A",
            // "ifNot": "B"} tests only "A". Two tests need two entries in the list.
            transition.IfNot(name);
        } else if (Read(condition, "greater", name, controller, where) &&
                   Read(condition, "than", than, controller, where)) {
            transition.Greater(name, than);
        } else if (Read(condition, "less", name, controller, where) &&
                   Read(condition, "than", than, controller, where)) {
            transition.Less(name, than);
        } else {
            controller.AddError(where + ": a condition needs \"if\", \"ifNot\", or \"greater\"/\"less\" with \"than\"");
            transition.Never();
        }
    }
}

void ReadTransitions(const json& data, AnimatorController& controller) {
    const json* list = Array(data, "transitions", controller, "controller");
    if (!list) return;
    for (size_t i = 0; i < list->size(); ++i) {
        const json& entry = (*list)[i];
        const std::string where = "transition " + std::to_string(i);
        std::string from, to;
        if (!entry.is_object() || !Read(entry, "to", to, controller, where)) {
            controller.AddError(where + ": needs a \"to\"");
            continue;
        }
        // "from" is optional: an entry without it becomes an any-state transition.
        const bool fromAny = !Read(entry, "from", from, controller, where);
        TransitionBuilder transition =
            fromAny ? controller.AddAnyStateTransition(to) : controller.AddTransition(from, to);
        ReadConditions(entry, transition, controller, where);
        // Shared by the two reads below. Each setter runs only after a successful Read, so an exit
        // time cannot leak into the duration, and an absent "exitTime" leaves the transition's
        // optional empty.
        float value = 0.0f;
        if (Read(entry, "exitTime", value, controller, where)) transition.ExitTime(value);
        if (Read(entry, "duration", value, controller, where)) transition.Duration(value);
        bool toSelf = false;
        if (Read(entry, "canTransitionToSelf", toSelf, controller, where)) transition.CanTransitionToSelf(toSelf);
    }
}
}  // namespace

// Always returns a controller, even for unusable data, so callers have to look at Errors() to
// learn whether the content was good.
std::shared_ptr<AnimatorController> AnimatorControllerFromJson(const nlohmann::json& data) {
    auto controller = std::make_shared<AnimatorController>();
    if (!data.is_object()) {
        controller->AddError("controller: not a JSON object");
        return controller;
    }
    ReadParameters(data, *controller);
    ReadStates(data, *controller);
    std::string defaultState;
    // Must follow ReadStates, as the name is looked up among the states. Without the member, the
    // first state added stays the default.
    if (Read(data, "defaultState", defaultState, *controller, "controller")) controller->SetDefaultState(defaultState);
    ReadTransitions(data, *controller);
    return controller;
}

// `error` covers only an unreadable file or invalid JSON and is left untouched otherwise. Mistakes
// in the content are in the returned controller's Errors().
std::shared_ptr<AnimatorController> LoadAnimatorController(const std::filesystem::path& path, std::string& error) {
    std::ifstream file(path);
    if (!file) {
        error = "Cannot read animator controller " + path.string();
        return nullptr;
    }
    // The last argument turns exceptions off, so a syntax error comes back as a discarded value,
    // tested below.
    const json data = json::parse(file, nullptr, false);
    if (data.is_discarded()) {
        error = "Animator controller " + path.string() + " is not valid JSON";
        return nullptr;
    }
    return AnimatorControllerFromJson(data);
}
