/*
 * Walks a model back and forth between two points, with a hidden pause at each end. Update dresses
 * the model, checks for arrival and moves it, while WaitRoutine ends the pause by showing the
 * model and setting canRun. That flag keeps the model still in between.
 */
#include "Assets/Scripts/PlayerMenu.h"

#include <glm/gtx/norm.hpp>

#include "Assets/Looks/RunnerFigures.h"
#include "Platform/Render/MeshRenderer.h"
#include "SavedState/SavedState.h"

namespace {
// Positions closer than this (squared distance) are the same place.
constexpr float kSamePlace = 1e-10f;

bool SamePlace(const Vector3& a, const Vector3& b) { return glm::length2(a - b) < kSamePlace; }

// A missing point counts as the origin.
Vector3 PositionOf(const Ref<GameObject>& point) {
    const GameObject* object = point.Get();
    return object ? object->transform.Position() : Vector3(0.0f);
}
}  // namespace

void PlayerMenu::Start() {
    GameObject* model = playerModel.Get();
    if (!model) return;
    startingScale = model->transform.localScale;
    // The model starts on its own target, so the first Update sees an arrival: the stroll begins
    // with a pause at A, then heads for B.
    target = PositionOf(pointA);
    model->transform.SetPosition(target);
    canRun = true;
}

void PlayerMenu::Update() {
    GameObject* model = playerModel.Get();
    if (!model) return;
    // Read each frame: a pick in the character panel shows on the stroll at once.
    WearChosenCharacter(*model);
    StayBehind(*model);
    if (SamePlace(model->transform.Position(), target)) {
        model->SetActive(false);
        canRun = false;
        StartCoroutine(WaitRoutine());
        // Choosing the next target at once also keeps later frames of the pause from seeing
        // another arrival and starting a second routine.
        if (SamePlace(target, PositionOf(pointA))) {
            model->transform.localScale = startingScale;
            target = PositionOf(pointB);
        } else {
            model->transform.localScale = {startingScale.x, startingScale.y, -startingScale.z};
            target = PositionOf(pointA);
        }
    }
    if (!canRun) return;
    model->transform.SetPosition(MoveTowards(model->transform.Position(), target, speed * time().deltaTime));
}

Routine PlayerMenu::WaitRoutine() {
    float pause = 0.0f;
    if (firstRun && !isHero) {
        pause = static_cast<float>(world().random.Range(1, 3));
    } else {
        pause = world().random.Range(minTime, maxTime);
    }
    firstRun = false;
    co_await WaitForSeconds(pause);
    // Looked up again because the model may have gone during the wait.
    if (GameObject* model = playerModel.Get()) model->SetActive(true);
    canRun = true;
}

void PlayerMenu::WearChosenCharacter(GameObject& model) {
    const SavedState& saved = world().Server<SavedState>();
    const int character = saved.Get(SavedKeys::SelectedPlayer);
    const bool darkSkin = saved.Get(PlayerSkinSelectedKey(character)) == 1;
    // Skips the work while nothing has changed. The worn values are recorded only after dressing,
    // so a missing renderer is tried again next frame.
    if (character == wornCharacter && darkSkin == wornDarkSkin) return;
    SkinnedMeshRenderer* renderer = model.GetComponentInChildren<SkinnedMeshRenderer>(true);
    if (!renderer) return;
    renderer->mesh = std::string(FigureName(character));
    renderer->sharedMaterial = FigureMaterial(character, darkSkin);
    wornCharacter = character;
    wornDarkSkin = darkSkin;
}

void PlayerMenu::StayBehind(GameObject& model) const {
    const GameObject* panel = hiddenBehind.Get();
    const bool covered = panel && panel->activeInHierarchy();
    // Uses the renderer's visibility, not SetActive, which belongs to the pause and would be
    // overridden here.
    if (MeshRenderer* renderer = model.GetComponentInChildren<MeshRenderer>(true)) renderer->visible = !covered;
}
