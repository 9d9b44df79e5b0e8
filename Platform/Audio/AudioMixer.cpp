/*
 * Keeps named groups with levels in decibels and turns them into linear gains. Levels are set and
 * read by parameter name, gains by index; groups are only added at the end, so an index stays
 * valid. Changes raise the version, which AudioServer compares to decide whether to send the gains
 * again.
 */
#include "Platform/Audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

std::optional<int> AudioMixer::AddGroup(std::string name, std::string volumeParameter, float decibels) {
    ++version;
    if (const std::optional<int> existing = FindGroup(name)) {
        groups[static_cast<size_t>(*existing)].volumeParameter = std::move(volumeParameter);
        return existing;
    }
    if (groups.size() >= kMaxGroups) return std::nullopt;
    // clamp would let a NaN through, so it becomes 0 dB first.
    const float level = std::isnan(decibels) ? 0.0f : std::clamp(decibels, kMinDecibels, kMaxDecibels);
    groups.push_back({std::move(name), std::move(volumeParameter), level});
    return static_cast<int>(groups.size()) - 1;
}

std::optional<int> AudioMixer::FindGroup(std::string_view name) const {
    for (size_t i = 0; i < groups.size(); ++i) {
        if (groups[i].name == name) return static_cast<int>(i);
    }
    return std::nullopt;
}

bool AudioMixer::SetFloat(std::string_view parameter, float decibels) {
    Group* group = FindParameter(parameter);
    if (!group || std::isnan(decibels)) return false;
    group->decibels = std::clamp(decibels, kMinDecibels, kMaxDecibels);
    ++version;
    return true;
}

std::optional<float> AudioMixer::GetFloat(std::string_view parameter) const {
    const Group* group = FindParameter(parameter);
    if (!group) return std::nullopt;
    return group->decibels;
}

void AudioMixer::SetMuted(std::string_view group, bool mute) {
    if (mute)
        muted.emplace(group);
    else if (const auto found = muted.find(group); found != muted.end())
        muted.erase(found);
    ++version;
}

float AudioMixer::GroupGain(int group) const {
    // An index outside the list gives unchanged loudness, not silence.
    if (group < 0 || group >= GroupCount()) return 1.0f;
    const Group& found = groups[static_cast<size_t>(group)];
    return muted.contains(found.name) ? 0.0f : DecibelsToGain(found.decibels);
}

// 0 dB gives 1, -20 dB gives 0.1 and 20 dB gives 10.
float AudioMixer::DecibelsToGain(float decibels) { return std::pow(10.0f, decibels / 20.0f); }

AudioMixer::Group* AudioMixer::FindParameter(std::string_view parameter) {
    for (Group& group : groups) {
        // A group without a parameter name cannot be reached, not even by asking for an empty one.
        if (!group.volumeParameter.empty() && group.volumeParameter == parameter) return &group;
    }
    return nullptr;
}

const AudioMixer::Group* AudioMixer::FindParameter(std::string_view parameter) const {
    // Casting const away is sound here because the other overload changes nothing.
    return const_cast<AudioMixer*>(this)->FindParameter(parameter);
}
