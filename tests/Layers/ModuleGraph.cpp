/*
 * Turns a line-based list of build targets into two lookups: the targets with a source in a
 * folder, and the targets whose files a given one may include. Parse fills both in one pass, and
 * Sees and OwnersOf only read them. CheckIncludes allows an include when the two answers share a
 * target.
 */
#include "tests/Layers/ModuleGraph.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

// Low/Low.cpp gives Low. The generic form keeps forward slashes on every platform, so folder keys
// match.
std::string FolderOf(const std::string& path) { return std::filesystem::path(path).parent_path().generic_string(); }

ModuleGraph ModuleGraph::Parse(std::istream& text) {
    ModuleGraph graph;
    BuildTarget* current = nullptr;
    std::string line;
    for (int number = 1; std::getline(text, line); ++number) {
        if (line.empty()) continue;
        std::istringstream words(line);
        std::string kind, value;
        words >> kind >> value;
        if (kind == "target") {
            BuildTarget& target = graph.targets[value];
            target.name = value;
            words >> target.type;
            current = &target;
            continue;
        }
        // Catches a line before the first target, and a keyword with no value.
        if (!current || value.empty())
            throw std::runtime_error("module graph line " + std::to_string(number) + ": " + line);
        if (kind == "source") {
            current->sources.push_back(value);
            graph.owners[FolderOf(value)].insert(current->name);
        } else if (kind == "links") {
            current->links.push_back(value);
        } else if (kind == "passes") {
            current->passes.push_back(value);
        } else {
            throw std::runtime_error("module graph line " + std::to_string(number) + ": " + line);
        }
    }
    return graph;
}

ModuleGraph ModuleGraph::Read(const std::filesystem::path& file) {
    std::ifstream in(file);
    // An unread file would otherwise parse as an empty graph, with no target to check.
    if (!in) throw std::runtime_error("cannot read the module graph " + file.string());
    return Parse(in);
}

std::set<std::string> ModuleGraph::Sees(const std::string& target) const {
    std::set<std::string> seen{target};
    const auto found = targets.find(target);
    if (found == targets.end()) return seen;
    for (const std::string& link : found->second.links) {
        // Only what a link passes on is followed, not its own links. Inserting before descending
        // ends the recursion when targets pass each other on.
        if (seen.insert(link).second) AddPassedOn(link, seen);
    }
    AddPassedOn(target, seen);
    return seen;
}

void ModuleGraph::AddPassedOn(const std::string& target, std::set<std::string>& seen) const {
    const auto found = targets.find(target);
    if (found == targets.end()) return;
    for (const std::string& passed : found->second.passes) {
        if (seen.insert(passed).second) AddPassedOn(passed, seen);
    }
}

const std::set<std::string>& ModuleGraph::OwnersOf(const std::string& folder) const {
    // Static, so the returned reference stays valid for an unknown folder.
    static const std::set<std::string> none;
    const auto found = owners.find(folder);
    return found == owners.end() ? none : found->second;
}
