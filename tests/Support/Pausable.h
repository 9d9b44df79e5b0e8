#pragma once
#include "Platform/Core/Core.h"

// Offers the pause and resume operations that Escape and leaving the window look for, counting
// each call and setting the time scale the way the game's own run manager does.
class Pausable : public Component {
public:
    int pauses = 0, continues = 0;
    void PauseGame() {
        ++pauses;
        time().timeScale = 0.0f;
    }
    void ContinueGame() {
        ++continues;
        time().timeScale = 1.0f;
    }
    const OperationTable* GetOperations() const override {
        static const Operations<Pausable> operations{{"PauseGame", &Pausable::PauseGame},
                                                     {"ContinueGame", &Pausable::ContinueGame}};
        return &operations;
    }
};
