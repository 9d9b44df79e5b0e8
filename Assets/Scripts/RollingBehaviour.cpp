/*
 * Passes the animator's exit from the roll state, bound by name, on to the current runner's
 * StopRolling.
 */
#include "Assets/Scripts/RollingBehaviour.h"

#include "Assets/Scripts/Player.h"

const OperationTable* RollingBehaviour::GetOperations() const {
    static const Operations<RollingBehaviour> operations{{"OnStateExit", &RollingBehaviour::OnStateExit}};
    return &operations;
}

void RollingBehaviour::OnStateExit() {
    if (Player* runner = Player::Instance.Target()) runner->StopRolling();
}
