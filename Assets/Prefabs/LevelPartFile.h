#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Assets/Scripts/RunTuning.h"
#include "Platform/Core/Math.h"

// A level part as its data file describes it (Assets/Content/levels/*.json). Every position is in
// the part's own space: the part begins at z = 0 and runs along +z; lanes sit at x = -3, 0, 3.
//
//   {
//     "length": 90,
//     "trackStart": -30,
//     "EndPosition": [0, 0, 90],
//     "collector": {"z": 86},
//     "theme": "park",
//     "ring": "TutorialRing",
//     "rows": [{"z": 24, "obstacles": [{"kind": "LowBarrier", "lane": -3}, {"kind": "LaneBlock", "lane": 0}]}],
//     "rings": [{"lane": 3, "z": 6, "count": 6}, {"lane": 0, "z": 18, "count": 7, "arc": 2.5}],
//     "loot": [{"lane": 0, "z": 50, "hasParent": true}],
//     "pieces": [{"template": "GameStartTrigger", "lane": 0, "z": 8}],
//     "scenery": [{"mesh": "Tree", "x": -8, "z": 12, "scale": 1.4, "rotation": 30},
//                 {"mesh": "Box", "x": 14, "y": 4, "z": 30, "scale": [5, 8, 6], "color": [0.8, 0.5, 0.4]}]
//   }
//
// Obstacles in a row are named by kind (ObstacleKinds below). An oncoming kind is written at the
// row where it meets the runner; the builder places it further ahead by its approach.
struct LevelPartDescription {
    struct Obstacle {
        std::string kind;
        float lane = 0.0f;
    };
    struct Row {
        float z = 0.0f;
        std::vector<Obstacle> obstacles;
    };
    struct RingGroup {
        float lane = 0.0f;
        float z = 0.0f;  // the first ring
        int count = 1;
        float spacing = 2.0f;  // between rings along the run
        float height = 1.0f;  // above the track; an arc's ends sit here
        float arc = 0.0f;  // rise over the group's middle, the way a jump does; 0 = a flat line
    };
    struct LootPoint {
        float lane = 0.0f;
        float z = 0.0f;
        float height = 1.0f;
        bool hasParent = true;
    };
    struct Piece {
        std::string templateName;
        Vector3 position = Vectors::zero;
    };
    struct Scenery {
        std::string mesh;
        Vector3 position = Vectors::zero;
        Vector3 scale = Vectors::one;  // a number in the file scales evenly
        float rotation = 0.0f;  // about the vertical axis, degrees
        std::optional<Color> color;
    };

    std::string name;  // the template name, from the file name
    float length = 0.0f;
    float trackStart = 0.0f;  // below 0 for a start part, so there is ground behind the runner
    Vector3 endPosition = Vectors::zero;
    float collectorZ = 0.0f;
    std::string theme = "park";
    std::string ringTemplate;  // empty: the normal ring
    std::vector<Row> rows;
    std::vector<RingGroup> rings;
    std::vector<LootPoint> loot;
    std::vector<Piece> pieces;
    std::vector<Scenery> scenery;
};

// How a kind of obstacle is cleared and which template builds it. The template is rooted at the
// middle of what it blocks: halfDepth along the run either side of the row's z, and a kind wider
// than one lane covers `lanes` lanes from its own lane to the right.
struct ObstacleKind {
    std::string_view kind;
    std::string_view templateName;
    bool jump = false;  // a jump clears it
    bool roll = false;  // a roll clears it
    float halfDepth = 0.5f;
    int lanes = 1;
    bool oncoming = false;  // a moving enemy: comes toward the runner once it is in range
    bool harmless = false;  // a tutorial piece: touching it costs nothing
};
const std::vector<ObstacleKind>& ObstacleKinds();
const ObstacleKind* FindObstacleKind(std::string_view kind);

// The three lane centres.
inline constexpr float kLaneLeft = -RunTuning::kLaneDistance;
inline constexpr float kLaneMiddle = 0.0f;
inline constexpr float kLaneRight = RunTuning::kLaneDistance;
bool IsLane(float x);

// Parses one file's text; on a problem returns nothing and says what in `error`.
std::optional<LevelPartDescription> ParseLevelPart(std::string_view text, std::string name, std::string& error);
std::optional<LevelPartDescription> LoadLevelPartFile(const std::filesystem::path& file, std::string& error);

// The template name of a level file: "LevelPart_" and the file's stem.
std::string LevelPartName(const std::filesystem::path& file);

// Where level files live: the content folder's "levels" (see ContentDirectory). The
// parts the level streamer draws from sit directly in it; fixed parts that scenes place (the run
// start, the tutorial) in its "start" folder.
std::filesystem::path LevelsDirectory();
// The level files of one folder, in name order.
std::vector<std::filesystem::path> LevelFiles(const std::filesystem::path& directory);
