// The lanedash executable: the platform's application running the game.
#include <iostream>

#include "Assets/ContentDirectory.h"
#include "Assets/GameContent.h"
#include "Assets/LevelCheck/LevelCheck.h"
#include "Assets/Prefabs/LevelPartFile.h"
#include "Assets/Scripts/AutoPilot.h"
#include "Assets/Scripts/FootstepPlayer.h"
#include "Assets/Scripts/Player.h"
#include "Platform/App/Application.h"
#include "Platform/Core/World.h"
#include "Platform/Settings/Settings.h"
#include "Platform/Store/Store.h"
#include "Platform/Windowed/WindowedFace.h"
#include "SavedState/SavedState.h"
#ifndef __EMSCRIPTEN__
#include "Server/Leaderboard/Local/LocalLeaderboard.h"
#else
class LocalLeaderboard {};  // a page's board is its site's, named by the page: it never serves one
#endif

namespace {

nlohmann::json DescribeRunner(World& world) {
    const Player* runner = Player::Instance.Target();
    if (!runner) return nullptr;
    const Vector3 position = runner->GetPosition();
    // The character model says who is running and in which skin.
    const FootstepPlayer* model = runner->gameObject().GetComponentInChildren<FootstepPlayer>(true);
    return {
        {"position", {position.x, position.y, position.z}},
        {"desiredLane", runner->desiredLane},
        {"score", runner->score},
        {"rings", runner->rings},
        {"speedGear", runner->speedGear},
        {"timeScale", world.time.timeScale},
        {"isDriving", runner->isDriving},
        {"isRolling", runner->isRolling},
        {"character", model ? model->playerIndex : 0},
        {"darkSkin", model && model->isDarkSkin},
    };
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    std::unique_ptr<LocalLeaderboard> localLeaderboard;  // serves until the game has ended
    GameDescription game;
    game.findMissingContent = [] { return FindContentDirectory().problem; };
    game.install = [&localLeaderboard](World& world) {
        world.InstallServer<SavedState>(world.Server<Store>());
        InstallGame(world);
#ifdef __EMSCRIPTEN__
        static_cast<void>(localLeaderboard);
#else
        // Beside the saved game: the player's own board out of the box.
        std::string note;
        localLeaderboard =
            LocalLeaderboard::StartIfNeeded(world.Server<Settings>(), world.Server<Store>().Path().parent_path(), note);
        if (!note.empty()) (localLeaderboard ? world.log.Info(note) : world.log.Error(note));
#endif
    };
    game.describeRunner = DescribeRunner;
    game.startAutoplay = [](World& world) {
        // It follows each new runner across revives and scene loads by itself.
        GameObject& pilot = world.CreateGameObject("AutoPilot");
        pilot.AddComponent<AutoPilot>();
        world.DontDestroyOnLoad(pilot);
    };
    game.bestScore = [](World& world) -> std::int64_t { return world.Server<SavedState>().Get(SavedKeys::HighScore); };
    game.checkLevels = [](const std::filesystem::path& folder) {
        return CheckLevels(folder.empty() ? LevelsDirectory() : folder, std::cout, std::cerr);
    };
    return RunApplication(arguments, game, WindowedFaceFactory());
}
