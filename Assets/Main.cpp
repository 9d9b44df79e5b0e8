// The lanedash executable: the platform's application running the game.
#include "Platform/App/Application.h"

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    GameDescription game;
    return RunApplication(arguments, game, FaceFactory{});
}
