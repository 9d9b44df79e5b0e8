#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

class GameObject;
class World;

// Scene builders by build index. A builder creates the scene's objects in the world.
class SceneRegistry {
public:
    using Builder = std::function<void(World&)>;

    void Register(int buildIndex, std::string name, Builder builder) {
        scenes[buildIndex] = {std::move(name), std::move(builder)};
    }
    // Objects every launch creates first, before any scene: they survive scene loads.
    void SetLaunchBuilder(Builder builder) { launch = std::move(builder); }

    bool Has(int buildIndex) const { return scenes.contains(buildIndex); }
    const std::string& Name(int buildIndex) const { return scenes.at(buildIndex).name; }
    const Builder& Get(int buildIndex) const { return scenes.at(buildIndex).builder; }
    const Builder& Launch() const { return launch; }

private:
    struct Entry {
        std::string name;
        Builder builder;
    };
    std::map<int, Entry> scenes;
    Builder launch;
};

// Named object templates. A builder makes a fresh tree, wires its internal references and returns
// the root; Instantiate places it.
class TemplateRegistry {
public:
    using Builder = std::function<GameObject&(World&)>;

    void Register(std::string name, Builder builder) { templates[std::move(name)] = std::move(builder); }
    bool Has(std::string_view name) const { return templates.find(name) != templates.end(); }
    const Builder* Find(std::string_view name) const {
        const auto it = templates.find(name);
        return it == templates.end() ? nullptr : &it->second;
    }
    // Every registered name, in order.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& [name, builder] : templates) names.push_back(name);
        return names;
    }

private:
    std::map<std::string, Builder, std::less<>> templates;
};
