#pragma once
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

// Output groups whose levels are exposed as named float parameters in decibels. Content sets the
// groups up (the sound definition file); sources name the group they play through.
class AudioMixer {
public:
    static constexpr int kMaxGroups = 16;
    static constexpr float kMinDecibels = -80.0f;  // silence
    static constexpr float kMaxDecibels = 20.0f;

    // Adds a group at `decibels` (until something sets it) whose level is exposed under
    // volumeParameter. An existing group of that name keeps its level and takes the new parameter
    // name. Returns the group's index, or nothing when the mixer is full.
    std::optional<int> AddGroup(std::string name, std::string volumeParameter, float decibels = 0.0f);
    std::optional<int> FindGroup(std::string_view name) const;
    int GroupCount() const { return static_cast<int>(groups.size()); }

    // False for an unknown parameter or a NaN level. Levels are kept within [-80, 20] dB.
    bool SetFloat(std::string_view parameter, float decibels);
    std::optional<float> GetFloat(std::string_view parameter) const;

    // Silences a group whatever its level says (also one added later), so the others can be
    // measured alone.
    void SetMuted(std::string_view group, bool muted);

    // Linear gain of a group: 10^(dB/20), or 0 while it is muted.
    float GroupGain(int group) const;
    static float DecibelsToGain(float decibels);

    // Changes whenever a level or the group list changes, so the server knows when to resend.
    uint64_t Version() const { return version; }

private:
    struct Group {
        std::string name;
        std::string volumeParameter;
        float decibels = 0.0f;
    };
    Group* FindParameter(std::string_view parameter);
    const Group* FindParameter(std::string_view parameter) const;

    std::vector<Group> groups;
    std::set<std::string, std::less<>> muted;
    uint64_t version = 0;
};
