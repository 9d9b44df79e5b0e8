#include "tests/Layers/LayerRules.h"

#include <deque>
#include <map>
#include <set>
#include <utility>

namespace {

// Each fault once, by the including file and line, whichever target reached it first.
using Faults = std::map<std::pair<std::string, int>, std::string>;

std::string Joined(const std::set<std::string>& names, const std::string& separator) {
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : separator) + name;
    return text;
}

bool AnyOf(const std::set<std::string>& owners, const std::set<std::string>& seen) {
    for (const std::string& owner : owners) {
        if (seen.count(owner)) return true;
    }
    return false;
}

// Walks the includes of one target's files, reporting each that leaves what the target sees.
class TargetWalk {
public:
    TargetWalk(const ModuleGraph& graph, SourceTree& tree, const std::string& target)
        : graph(graph), tree(tree), target(target), seen(graph.Sees(target)) {}

    void From(const std::string& file) {
        if (visited.insert(file).second) queue.push_back(file);
    }

    // Follows the includes from every file given, once each; returns the files reached.
    const std::set<std::string>& Walk(LayerCheck& check, Faults& faults) {
        while (!queue.empty()) {
            const std::string file = queue.front();
            queue.pop_front();
            for (const Include& include : tree.IncludesOf(file)) {
                ++check.arrowsChecked;
                const std::set<std::string>& owners = graph.OwnersOf(FolderOf(include.header));
                if (AnyOf(owners, seen)) {
                    From(include.header);
                } else {
                    Report(file, include, owners, faults);
                }
            }
        }
        return visited;
    }

private:
    // Once per include: said for the target of the including file's own folder when that one
    // reaches it, so the fault names the library the file belongs to.
    void Report(const std::string& file, const Include& include, const std::set<std::string>& owners,
                Faults& faults) const {
        const auto key = std::make_pair(file, include.line);
        if (!faults.count(key) || graph.OwnersOf(FolderOf(file)).count(target))
            faults[key] = Fault(file, include, owners);
    }

    std::string Fault(const std::string& file, const Include& include, const std::set<std::string>& owners) const {
        const std::string where = file + ":" + std::to_string(include.line) + " includes " + include.header;
        if (owners.empty()) return where + ", in a folder where no target has a source";
        return where + ", of " + Joined(owners, " or ") + ", which " + target + " does not link";
    }

    const ModuleGraph& graph;
    SourceTree& tree;
    const std::string target;
    const std::set<std::string> seen;
    std::set<std::string> visited;
    std::deque<std::string> queue;
};

}  // namespace

LayerCheck CheckIncludes(const ModuleGraph& graph, SourceTree& tree) {
    LayerCheck check;
    Faults faults;
    std::set<std::string> compiled;
    for (const auto& [name, target] : graph.Targets()) {
        if (!target.Compiles()) continue;
        TargetWalk walk(graph, tree, name);
        for (const std::string& source : target.sources) walk.From(source);
        const std::set<std::string>& reached = walk.Walk(check, faults);
        compiled.insert(reached.begin(), reached.end());
    }
    // A header that nothing includes yet still answers to the targets compiling in its folder (an
    // interface library's headers answer only to whoever includes them).
    for (const auto& [name, target] : graph.Targets()) {
        if (!target.Compiles()) continue;
        std::set<std::string> folders;
        for (const std::string& source : target.sources) folders.insert(FolderOf(source));
        TargetWalk walk(graph, tree, name);
        for (const std::string& folder : folders) {
            for (const std::string& file : tree.FilesIn(folder)) {
                if (!compiled.count(file)) walk.From(file);
            }
        }
        walk.Walk(check, faults);
    }
    for (auto& [where, fault] : faults) check.faults.push_back(std::move(fault));
    return check;
}
