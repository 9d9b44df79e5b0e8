/*
 * Turns a level part's JSON text into a LevelPartDescription, or into one message naming the first
 * problem. ParseLevelPart reads the top-level fields and then hands the root to one function per
 * list, and all of them go through a shared Reader that holds the error. Reading carries on with
 * substitute values after a problem, and the final check discards the partial result. The same
 * code keeps the table of obstacle kinds that rows are checked against, and finds and names the
 * level files on disk.
 */
#include "Assets/Prefabs/LevelPartFile.h"

#include "Assets/ContentDirectory.h"
#include "Assets/Prefabs/HazardPrefabs.h"
#include "Assets/Prefabs/LevelPartPrefabs.h"
#include "Assets/Prefabs/TutorialPrefabs.h"
#include "Platform/Core/TextFile.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>

using Json = nlohmann::json;

// The list is built on the first call and lives until the program ends, so references and pointers
// into it stay valid. Trailing fields left out of an entry keep the struct's defaults: one lane,
// not oncoming, not harmless.
const std::vector<ObstacleKind>& ObstacleKinds() {
    // Low barriers are jumped, high ones (on the overhead layer) rolled under; blocks, containers
    // and oncoming enemies are only left by changing lane. Depths follow the hazard templates.
    static const std::vector<ObstacleKind> kinds{
        {kLowBarrier, kLowBarrier, true, false, 0.2f},
        {kHighBarrier, kHighBarrier, false, true, 0.2f},
        {kLaneBlock, kLaneBlock, false, false, 3.0f},
        {kBigObstacle, kBigObstacle, false, false, 4.0f, 2},
        {kOncomingCar, kOncomingCar, false, false, 2.0f, 1, true},
        {kFigureGroup, kFigureGroup, false, false, 1.25f, 1, true},
        {kEmojiRoller, kEmojiRoller, false, false, 1.0f, 1, true},
        {kTutorialLowBarrier, kTutorialLowBarrier, true, false, 0.2f, 1, false, true},
        {kTutorialHighBarrier, kTutorialHighBarrier, false, true, 0.2f, 1, false, true},
        {kTutorialLaneBlock, kTutorialLaneBlock, false, false, 3.0f, 1, false, true},
    };
    return kinds;
}

// Matches the name exactly, including case, and returns null for an unknown kind. The pointer
// refers to the static list, so callers do not own it.
const ObstacleKind* FindObstacleKind(std::string_view kind) {
    const auto& kinds = ObstacleKinds();
    const auto it = std::find_if(kinds.begin(), kinds.end(), [&](const ObstacleKind& k) { return k.kind == kind; });
    return it == kinds.end() ? nullptr : &*it;
}

// Exact comparison works here because -3, 0 and 3 have exact float values. There is no tolerance:
// 2.9 is not a lane.
bool IsLane(float x) { return x == kLaneLeft || x == kLaneMiddle || x == kLaneRight; }

namespace {

// Bounds that keep a part something the streamer can build in one frame and the runner can run on:
// a part of at most a kilometre, everything in it within a kilometre of its origin, and no list
// longer than a part could hold.
constexpr float kLongestPart = 1000.0f;
constexpr float kFarthest = 1000.0f;
constexpr float kLargestScale = 100.0f;
// Applies to each list separately, so every row's obstacles have their own allowance.
constexpr std::size_t kMostEntries = 500;
constexpr int kMostRingsInAGroup = 50;

struct Range {
    float low;
    float high;
};
constexpr Range kAnywhere{-kFarthest, kFarthest};

// The value as the file spells it, for a problem line.
std::string Shown(const Json& value) { return value.dump(-1, ' ', true, Json::error_handler_t::replace); }

// Goes through the JSON writer, so quotes, line breaks and non-ASCII letters in a name come out
// escaped.
std::string Quoted(std::string_view name) { return Shown(Json(std::string(name))); }

std::string RangeText(const Range& range) { return Shown(Json(range.low)) + " to " + Shown(Json(range.high)); }

// Reads the parts of one file, naming the first problem found.
class Reader {
public:
    // The Reader writes into the caller's string and treats any text in it as a failure, so the
    // string must be empty beforehand and must outlive the Reader.
    explicit Reader(std::string& errorText) : error(errorText) {}

    bool Failed() const { return !error.empty(); }
    // Only the first problem is kept. Later calls do nothing, which lets callers read several
    // fields in a row without a check after each.
    void Fail(const std::string& where, const std::string& what) {
        if (error.empty()) error = where + ": " + what;
    }

    // Without a fallback the key is required. A fallback covers an absent key only: a value that
    // is present but wrong is still a failure, and the returned number just lets reading go on.
    float Number(const Json& object, const char* key, const std::string& where, Range range,
                 std::optional<float> fallback = {}) {
        const auto it = object.find(key);
        if (it == object.end()) {
            if (!fallback) Fail(where, std::string("\"") + key + "\" is missing");
            return fallback.value_or(0.0f);
        }
        // The type test comes first because get would throw on a string. The range is compared as
        // double, so 1e300 is refused before it could be narrowed to float.
        if (!it->is_number() || !(it->get<double>() >= range.low && it->get<double>() <= range.high)) {
            Fail(where, std::string("\"") + key + "\" must be a number from " + RangeText(range) + " (got " +
                            Shown(*it) + ")");
            return fallback.value_or(0.0f);
        }
        return it->get<float>();
    }
    int WholeNumber(const Json& object, const char* key, const std::string& where, int low, int high, int fallback) {
        const auto it = object.find(key);
        if (it == object.end()) return fallback;
        // A number written as 6.0 is refused, since the JSON library stores it as floating point.
        // Comparing as long long refuses 5000000000 before the conversion to int.
        if (!it->is_number_integer() || it->get<long long>() < low || it->get<long long>() > high) {
            Fail(where, std::string("\"") + key + "\" must be a whole number from " + std::to_string(low) + " to " +
                            std::to_string(high) + " (got " + Shown(*it) + ")");
            return fallback;
        }
        return it->get<int>();
    }
    bool Flag(const Json& object, const char* key, const std::string& where, bool fallback) {
        const auto it = object.find(key);
        if (it == object.end()) return fallback;
        if (!it->is_boolean()) {
            Fail(where, std::string("\"") + key + "\" must be true or false (got " + Shown(*it) + ")");
            return fallback;
        }
        return it->get<bool>();
    }
    // An absent key yields the fallback, but a value of the wrong type yields an empty string even
    // when there is a fallback.
    std::string Text(const Json& object, const char* key, const std::string& where,
                     std::optional<std::string> fallback = {}) {
        const auto it = object.find(key);
        if (it == object.end()) {
            if (!fallback) Fail(where, std::string("\"") + key + "\" is missing");
            return fallback.value_or("");
        }
        if (!it->is_string()) {
            Fail(where, std::string("\"") + key + "\" must be a string (got " + Shown(*it) + ")");
            return {};
        }
        return it->get<std::string>();
    }
    // Takes the value itself rather than a key, so the caller looks it up and decides what absence
    // means. An empty result means the problem is already recorded.
    std::optional<Vector3> Vector(const Json& value, const std::string& where, Range range) {
        const bool inRange =
            value.is_array() && value.size() == 3 && std::all_of(value.begin(), value.end(), [&](const Json& v) {
                return v.is_number() && v.get<double>() >= range.low && v.get<double>() <= range.high;
            });
        if (!inRange) {
            Fail(where, "must be three numbers from " + RangeText(range) + " (got " + Shown(value) + ")");
            return std::nullopt;
        }
        return Vector3(value[0].get<float>(), value[1].get<float>(), value[2].get<float>());
    }
    float Lane(const Json& object, const std::string& where) {
        const float lane = Number(object, "lane", where, kAnywhere);
        // Failed() must be tested first: it is true when "lane" is missing, and indexing a const
        // JSON object with a missing key is undefined behaviour.
        if (!Failed() && !IsLane(lane)) Fail(where, "\"lane\" must be -3, 0 or 3 (got " + Shown(object["lane"]) + ")");
        return lane;
    }
    // An array under `key`, empty when absent.
    const Json& List(const Json& object, const char* key) {
        // The function returns a reference, so the empty list has to outlive the call. Callers can
        // loop over the result without a null check.
        static const Json empty = Json::array();
        const auto it = object.find(key);
        if (it == object.end()) return empty;
        if (!it->is_array()) {
            Fail(key, "must be a list");
            return empty;
        }
        if (it->size() > kMostEntries) {
            Fail(key, "must hold at most " + std::to_string(kMostEntries) + " entries (got " +
                          std::to_string(it->size()) + ")");
            return empty;
        }
        // Checked for the whole list up front, so the readers can treat each entry as an object.
        for (const Json& entry : *it) {
            if (!entry.is_object()) {
                Fail(key, "every entry must be an object");
                return empty;
            }
        }
        return *it;
    }

private:
    std::string& error;
};

// Names an entry for a message: At("rows", 2) gives rows[2], counting from 0.
std::string At(const char* list, size_t index) { return std::string(list) + "[" + std::to_string(index) + "]"; }

// Each obstacle is checked for a lane and a known kind, and both loops stop at the first problem.
// Problems inside a row are located by a path such as rows[2].obstacles[0].
void ReadRows(Reader& in, const Json& root, LevelPartDescription& part) {
    const Json& rows = in.List(root, "rows");
    for (size_t i = 0; i < rows.size() && !in.Failed(); ++i) {
        const std::string where = At("rows", i);
        LevelPartDescription::Row row;
        row.z = in.Number(rows[i], "z", where, kAnywhere);
        const Json& obstacles = in.List(rows[i], "obstacles");
        // A malformed obstacle list also comes back empty, but its own message is already recorded
        // and wins. This one therefore appears for a list that is absent or has no entries.
        if (obstacles.empty()) in.Fail(where, "a row needs at least one obstacle");
        for (size_t j = 0; j < obstacles.size() && !in.Failed(); ++j) {
            const std::string at = where + ".obstacles[" + std::to_string(j) + "]";
            LevelPartDescription::Obstacle obstacle;
            obstacle.kind = in.Text(obstacles[j], "kind", at);
            obstacle.lane = in.Lane(obstacles[j], at);
            if (!in.Failed() && !FindObstacleKind(obstacle.kind)) in.Fail(at, "unknown kind " + Quoted(obstacle.kind));
            row.obstacles.push_back(std::move(obstacle));
        }
        part.rows.push_back(std::move(row));
    }
    // Puts the rows in ascending z whatever order the file uses. Rows with equal z may end up in
    // either order, as std::sort is not stable.
    std::sort(part.rows.begin(), part.rows.end(), [](const auto& a, const auto& b) { return a.z < b.z; });
}

// Lane and z are required. With the rest left out, a group is a single ring at height 1 with no
// arc.
void ReadRings(Reader& in, const Json& root, LevelPartDescription& part) {
    const Json& rings = in.List(root, "rings");
    for (size_t i = 0; i < rings.size() && !in.Failed(); ++i) {
        const std::string where = At("rings", i);
        LevelPartDescription::RingGroup group;
        group.lane = in.Lane(rings[i], where);
        group.z = in.Number(rings[i], "z", where, kAnywhere);
        group.count = in.WholeNumber(rings[i], "count", where, 1, kMostRingsInAGroup, 1);
        group.spacing = in.Number(rings[i], "spacing", where, {0.1f, kLargestScale}, 2.0f);
        group.height = in.Number(rings[i], "height", where, kAnywhere, 1.0f);
        group.arc = in.Number(rings[i], "arc", where, kAnywhere, 0.0f);
        part.rings.push_back(group);
    }
}

void ReadLoot(Reader& in, const Json& root, LevelPartDescription& part) {
    const Json& loot = in.List(root, "loot");
    for (size_t i = 0; i < loot.size() && !in.Failed(); ++i) {
        const std::string where = At("loot", i);
        LevelPartDescription::LootPoint point;
        point.lane = in.Lane(loot[i], where);
        point.z = in.Number(loot[i], "z", where, kAnywhere);
        point.height = in.Number(loot[i], "height", where, kAnywhere, 1.0f);
        point.hasParent = in.Flag(loot[i], "hasParent", where, true);
        part.loot.push_back(point);
    }
}

// The template name is stored as written, without a lookup here, unlike obstacle kinds and scenery
// meshes.
void ReadPieces(Reader& in, const Json& root, LevelPartDescription& part) {
    const Json& pieces = in.List(root, "pieces");
    for (size_t i = 0; i < pieces.size() && !in.Failed(); ++i) {
        const std::string where = At("pieces", i);
        LevelPartDescription::Piece piece;
        piece.templateName = in.Text(pieces[i], "template", where);
        // A braced list is evaluated left to right, so with several bad values the message names
        // the lane before y, and y before z.
        piece.position = {in.Lane(pieces[i], where), in.Number(pieces[i], "y", where, kAnywhere, 0.0f),
                          in.Number(pieces[i], "z", where, kAnywhere)};
        part.pieces.push_back(std::move(piece));
    }
}

// Scenery takes a free x instead of a lane, so it can stand beside the track.
void ReadScenery(Reader& in, const Json& root, LevelPartDescription& part) {
    const Json& scenery = in.List(root, "scenery");
    for (size_t i = 0; i < scenery.size() && !in.Failed(); ++i) {
        const std::string where = At("scenery", i);
        LevelPartDescription::Scenery item;
        item.mesh = in.Text(scenery[i], "mesh", where);
        if (!in.Failed() && !IsSceneryMesh(item.mesh)) in.Fail(where, "unknown mesh " + Quoted(item.mesh));
        item.position = {in.Number(scenery[i], "x", where, kAnywhere),
                         in.Number(scenery[i], "y", where, kAnywhere, 0.0f),
                         in.Number(scenery[i], "z", where, kAnywhere)};
        constexpr Range scales{0.01f, kLargestScale};
        // An array gives one factor per axis. Anything else goes to Number, so 1.4 becomes (1.4,
        // 1.4, 1.4), an absent key becomes 1 and a string is reported as a problem. Zero and
        // negative factors are out of range either way.
        if (const auto it = scenery[i].find("scale"); it != scenery[i].end() && it->is_array()) {
            item.scale = in.Vector(*it, where + ".scale", scales).value_or(Vectors::one);
        } else {
            item.scale = Vectors::one * in.Number(scenery[i], "scale", where, scales, 1.0f);
        }
        item.rotation = in.Number(scenery[i], "rotation", where, {-360.0f, 360.0f}, 0.0f);
        // Without the key the colour stays unset, which differs from white. A given colour has
        // three parts from 0 to 1 and is made fully opaque.
        if (const auto it = scenery[i].find("color"); it != scenery[i].end()) {
            if (const auto rgb = in.Vector(*it, where + ".color", {0.0f, 1.0f}))
                item.color = Color{rgb->x, rgb->y, rgb->z, 1.0f};
        }
        part.scenery.push_back(std::move(item));
    }
}

}  // namespace

std::optional<LevelPartDescription> ParseLevelPart(std::string_view text, std::string name, std::string& error) {
    // Needed before the Reader is made: text left from an earlier file would count as a failure
    // and this part would be rejected.
    error.clear();
    // The false argument turns exceptions off, so malformed text gives a discarded value that the
    // next test catches.
    const Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    Reader in(error);
    LevelPartDescription part;
    part.name = std::move(name);
    part.length = in.Number(root, "length", "part", {1.0f, kLongestPart});
    part.trackStart = in.Number(root, "trackStart", "part", {-kLongestPart, 0.0f}, 0.0f);
    if (const auto it = root.find("EndPosition"); it == root.end()) {
        in.Fail("part", "\"EndPosition\" is missing");
    } else if (const auto end = in.Vector(*it, "EndPosition", kAnywhere)) {
        part.endPosition = *end;
        // The next part joins there: behind the start it would overlap this one, or leave a gap.
        if (end->z < 1.0f) in.Fail("EndPosition", "must lie ahead of the part's start (got " + Shown(*it) + ")");
    }
    if (const auto it = root.find("collector"); it == root.end() || !it->is_object()) {
        in.Fail("part", "\"collector\" is missing");
    } else {
        // The allowed range uses trackStart and length, so both must be read before this. With
        // trackStart -30 and length 90, z may run from -30 to 90.
        part.collectorZ = in.Number(*it, "z", "collector", {part.trackStart, part.length});
    }
    part.theme = in.Text(root, "theme", "part", std::string("park"));
    if (!in.Failed() && !IsLevelTheme(part.theme)) in.Fail("part", "unknown theme " + Quoted(part.theme));
    part.ringTemplate = in.Text(root, "ring", "part", std::string());
    ReadRows(in, root, part);
    ReadRings(in, root, part);
    ReadLoot(in, root, part);
    ReadPieces(in, root, part);
    ReadScenery(in, root, part);
    // The one check that decides the outcome. Nothing built from substitute values gets past it.
    if (in.Failed()) return std::nullopt;
    return part;
}

// On success `error` ends up empty, because ParseLevelPart clears it.
std::optional<LevelPartDescription> LoadLevelPartFile(const std::filesystem::path& file, std::string& error) {
    const std::optional<std::string> text = ReadTextFile(file);
    if (!text) {
        error = "cannot be read";
        return std::nullopt;
    }
    return ParseLevelPart(*text, LevelPartName(file), error);
}

// For example, bridge.json gives LevelPart_bridge. The folder is not part of the name, so files
// with equal stems in different folders share one.
std::string LevelPartName(const std::filesystem::path& file) { return "LevelPart_" + file.stem().string(); }

std::filesystem::path LevelsDirectory() { return ContentDirectory() / "levels"; }

// Looks at the folder's direct entries only, so files in subfolders such as "start" are left out.
// The extension must be exactly ".json".
std::vector<std::filesystem::path> LevelFiles(const std::filesystem::path& directory) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    // With the error code passed in, a folder that is missing or cannot be opened gives an empty
    // list instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator(directory, error)) {
        if (entry.is_regular_file(error) && entry.path().extension() == ".json") files.push_back(entry.path());
    }
    // Directory iteration has no specified order, so sorting keeps the result the same from run to
    // run.
    std::sort(files.begin(), files.end());
    return files;
}
