/*
 * Runs the player character through a run, from start-up to the stored result. Start gathers
 * references and saved upgrades, restores a revived run and begins running. Each Update ticks
 * timers and score, moves by the direction worked out in the previous frame, then reads touch and
 * keys to prepare the next one. Jump, FastFall and gravity all work through direction.y, while
 * lane changes only alter desiredLane and LaneApproach slides there. Contacts arrive through
 * OnControllerColliderHit and end either in the loss of the scooter or in PlayerDied, after which
 * hasDied stops further ticks.
 */
#include "Assets/Scripts/Player.h"

#include <cmath>

#include "Assets/AchievementSystem/Scripts/AchievementManager.h"
#include "Assets/Scripts/GameManager.h"
#include "Assets/Scripts/LateralPan.h"
#include "Assets/Scripts/LevelFader.h"
#include "Assets/Scripts/RunLayers.h"
#include "Assets/Scripts/RunTuning.h"
#include "Assets/Scripts/UIManager.h"
#include "Platform/Animation/Animator.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Input/Input.h"
#include "Platform/Physics/CharacterController.h"
#include "Platform/Physics/ControllerColliderHit.h"
#include "Platform/Physics/PhysicsWorld.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Screen.h"
#include "SavedState/SavedState.h"

namespace {

constexpr float kLaneSlideSpeed = 20.0f;
constexpr float kSwipeThreshold = 0.01f;
constexpr float kDustRate = 5.0f;

using RunTuning::GearShift;

// A score exactly on the threshold reaches the gear unless the row is marked strictlyAbove: with
// minScore 100, a score of 100 passes an ordinary row but not a strict one.
bool GearReached(const GearShift& row, float score) {
    return row.strictlyAbove ? score > row.minScore : score >= row.minScore;
}

// Normalising a vector this short gives nothing, as the engine's normalise does.
Vector3 NormalizedOrZero(const Vector3& v) {
    const float length = glm::length(v);
    return length > 1e-05f ? v / length : Vectors::zero;
}

}  // namespace

// Makes these methods callable by name. The strings are the contract with whoever calls them, so a
// method's entry must keep its spelling, DesctivateDoubleScore included, even if the method is
// renamed.
const OperationTable* Player::GetOperations() const {
    static const Operations<Player> operations{
        {"StartRunning", &Player::StartRunning},
        {"StartRolling", &Player::StartRolling},
        {"StopRolling", &Player::StopRolling},
        {"AddRing", &Player::AddRing},
        {"SetDifficulty", &Player::SetDifficulty},
        {"ActivateDoubleScore", &Player::ActivateDoubleScore},
        {"DesctivateDoubleScore", &Player::DesctivateDoubleScore},
        {"ActivateMagnet", &Player::ActivateMagnet},
        {"ActivateMagnetItem", &Player::ActivateMagnetItem},
        {"DesactivateMagnet", &Player::DesactivateMagnet},
        {"CollectGemShard", &Player::CollectGemShard},
        {"CollectHeart", &Player::CollectHeart},
        {"StartDriving", &Player::StartDriving},
        {"StopDriving", &Player::StopDriving},
        {"PlayDeathEffects", &Player::PlayDeathEffects},
        {"PlayerDied", &Player::PlayerDied},
        {"HitTutorialObstacle", &Player::HitTutorialObstacle},
    };
    return &operations;
}

// --- Start-up ----------------------------------------------------------------------------------

void Player::Start() {
    Instance = Ref<Player>(this);

    characterController = GetComponent<CharacterController>();
    anim = GetComponentInChildren<Animator>();
    gameManager = FindObjectOfType<GameManager>();
    uiManager = FindObjectOfType<UIManager>();
    myAudioSource = GetComponent<AudioSource>();
    input = &world().Server<Input>();
    physics = &world().Server<PhysicsWorld>();

    time().timeScale = 1.0f;
    // Taken before gravity is divided below. SetDifficulty divides this base value for each gear,
    // so the divisors never compound.
    startGravity = gravity;
    // The physics server outlives the scene, and dying does not call StopRolling. Without this
    // reset, a run that ended in mid-roll would let the next runner pass through overhead
    // obstacles.
    physics->IgnoreLayerCollision(kRunnerLayer, kOverheadLayer, false);

    SavedState& saved = world().Server<SavedState>();
    ringMultiplier = saved.Get(SavedKeys::RingMultiplier);
    // A revived run continues an earlier one and is not reported again. This needs isRevived as it
    // was left by the previous run, so it must come before the flag is cleared below.
    if (ringMultiplier >= 1 && !GameManager::isRevived) AchievementManager::ReportProgress("ACH_HUSTLER", 1);

    if (saved.Get(SavedKeys::ScoreMultiplier) >= 1) {
        haveScoreMultiplier = true;
        ShowBadge(1);
    }
    if (saved.Get(SavedKeys::Magnet) >= 1) {
        // Set before the magnet is switched on, because MagnetTimerStep would otherwise find an
        // empty timer and switch it off in the first frame.
        haveMagnetItem = true;
        ActivateMagnetItem();
    }

    if (DustPS) dustEmission = DustPS->GetEmission();
    if (DebrisPS) debrisEmission = DebrisPS->GetEmission();

    // Picks up the values PlayerDied stored. The score comes back in whole points, so a run that
    // ended at 33.4 resumes at 33. The flag is cleared at the end so that the following run starts
    // fresh.
    if (GameManager::isRevived) {
        if (LevelFader* fader = FindObjectOfType<LevelFader>()) fader->HeartFadeIn(true);
        score = static_cast<float>(saved.Get(SavedKeys::Score));
        rings = saved.Get(SavedKeys::RingsCollected);
        if (uiManager) {
            uiManager->isPlayerRevived = true;
            uiManager->UpdateRingsText(rings);
        }
        GameManager::isRevived = false;
    }

    StartRunning();

    time().timeScale = RunTuning::kFirstGearTimeScale;
    gravity = startGravity / RunTuning::kFirstGearGravityDivisor;
    GameManager::gameTimeScale = RunTuning::kFirstGearTimeScale;
}

void Player::StartRunning() {
    isGameStarted = true;
    if (anim) anim->SetTrigger(AnimatorParameter::Run);
    if (DustPS) DustPS->Play();
    if (DebrisPS) DebrisPS->Play();
}

// --- Frame tick --------------------------------------------------------------------------------

void Player::Update() {
    // Everything the runner sets off is heard from its lane, and follows it across.
    if (myAudioSource) myAudioSource->panStereo = LateralPan(GetPosition().x);
    // The runner may still be ticked after its death has been settled, and must not score or move
    // then.
    if (hasDied) return;
    if (isGameStarted) {
        MagnetTimerStep();
        ScoreStep();
        if (anim) anim->SetBool(AnimatorParameter::IsGrounded, IsGrounded());
        // Uses the direction left by the last MovementStep; in the first tick it is still zero.
        // The move can report a fatal contact, which is why hasDied is checked again straight
        // after it, and once more after MovementStep, whose lane slide moves too.
        Move(direction * time().deltaTime);
        if (hasDied) return;
        DustStep();
        if (gameStartTrigger) SetDifficulty();
        TouchInputStep();
        MovementStep();
        if (hasDied) return;
    } else {
        if (input->GetKeyDown(Key::Space) || input->GetMouseButtonDown(0)) StartRunning();
    }
    BlobShadowStep();
}

// With the permanent magnet item the timer is neither counted down nor allowed to end the effect.
// Otherwise DesactivateMagnet runs in every frame without time left, which is harmless to repeat.
void Player::MagnetTimerStep() {
    if (haveMagnetItem) return;
    if (magnetTimer > 0.0f)
        magnetTimer -= time().deltaTime;
    else
        DesactivateMagnet();
}

// Points per second are 4, doubled by the stored multiplier and doubled again by the timed
// power-up: 4, 8 or 16. The frame in which the timer runs out is still paid at the higher rate;
// the next one calls DesctivateDoubleScore, which puts the badge back.
void Player::ScoreStep() {
    const float dt = time().deltaTime;
    if (doubleScoreTimer > 0.0f) {
        doubleScoreTimer -= dt;
        score += dt * (haveScoreMultiplier ? 16.0f : 8.0f);
    } else {
        score += dt * (haveScoreMultiplier ? 8.0f : 4.0f);
        DesctivateDoubleScore();
    }
    if (uiManager) uiManager->UpdateScoreText(score);
}

void Player::DustStep() {
    const float rate = IsGrounded() ? kDustRate : 0.0f;
    dustEmission.SetRateOverTime(rate);
    debrisEmission.SetRateOverTime(rate);
}

// Turns a one-finger drag into at most one action per touch. Both axes are divided by the screen
// width, so the threshold is 1% of that width in either direction. On a width of 1000, a drag of
// (30, -80) becomes (0.03, -0.08): long enough and mostly vertical, so it dives or rolls. An exact
// diagonal counts as a lane change.
void Player::TouchInputStep() {
    if (input->touchCount() != 1) return;
    const Touch& touch = input->GetTouch(0);

    if (isSwiping) {
        const float width = static_cast<float>(Screen::width(world()));
        const Vector2 d = (touch.position - startingTouch) / width;
        if (glm::length(d) > kSwipeThreshold) {
            if (std::abs(d.y) > std::abs(d.x)) {
                // A downward swipe during a roll does nothing, whereas the down key in the air
                // still triggers the dive.
                if (d.y < 0.0f && !isRolling) {
                    if (!IsGrounded()) FastFall();
                    StartRolling();
                } else if (d.y > 0.0f && IsGrounded()) {
                    Jump();
                    // A swipe-up jump switches overhead against ground on; nothing switches it off.
                    physics->IgnoreLayerCollision(kOverheadLayer, kGroundLayer, false);
                }
            } else {
                MoveLane(d.x < 0.0f ? -1 : 1);
            }
            // The swipe is used up even if it caused no action, such as an upward one in mid-air.
            // The finger has to lift and touch again for the next.
            isSwiping = false;
        }
    }

    if (touch.phase == TouchPhase::Began) {
        startingTouch = touch.position;
        isSwiping = true;
    } else if (touch.phase == TouchPhase::Ended) {
        isSwiping = false;
    }
}

void Player::MovementStep() {
    direction.z = moveSpeed;

    // Gravity builds up only in the air. On the ground direction.y keeps its last value, which
    // after a landing points down, so the next Move still presses the runner against the track.
    if (IsGrounded()) {
        if (input->GetKeyDown(Key::Up)) Jump();
        if (input->GetKeyDown(Key::Down) && IsGrounded()) StartRolling();
    } else {
        direction.y += gravity * time().deltaTime;
        if (input->GetKeyDown(Key::Down)) {
            FastFall();
            StartRolling();
        }
    }

    if (input->GetKeyDown(Key::Right)) MoveLane(1);
    if (input->GetKeyDown(Key::Left)) MoveLane(-1);

    LaneApproach();
}

// Slides sideways to the desired lane while keeping height and progress. Lanes are 0 left, 1
// centre and 2 right, the centre lying at x = 0 for a runner facing along z.
void Player::LaneApproach() {
    const Vector3 p = transform().Position();
    Vector3 target = p.z * transform().Forward() + p.y * transform().Up();
    if (desiredLane == 0)
        target += laneDistance * Vectors::left;
    else if (desiredLane == 2)
        target += laneDistance * Vectors::right;

    const Vector3 e = target - p;
    // Compares squared lengths: closer than about 1e-05 units counts as arrived, the same limit
    // below which NormalizedOrZero gives zero.
    if (glm::dot(e, e) < 9.9999994e-11f) return;
    const Vector3 s = NormalizedOrZero(e) * kLaneSlideSpeed * time().deltaTime;
    // Never steps past the lane. At 20 units a second and a frame of 0.02 s the step is 0.4; with
    // only 0.25 left, the runner moves 0.25 and lands exactly.
    Move(glm::dot(s, s) < glm::dot(e, e) ? s : e);
}

void Player::BlobShadowStep() {
    if (!blobShadow) return;
    const Vector3 p = transform().Position();
    RaycastHit hit;
    // The ray starts one unit above the runner's position, so it still meets the ground when that
    // position lies level with or slightly below the surface.
    if (physics->Raycast(p + Vectors::up, Vectors::down, hit, k_ShadowRaycastDistance, whatIsGround)) {
        blobShadow->transform.SetPosition(hit.point + Vectors::up * k_ShadowGroundOffset);
    } else {
        // With no ground within reach, the shadow stays under the runner at a fixed height instead
        // of freezing at its last place.
        blobShadow->transform.SetPosition({p.x, k_ShadowGroundOffset, p.z});
    }
}

// Overwrites the vertical speed without checking for ground; both callers test IsGrounded first.
// Gravity in MovementStep then bends the rise into a fall.
void Player::Jump() {
    if (anim) anim->SetTrigger(AnimatorParameter::Jump);
    if (jumpPS) jumpPS->Play();
    PlayOneShot(myAudioSource, isDriving ? skooterJumpSFX : jumpSFX);
    direction.y = jumpForce;
}

// Replaces whatever vertical speed is left with a jump's speed downward, so the dive is equally
// fast from a rise or a fall.
void Player::FastFall() {
    if (anim) anim->SetTrigger(AnimatorParameter::GetDown);
    direction.y = -jumpForce;
}

// Clamping keeps the runner on the three lanes: a step right from lane 2 stays at 2 and makes no
// sound.
void Player::MoveLane(int step) {
    const int lane = glm::clamp(desiredLane + step, 0, 2);
    if (lane != desiredLane) PlayOneShot(myAudioSource, laneChangeSFX);
    desiredLane = lane;
}

// --- Roll --------------------------------------------------------------------------------------

void Player::StartRolling() {
    if (isRolling) return;
    PlayOneShot(myAudioSource, isDriving ? skooterSlideSFX : rollSFX);
    isRolling = true;
    if (anim) anim->SetBool(AnimatorParameter::IsRolling, true);
    world().Server<PhysicsWorld>().IgnoreLayerCollision(kRunnerLayer, kOverheadLayer, true);
}

void Player::StopRolling() {
    isRolling = false;
    if (anim) anim->SetBool(AnimatorParameter::IsRolling, false);
    world().Server<PhysicsWorld>().IgnoreLayerCollision(kRunnerLayer, kOverheadLayer, false);
}

// --- Score, rings and gears --------------------------------------------------------------------

void Player::AddRing() {
    rings += 1;
    auto collectorProgress = [] {
        AchievementManager::ReportProgress("ACH_COLLECTOR_I", 1);
        AchievementManager::ReportProgress("ACH_COLLECTOR_II", 1);
        AchievementManager::ReportProgress("ACH_COLLECTOR_III", 1);
    };
    // With the stored multiplier one pickup counts as two rings, so the achievements are reported
    // twice as well.
    if (ringMultiplier >= 1) {
        rings += 1;
        collectorProgress();
    }
    collectorProgress();
    if (uiManager) uiManager->UpdateRingsText(rings);
    if (!ringCollectPS.empty()) {
        // Parented to the runner, so the effect travels along, one unit ahead.
        Instantiate(ringCollectPS, GetPosition() + Vector3{0.0f, 0.0f, 1.0f}, kIdentityRotation, &transform());
    }
    // Unscaled time keeps the chain's timing the same in every gear, although the gears change
    // timeScale.
    const RingChain::Note note = ringChain.Next(time().unscaledTime);
    if (myAudioSource && ringSFX) myAudioSource->PlayOneShot(ringSFX, note.volume, note.pitch);
}

// Shifts up by one gear per call at most, since a row applies only when it is the successor of the
// current gear. A score that has passed two thresholds therefore climbs over two calls. A
// playbackSpeed of 0 leaves the animation speed alone.
void Player::SetDifficulty() {
    for (const GearShift& row : RunTuning::kGearShifts) {
        if (row.gear - 1 != speedGear || !GearReached(row, score)) continue;
        speedGear = row.gear;
        time().timeScale = row.timeScale;
        if (row.playbackSpeed > 0.0f && anim) anim->speed = row.playbackSpeed;
        gravity = startGravity / row.gravityDivisor;
        GameManager::gameTimeScale = row.timeScale;
        if (row.achievement) AchievementManager::ReportProgress(row.achievement, row.achievementProgress);
        return;
    }
}

void Player::ActivateDoubleScore() {
    // Refills the timer rather than adding to it, so a second pickup while active does not stack.
    doubleScoreTimer = RunTuning::kPowerUpSeconds;
    PlayOneShot(myAudioSource, doubleScoreSFX);
    isDoubleScoreActive = true;
    ShowBadge(haveScoreMultiplier ? 2 : 1);
}

void Player::DesctivateDoubleScore() {
    doubleScoreTimer = 0.0f;
    isDoubleScoreActive = false;
    ShowBadge(haveScoreMultiplier ? 1 : 0);
}

// The index follows the score rate: 0 for plain, 1 for one doubling, 2 for both. An index beyond
// the configured sprites leaves the badge unchanged.
void Player::ShowBadge(int index) {
    if (!uiManager || index >= static_cast<int>(multiplierSprites.size())) return;
    if (uiManager->scoreImg) uiManager->scoreImg->sprite = multiplierSprites[static_cast<size_t>(index)];
}

// --- Power-ups ---------------------------------------------------------------------------------

void Player::ActivateMagnet() {
    magnetTimer = RunTuning::kPowerUpSeconds;
    isMagnetActivated = true;
    PlayOneShot(myAudioSource, magnetSFX);
    if (magnetPS) magnetPS->Play();
}

void Player::ActivateMagnetItem() {
    isMagnetActivated = true;
    if (magnetPS) magnetPS->Play();
}

void Player::DesactivateMagnet() {
    magnetTimer = 0.0f;
    isMagnetActivated = false;
    if (magnetPS) magnetPS->Stop();
}

void Player::CollectGemShard() {
    PlayOneShot(myAudioSource, gemSFX);
    // Stored at the moment of pickup, unlike rings, which are written only when the run ends.
    world().Server<SavedState>().Add(SavedKeys::Gems, 1);
}

void Player::CollectHeart() {
    PlayOneShot(myAudioSource, heartSFX);
    world().Server<SavedState>().Add(SavedKeys::Heart, 1);
}

void Player::StartDriving() {
    // Ends a roll in progress first, so that overhead collisions are back on and the animator is
    // not left rolling on the scooter.
    StopRolling();
    PlayOneShot(myAudioSource, drivingSFX);
    if (skooterCollectPS) skooterCollectPS->Play();
    isDriving = true;
    if (anim) {
        anim->SetBool(AnimatorParameter::IsDriving, true);
        anim->SetTrigger(AnimatorParameter::GetDown);
    }
    if (skooter) skooter->SetActive(true);
}

void Player::StopDriving() {
    PlayOneShot(myAudioSource, notDrivingSFX);
    if (skooterCollectPS) skooterCollectPS->Play();
    isDriving = false;
    if (anim) {
        anim->SetBool(AnimatorParameter::IsDriving, false);
        anim->SetTrigger(AnimatorParameter::GetDown);
    }
    if (skooter) skooter->SetActive(false);
}

// --- Contacts and death ------------------------------------------------------------------------

void Player::OnControllerColliderHit(const ControllerColliderHit& hit) {
    GameObject& other = hit.gameObject();
    if (other.CompareTag("Obstacle")) {
        if (isDriving) {
            StopDriving();
            Destroy(other);
        } else {
            PlayDeathEffects();
        }
    } else if (other.CompareTag("BigObstacle")) {
        if (isDriving) {
            StopDriving();
            if (Transform* parent = other.transform.Parent()) Destroy(parent->gameObject);
        } else {
            PlayDeathEffects();
        }
    }
}

void Player::PlayDeathEffects() {
    if (hasDied) return;
    time().timeScale = 1.0f;
    // Given no parent, unlike the ring effect, because PlayerDied destroys the runner and would
    // take the effect with it.
    if (!DeathPS.empty()) Instantiate(DeathPS, GetPosition() + Vector3{0.0f, 1.0f, -1.0f}, kIdentityRotation);
    PlayerDied();
}

// Settles the run once. The rings and score written here are what Start reads back after a
// revival, and everything is stored before GameOver is called and the runner destroyed.
void Player::PlayerDied() {
    if (GameManager::isGamePaused || hasDied) return;
    hasDied = true;
    SavedState& saved = world().Server<SavedState>();
    saved.Set(SavedKeys::RingsCollected, rings);
    // The best is kept in whole points, so a record has to beat it in whole points: 33.4 ties 33.
    const int wholeScore = static_cast<int>(std::trunc(score));
    if (wholeScore > saved.Get(SavedKeys::HighScore)) {
        if (uiManager) uiManager->isNewHighScore = true;
        saved.Set(SavedKeys::HighScore, wholeScore);
    }
    saved.Set(SavedKeys::Score, wholeScore);
    if (gameManager) gameManager->GameOver();
    Destroy(gameObject());
}

// Only plays the error sound; the run goes on.
void Player::HitTutorialObstacle() { PlayOneShot(myAudioSource, errorSFX); }

// --- Helpers -----------------------------------------------------------------------------------

Vector3 Player::GetPosition() const { return transform().Position(); }

void Player::Move(const Vector3& motion) {
    if (characterController) characterController->Move(motion);
}

bool Player::IsGrounded() const { return characterController && characterController->isGrounded(); }
