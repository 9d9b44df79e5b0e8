#pragma once
// Settings as a launch loads them: a settings file in a fresh directory and a made-up environment,
// with the problems the load reports.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Settings/Settings.h"
#include "tests/Support/TemporaryDirectory.h"
#include "tests/Support/TestFile.h"

class SettingsFixture : public ::testing::Test {
protected:
    void WriteFile(const std::string& text) const { WriteTestFile(file, text); }

    // Reads the variables of `environment` as they stand when the load asks.
    Settings::Environment Environment() const {
        return [this](const char* name) -> std::optional<std::string> {
            const auto found = environment.find(name);
            if (found == environment.end()) return std::nullopt;
            return found->second;
        };
    }

    Settings Load() {
        problems.clear();
        return Settings::Load(file, Environment(), problems);
    }
    Settings Load(const std::string& fileText) {
        WriteFile(fileText);
        return Load();
    }

    TemporaryDirectory directory{"lanedash-settings"};
    const std::filesystem::path file = directory / "settings.json";
    std::map<std::string, std::string> environment;
    std::vector<std::string> problems;
};
