#pragma once
#include "Platform/Core/Core.h"

// A character strolling across the menu's background: A to B, out of sight for a pause, B back to
// A facing the other way, out of sight again, for as long as the menu lasts. It sits on an object
// of its own, so hiding the model stops neither its tick nor its pause. It wears the stored
// character and skin, and steps out of the picture while the panel it would walk behind is open.
class PlayerMenu : public Component {
public:
    float speed = 6.0f;
    Ref<GameObject> playerModel;
    Ref<GameObject> pointA;
    Ref<GameObject> pointB;
    float maxTime = 0.0f;
    float minTime = 0.0f;
    bool isHero = false;
    Vector3 target{0.0f};
    Vector3 startingScale{1.0f};
    bool canRun = false;
    bool firstRun = true;
    Ref<GameObject> hiddenBehind;  // optional

    void Start() override;
    void Update() override;
    Routine WaitRoutine();

private:
    void WearChosenCharacter(GameObject& model);
    void StayBehind(GameObject& model) const;

    int wornCharacter = -1;
    bool wornDarkSkin = false;
};
