#pragma once
// The project's targets as the build declares them (cmake/ModuleGraph.cmake writes the file): each
// target's sources and the targets it links. Nothing else says which folder may include which.
#include <filesystem>
#include <istream>
#include <map>
#include <set>
#include <string>
#include <vector>

struct BuildTarget {
    std::string name;
    std::string type;  // CMake's: STATIC_LIBRARY, EXECUTABLE, INTERFACE_LIBRARY, ...
    std::vector<std::string> sources;  // relative to the repository root
    std::vector<std::string> links;  // what its own sources compile against
    std::vector<std::string> passes;  // what it hands on to whatever links it

    // An interface library compiles nothing: its headers count where they are included.
    bool Compiles() const { return type != "INTERFACE_LIBRARY"; }
};

// The folder a path relative to the root sits in ("" for the root): targets own folders.
std::string FolderOf(const std::string& path);

class ModuleGraph {
public:
    static ModuleGraph Parse(std::istream& text);
    static ModuleGraph Read(const std::filesystem::path& file);

    const std::map<std::string, BuildTarget>& Targets() const { return targets; }

    // The target and every target whose headers its sources may include: what it links, and what
    // those pass on, all the way down.
    std::set<std::string> Sees(const std::string& target) const;

    // The targets with a source directly in the folder (relative to the root; "" is the root).
    const std::set<std::string>& OwnersOf(const std::string& folder) const;

private:
    void AddPassedOn(const std::string& target, std::set<std::string>& seen) const;

    std::map<std::string, BuildTarget> targets;
    std::map<std::string, std::set<std::string>> owners;
};
