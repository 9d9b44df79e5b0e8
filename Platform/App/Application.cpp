/*
 * Runs the program in stages: preparing the launch and opening the session each give either their
 * product or an int exit code, and an int ends the run before the next stage.
 */
#include "Platform/App/Application.h"

#include <memory>
#include <variant>

#include "Platform/App/Launch.h"
#include "Platform/App/Session.h"

int RunApplication(const std::vector<std::string>& arguments, const GameDescription& game,
                   const FaceFactory& windowed) {
    auto launch = PrepareLaunch(arguments, game);
    if (const int* exitCode = std::get_if<int>(&launch)) return *exitCode;
    auto opened = Session::Open(std::get<Launch>(std::move(launch)), game, windowed);
    if (const int* exitCode = std::get_if<int>(&opened)) return *exitCode;
    // `opened` keeps owning the session, so this reference stays good through Finish().
    Session& session = *std::get<std::unique_ptr<Session>>(opened);
    while (session.StepFrame()) {}
    return session.Finish();
}
