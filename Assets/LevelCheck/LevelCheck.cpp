#include "Assets/LevelCheck/LevelCheck.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <span>
#include <string>
#include <tuple>
#include <vector>

#include "Assets/LevelCheck/PassageSearch.h"
#include "Assets/Prefabs/LevelPartFile.h"

namespace {

using PartPointer = std::shared_ptr<const LevelPartDescription>;

constexpr int kCheckedGears[] = {1, 7, 13};
constexpr int kEveryLane[] = {0, 1, 2};
constexpr int kSpawnLane[] = {1};
// Past the second part's first row by this much, a pair is through its seam: what lies beyond is
// the second part's own check.
constexpr float kSeamClearance = 2.0f;
// Free track the runner enters a row's stretch with.
constexpr float kRowClearance = 1.0f;
// Track after a row in which any runner has landed from a jump, ended a roll and reached its
// lane, at every gear (a top-gear jump covers 12.5 units, a roll at most 8.5).
constexpr float kSettled = 22.0f;
// The runner enters this much before an oncoming enemy would set off toward it.
constexpr float kSetOffMargin = 2.0f;

// How far before its row each oncoming kind sets off, by kind.
using SetOffs = std::map<std::string_view, float>;

SetOffs MeasureSetOffs() {
    SetOffs setOffs;
    for (const ObstacleKind& kind : ObstacleKinds()) {
        if (kind.oncoming) setOffs[kind.kind] = OncomingSetOff(kind.templateName);
    }
    return setOffs;
}

struct PartFile {
    std::string label;  // the file's stem
    PartPointer part;
    bool opensRun = false;  // a start part: the runner enters it where it spawns
};

struct Loaded {
    std::vector<PartFile> starts;
    std::vector<PartFile> streamed;
    int unreadable = 0;
};

// What can stop the runner, and its markers and pieces: rings, loot and scenery never do, and the
// way through must not lean on a pickup.
LevelPartDescription Hazards(LevelPartDescription part) {
    part.rings.clear();
    part.loot.clear();
    part.scenery.clear();
    return part;
}

Loaded LoadFolder(const std::filesystem::path& folder, std::ostream& problems) {
    Loaded loaded;
    auto load = [&](const std::filesystem::path& directory, bool opensRun, std::vector<PartFile>& into) {
        for (const auto& file : LevelFiles(directory)) {
            std::string error;
            auto part = LoadLevelPartFile(file, error);
            if (!part) {
                problems << "level part " << file.string() << " cannot be read: " << error << "\n";
                ++loaded.unreadable;
                continue;
            }
            into.push_back({file.stem().string(), std::make_shared<const LevelPartDescription>(Hazards(std::move(*part))), opensRun});
        }
    };
    load(folder, false, loaded.streamed);
    load(folder / "start", true, loaded.starts);
    return loaded;
}

float Reach(const LevelPartDescription::Row& row) {
    float reach = 0.0f;
    for (const auto& obstacle : row.obstacles) {
        if (const ObstacleKind* kind = FindObstacleKind(obstacle.kind)) reach = std::max(reach, kind->halfDepth);
    }
    return reach;
}

// How far before the row the runner must be for its oncoming enemies to set off as in a run; 0
// for a row without one.
float SetOffLead(const LevelPartDescription::Row& row, const SetOffs& setOffs) {
    float lead = 0.0f;
    for (const auto& obstacle : row.obstacles) {
        if (const auto found = setOffs.find(obstacle.kind); found != setOffs.end())
            lead = std::max(lead, found->second + kSetOffMargin);
    }
    return lead;
}

// The latest point at or before `wanted` where a runner may enter the part and meet everything
// after it as a run would: clear of every row, and far enough before an oncoming enemy's row that
// the enemy sets off when it would have.
float EntryPoint(const LevelPartDescription& part, float wanted, const SetOffs& setOffs) {
    float entry = wanted;
    for (bool moved = true; moved;) {
        moved = false;
        for (const auto& row : part.rows) {
            if (row.z + Reach(row) < entry) continue;  // passed before the entry
            const float needed = std::min(row.z - Reach(row) - kRowClearance, row.z - SetOffLead(row, setOffs));
            if (needed < entry) {
                entry = needed;
                moved = true;
            }
        }
    }
    return entry;
}

// The free track after the part's last row.
float FreeTail(const LevelPartDescription& part) {
    float lastBack = 0.0f;
    for (const auto& row : part.rows) lastBack = std::max(lastBack, row.z + Reach(row));
    return PartLength(part) - lastBack;
}

// Where a pair's check begins in its first part: in the middle of the free track before its last
// row (its start when it has fewer than two rows), or earlier when an oncoming enemy of either
// part must set off as it would in a run.
float SeamEntry(const LevelPartDescription& first, const LevelPartDescription& second, const SetOffs& setOffs) {
    std::vector<const LevelPartDescription::Row*> rows;
    for (const auto& row : first.rows) rows.push_back(&row);
    std::sort(rows.begin(), rows.end(), [](const auto* a, const auto* b) { return a->z < b->z; });
    float wanted = 0.0f;
    if (rows.size() >= 2) {
        const auto* last = rows[rows.size() - 1];
        const auto* before = rows[rows.size() - 2];
        wanted = (before->z + Reach(*before) + last->z - Reach(*last)) / 2.0f;
    }
    LevelPartDescription joined = first;
    for (LevelPartDescription::Row row : second.rows) {
        row.z += PartLength(first);
        joined.rows.push_back(std::move(row));
    }
    return EntryPoint(joined, wanted, setOffs);
}

// Where the runner is past the part's first row of obstacles, from the part's own origin.
float PastFirstRow(const LevelPartDescription& part) {
    if (part.rows.empty()) return kSeamClearance;
    const auto first = std::min_element(part.rows.begin(), part.rows.end(),
                                        [](const auto& a, const auto& b) { return a.z < b.z; });
    return first->z + Reach(*first) + kSeamClearance;
}

// The part with only the rows that reach between `from` and `to`.
PartPointer Between(const LevelPartDescription& part, float from, float to) {
    LevelPartDescription kept = part;
    std::erase_if(kept.rows, [&](const auto& row) { return row.z + Reach(row) < from || row.z - Reach(row) > to; });
    return std::make_shared<const LevelPartDescription>(std::move(kept));
}

const char* LaneName(int lane) {
    static const char* names[] = {"left", "middle", "right"};
    return names[lane];
}

std::string MovesText(const Passage& passage) {
    if (!passage.passed) return passage.boundReached ? "(search bound reached)" : "(none)";
    if (passage.moves.empty()) return "(straight on)";
    std::string text;
    for (size_t i = 0; i < passage.moves.size(); ++i) {
        const DecisionState& from = passage.movedFrom[i];
        const char* name = "";
        switch (passage.moves[i].move) {
            case PassageMove::Left: name = "left"; break;
            case PassageMove::Right: name = "right"; break;
            case PassageMove::Jump: name = "jump"; break;
            case PassageMove::Down: name = from.grounded ? "roll" : "dive"; break;
        }
        if (!text.empty()) text += ' ';
        text += name + std::string("@") + std::to_string(std::lround(from.z));
    }
    return text;
}

class Checker {
public:
    Checker(std::ostream& out, std::ostream& problems) : out(out), problems(problems) {}

    void CheckAlone(const PartFile& file) {
        for (const int gear : kCheckedGears) {
            for (const int lane : LanesOf(file)) {
                const Course course{
                    {file.part}, EntryPoint(*file.part, 0.0f, setOffs), PartLength(*file.part), lane, gear};
                const Passage passage = SearchPassage(course, bounds);
                Report(file.label, gear, lane, passage);
                if (!passage.passed) failedAlone.insert({file.label, gear, lane});
            }
        }
    }

    void CheckJoined(const PartFile& first, const PartFile& second) {
        const std::string label = first.label + " > " + second.label;
        for (const int gear : kCheckedGears) {
            if (!PassedAlone(first, gear) || !PassedAlone(second, gear)) continue;  // already named alone
            // After the last row, once it has had the track for a jump and a roll, any runner runs
            // clean in the lane it chooses: it meets the second part as that part's own check did.
            if (FreeTail(*first.part) >= kSettled) {
                ReportSettled(label, gear, second.label);
                continue;
            }
            const float start = SeamEntry(*first.part, *second.part, setOffs);
            const float seam = PartLength(*first.part);
            const float goal = PastFirstRow(*second.part);
            const Course course{{Between(*first.part, start, seam), Between(*second.part, 0.0f, goal)},
                                start, seam + goal, 1, gear};
            // Entered where the first part opens a run, or in any lane on its free track.
            for (const int lane : start > 0.0f ? std::span<const int>(kEveryLane) : LanesOf(first)) {
                Course entered = course;
                entered.lane = lane;
                Report(label, gear, lane, SearchPassage(entered, bounds));
            }
        }
    }

    void Summarise(double seconds) {
        char line[160];
        std::snprintf(line, sizeof line, "%d checked, %d impassable; %ld runs, %ld frames in %.1f s\n", checked,
                      impassable, rollouts, frames, seconds);
        out << line;
    }

    int impassable = 0;

private:
    static std::span<const int> LanesOf(const PartFile& file) {
        if (file.opensRun) return kSpawnLane;
        return kEveryLane;
    }

    // A part not checked alone here is taken as passable: its own check names it.
    bool PassedAlone(const PartFile& file, int gear) const {
        for (const int lane : LanesOf(file)) {
            if (failedAlone.contains({file.label, gear, lane})) return false;
        }
        return true;
    }

    void ReportSettled(const std::string& label, int gear, const std::string& second) {
        ++checked;
        char line[200];
        std::snprintf(line, sizeof line, "%-28s %4d  %-6s  %-8s %20s  ", label.c_str(), gear, "any", "yes", "-");
        out << line << "(clear of the seam: as " << second << " alone)\n" << std::flush;
    }

    void Report(const std::string& label, int gear, int lane, const Passage& passage) {
        ++checked;
        rollouts += passage.rollouts;
        frames += passage.frames;
        char line[200];
        std::snprintf(line, sizeof line, "%-28s %4d  %-6s  %-8s %6ld runs %8ld frames  ", label.c_str(), gear,
                      LaneName(lane), passage.passed ? "yes" : "NO", passage.rollouts, passage.frames);
        out << line << MovesText(passage) << "\n" << std::flush;
        if (passage.passed) return;
        ++impassable;
        problems << "impassable: " << label << " at gear " << gear << " from the " << LaneName(lane) << " lane"
                 << (passage.boundReached ? " (no way found within the search's bounds)" : "") << "\n";
    }

    std::ostream& out;
    std::ostream& problems;
    const SearchBounds bounds{};
    const SetOffs setOffs = MeasureSetOffs();
    std::set<std::tuple<std::string, int, int>> failedAlone;
    int checked = 0;
    long rollouts = 0;
    long frames = 0;
};

}  // namespace

int CheckLevels(const std::filesystem::path& folder, std::ostream& out, std::ostream& problems,
                const std::string& onlyFrom) {
    const auto began = std::chrono::steady_clock::now();
    const Loaded loaded = LoadFolder(folder, problems);
    if (loaded.streamed.empty() && loaded.starts.empty()) {
        problems << (loaded.unreadable > 0 ? "" : "no level part in " + folder.string() + "\n");
        return loaded.unreadable > 0 ? 1 : 2;
    }
    char header[160];
    std::snprintf(header, sizeof header, "%-28s %4s  %-6s  %-8s %20s  %s\n", "part", "gear", "lane", "passable",
                  "search size", "one way through (move@z)");
    out << header;

    Checker checker(out, problems);
    auto chosen = [&](const PartFile& file) { return onlyFrom.empty() || file.label == onlyFrom; };
    for (const auto* files : {&loaded.starts, &loaded.streamed}) {
        for (const PartFile& file : *files) {
            if (chosen(file)) checker.CheckAlone(file);
        }
    }
    // The streamer never draws the same part twice in a row, unless it has only the one.
    const bool repeats = loaded.streamed.size() == 1;
    for (const auto* heads : {&loaded.starts, &loaded.streamed}) {
        for (const PartFile& first : *heads) {
            for (const PartFile& second : loaded.streamed) {
                if (chosen(first) && (first.part != second.part || repeats)) checker.CheckJoined(first, second);
            }
        }
    }
    checker.Summarise(std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count());
    return checker.impassable > 0 || loaded.unreadable > 0 ? 1 : 0;
}
