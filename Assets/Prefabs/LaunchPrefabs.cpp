/*
 * Defines the objects a launch needs as templates and creates one of each. RegisterLaunchPrefabs
 * stores a builder under each template name, and BuildLaunchObjects later instantiates the same
 * names, so registration has to come first. The achievement registry gets its data from
 * AchievementTable, while the music player takes its game over music from the world's SoundBank.
 */
#include "Assets/Prefabs/LaunchPrefabs.h"

#include "Assets/AchievementSystem/Scripts/AchievementManager.h"
#include "Assets/Looks/GameIcons.h"
#include "Assets/Prefabs/StorePanelPrefabs.h"
#include "Assets/Scripts/ADManager.h"
#include "Assets/Scripts/AudioManager.h"
#include "Assets/Scripts/FPSLocker.h"
#include "Assets/Scripts/PlayerOptions.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Audio/SoundBank.h"

namespace {
constexpr Color kUnlockedColor{1.0f, 0.82f, 0.18f, 1.0f};

// The registry refers to its row by template name rather than by object, so
// kAchievementRowTemplate has to be registered before a row can be created from it.
GameObject& BuildAchievementRegistry(World& world) {
    GameObject& root = world.CreateGameObject(std::string(kAchievementRegistryTemplate));
    AchievementManager& registry = root.AddComponent<AchievementManager>();
    registry.achievements = AchievementTable();
    registry.unlockedColor = kUnlockedColor;
    registry.achievementObj = std::string(kAchievementRowTemplate);
    return root;
}

GameObject& BuildMusicPlayer(World& world) {
    GameObject& root = world.CreateGameObject(std::string(kMusicPlayerTemplate));
    AudioSource& music = root.AddComponent<AudioSource>();
    music.outputGroup = "Music";
    music.loop = true;
    // No clip is assigned here, so the source must stay silent until something gives it music to
    // play.
    music.playOnAwake = false;
    AudioManager& player = root.AddComponent<AudioManager>();
    player.gameOverMusic = world.Server<SoundBank>().Get("GameOverMusic");
    return root;
}
}  // namespace

// Builds a fresh vector on each call, so a caller may change its copy freely. Entries left without
// the fourth argument are visible; only ACH_GOTAGOFAST and ACH_PERFECTIONIST are hidden.
std::vector<Achievement> AchievementTable() {
    // Goals: the master achievements unlock at the first rise into their gear (1000, 2000 and 3000
    // progress a rise); only two characters can be bought; the perfectionist needs its one unit.
    const auto make = [](std::string_view id, int goal, std::string_view icon, bool hidden = false) {
        Achievement achievement;
        achievement.ID = std::string(id);
        achievement.goal = goal;
        achievement.icon = std::string(icon);
        achievement.hidden = hidden;
        return achievement;
    };
    return {
        make("ACH_MASTER_I", 1000, Sprites::kStar),     make("ACH_MASTER_II", 2000, Sprites::kStar),
        make("ACH_MASTER_III", 3000, Sprites::kStar),   make("ACH_COLLECTOR_I", 100, Sprites::kRing),
        make("ACH_COLLECTOR_II", 1000, Sprites::kRing), make("ACH_COLLECTOR_III", 5000, Sprites::kRing),
        make("ACH_SPENDTHRIFT", 5000, Sprites::kShop),  make("ACH_POWERFUL", 50, Sprites::kMagnet),
        make("ACH_HUSTLER", 10, Sprites::kGem),         make("ACH_COMPLETIST", 2, Sprites::kPerson),
        make("ACH_STUBBORN", 100, Sprites::kRestart),   make("ACH_GOTAGOFAST", 1, Sprites::kScooter, true),
        make("ACH_RELENTLESS", 10, Sprites::kHeart),    make("ACH_PERFECTIONIST", 1, Sprites::kTrophy, true),
    };
}

// Registering creates no objects: a builder runs when its template is instantiated. A new launch
// object needs an entry here and its name in the list of BuildLaunchObjects.
void RegisterLaunchPrefabs(TemplateRegistry& templates) {
    templates.Register(std::string(kAchievementRegistryTemplate), BuildAchievementRegistry);
    templates.Register(std::string(kMusicPlayerTemplate), BuildMusicPlayer);
    templates.Register(std::string(kAdsBridgeTemplate), [](World& world) -> GameObject& {
        GameObject& root = world.CreateGameObject(std::string(kAdsBridgeTemplate));
        root.AddComponent<ADManager>();
        return root;
    });
    // Keeps the stored text size on screen in every scene.
    templates.Register(std::string(kPlayerOptionsTemplate), [](World& world) -> GameObject& {
        GameObject& root = world.CreateGameObject(std::string(kPlayerOptionsTemplate));
        root.AddComponent<PlayerOptions>();
        // This builder marks its root itself; the other four builders here make no such call.
        world.DontDestroyOnLoad(root);
        return root;
    });
    templates.Register(std::string(kFrameRateCapTemplate), [](World& world) -> GameObject& {
        GameObject& root = world.CreateGameObject(std::string(kFrameRateCapTemplate));
        root.AddComponent<FPSLocker>();
        return root;
    });
}

void BuildLaunchObjects(World& world) {
    // Objects are created in the order listed, the achievement registry first and the player
    // options last. Each run creates another full set, so this belongs to the launch and not to a
    // scene.
    for (const std::string_view name :
         {kAchievementRegistryTemplate, kMusicPlayerTemplate, kAdsBridgeTemplate, kFrameRateCapTemplate,
          kPlayerOptionsTemplate}) {
        world.Instantiate(name, Vectors::zero, kIdentityRotation);
    }
}
