#pragma once
// The whole game in a test world: scenes by build index, the launch objects, clicks by button
// name, and what the trace saw (scenes, sounds, unlocks, ads, uploads).

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "Assets/AchievementSystem/Scripts/AchievementManager.h"
#include "Assets/Scripts/ADManager.h"
#include "Assets/Scripts/GameManager.h"
#include "Assets/Scripts/Player.h"
#include "Assets/Scripts/UIManager.h"

#include "Platform/Audio/SoundBank.h"
#include "Platform/UI/EventSystem.h"
#include "Platform/UI/Text.h"
#include "tests/Support/GameTestWorld.h"

class FlowTestWorld : public GameTestWorld {
public:
    FlowTestWorld() {
        // A second of silence for each piece of music: synthesising the real pieces takes longer
        // than the tests that only ask which piece plays.
        SoundBank& bank = world.Server<SoundBank>();
        for (const char* piece : {"MenuMusic", "RunMusic", "GameOverMusic"}) {
            bank.AddClip(std::make_shared<AudioClip>(piece, SoundBank::kSampleRate, 2,
                                                     std::vector<float>(2 * SoundBank::kSampleRate, 0.0f)));
        }
        world.trace.SetSink([this](const nlohmann::json& record) { records.push_back(record); });
    }

    // --- What happened -------------------------------------------------------------------------
    std::vector<nlohmann::json> records;

    std::vector<std::string> Recorded(std::string_view event, std::string_view field) const {
        std::vector<std::string> values;
        for (const auto& record : records) {
            if (record.value("event", "") != event || !record.contains(field)) continue;
            const auto& value = record.at(std::string(field));
            values.push_back(value.is_string() ? value.get<std::string>() : value.dump());
        }
        return values;
    }
    int CountSound(std::string_view clip) const {
        int count = 0;
        for (const std::string& played : Recorded("sound", "clip")) count += played == clip ? 1 : 0;
        return count;
    }
    std::vector<std::string> ScenesLoaded() const { return Recorded("scene", "index"); }
    std::vector<std::string> Unlocks() const { return Recorded("achievement", "id"); }
    void ClearRecords() { records.clear(); }
    // Leaderboard add requests, by their (masked) address, once each has completed.
    std::vector<std::string> Uploads() const {
        std::vector<std::string> urls;
        for (const auto& record : records) {
            if (record.value("event", "") == "request" && record.value("kind", "") == "leaderboard add") {
                urls.push_back(record.value("url", ""));
            }
        }
        return urls;
    }
    int Interstitials() const {
        int count = 0;
        for (const std::string& kind : Recorded("ad", "kind")) count += kind == "interstitial" ? 1 : 0;
        return count;
    }

    // --- The run -------------------------------------------------------------------------------
    GameManager* game() const { return world.FindObjectOfType<GameManager>(); }
    UIManager* ui() const { return world.FindObjectOfType<UIManager>(); }
    Player* runner() const { return Player::Instance.Target(); }
    AchievementManager* registry() const { return AchievementManager::achievementManagerInstance.Target(); }
    ADManager* ads() const { return ADManager::Instance.Target(); }

    // Launches into a run scene and lets it start; the runner is alive afterwards.
    void StartRun(int scene = 2) {
        Launch(scene);
        Step(2);
    }
    // The runner's fatal hit, as an obstacle would deal it.
    void KillRunner() {
        Player* player = runner();
        ASSERT_NE(player, nullptr);
        player->PlayDeathEffects();
        Step();
    }
    bool Click(std::string_view button) { return world.Server<EventSystem>().ClickButtonNamed(button); }

    bool Shown(std::string_view name) const {
        const GameObject* object = FindAny(name);
        return object && object->activeInHierarchy();
    }
    std::string TextOf(std::string_view name) const {
        const GameObject* object = FindAny(name);
        const Text* text = object ? object->GetComponent<Text>() : nullptr;
        return text ? text->text : "<no text " + std::string(name) + ">";
    }
    int Stored(const IntKey& key) { return saved().Get(key); }
};
