#pragma once
#include <array>
#include <string>
#include <vector>

#include "Assets/Scripts/RingChain.h"
#include "Assets/Scripts/RunTuning.h"
#include "Platform/Audio/AudioClip.h"
#include "Platform/Core/Core.h"
#include "Platform/Particles/ParticleSystem.h"

class Animator;
class AudioSource;
class CharacterController;
class GameManager;
class Input;
class PhysicsWorld;
class UIManager;

// The runner: forward run, lanes, jump, fast fall and roll, score and rings, speed gears,
// power-ups, the scooter and death. One per run scene, published as Player::Instance.
class Player : public Component {
public:
    static inline StaticField<Ref<Player>> Instance;

    // The runner's animator parameters, the contract with the controller of its template.
    struct AnimatorParameter {
        static constexpr const char* Run = "Run";  // trigger
        static constexpr const char* IsGrounded = "IsGrounded";
        static constexpr const char* Jump = "Jump";  // trigger
        static constexpr const char* GetDown = "GetDown";  // trigger: dive, or mount or leave the scooter
        static constexpr const char* IsRolling = "IsRolling";
        static constexpr const char* IsDriving = "IsDriving";
    };

    Vector3 direction = Vectors::zero;
    int speedGear = 1;
    float moveSpeed = RunTuning::kRunnerSpeed;
    float jumpForce = RunTuning::kJumpForce;
    float gravity = RunTuning::kGravity;
    float startGravity = RunTuning::kGravity;
    int desiredLane = 1;
    float laneDistance = RunTuning::kLaneDistance;
    bool isMagnetActivated = false;
    float magnetTimer = 0.0f;
    Ref<ParticleSystem> magnetPS;
    AudioClipPtr magnetSFX;
    float doubleScoreTimer = 0.0f;
    AudioClipPtr doubleScoreSFX;
    bool isDoubleScoreActive = false;
    bool isRolling = false;
    int rings = 0;
    Ref<GameObject> blobShadow;
    static constexpr float k_ShadowRaycastDistance = 100.0f;
    static constexpr float k_ShadowGroundOffset = 0.25f;
    int whatIsGround = 1;  // layer mask
    bool gameStartTrigger = false;
    Ref<ParticleSystem> jumpPS;
    std::string ringCollectPS;
    std::string DeathPS;
    Ref<ParticleSystem> DustPS;
    Ref<ParticleSystem> DebrisPS;
    ParticleEmission dustEmission;
    ParticleEmission debrisEmission;
    AudioClipPtr jumpSFX;
    AudioClipPtr rollSFX;
    AudioClipPtr ringSFX;
    AudioClipPtr errorSFX;
    AudioClipPtr skooterJumpSFX;
    AudioClipPtr skooterSlideSFX;
    AudioClipPtr drivingSFX;
    AudioClipPtr notDrivingSFX;
    AudioClipPtr gemSFX;
    AudioClipPtr heartSFX;
    AudioClipPtr laneChangeSFX;
    bool isSwiping = false;
    Vector2 startingTouch{0.0f, 0.0f};
    int ringMultiplier = 0;
    std::vector<std::string> multiplierSprites;
    bool haveMagnetItem = false;
    float score = 0.0f;
    bool haveScoreMultiplier = false;
    Ref<GameObject> skooter;
    bool isDriving = false;
    Ref<ParticleSystem> skooterCollectPS;
    bool isGameStarted = false;
    Ref<CharacterController> characterController;
    Ref<Animator> anim;
    Ref<GameManager> gameManager;
    Ref<UIManager> uiManager;
    Ref<AudioSource> myAudioSource;

    void Start() override;
    void Update() override;
    void OnControllerColliderHit(const ControllerColliderHit& hit) override;

    Vector3 GetPosition() const;
    void StartRunning();
    void StartRolling();
    void StopRolling();

    void AddRing();
    void SetDifficulty();
    void ActivateDoubleScore();
    void DesctivateDoubleScore();

    void ActivateMagnet();
    void ActivateMagnetItem();
    void DesactivateMagnet();
    void CollectGemShard();
    void CollectHeart();
    void StartDriving();
    void StopDriving();

    void PlayDeathEffects();
    void PlayerDied();
    void HitTutorialObstacle();

    const OperationTable* GetOperations() const override;

private:
    void MagnetTimerStep();
    void ScoreStep();
    void DustStep();
    void TouchInputStep();
    void MovementStep();
    // A runner that has left the track (no part was built ahead of it) dies as from a crash.
    void FallStep();
    void LaneApproach();
    void BlobShadowStep();
    void Jump();
    void FastFall();
    void MoveLane(int step);
    void ShowBadge(int index);
    void Move(const Vector3& motion);
    bool IsGrounded() const;

    // Engine servers, which outlive scenes; taken once at start-up like the other references.
    const Input* input = nullptr;
    PhysicsWorld* physics = nullptr;

    // Set once the death has been settled, so a second fatal contact in the same frame (both moves
    // of a tick, or a mover hit and an obstacle trigger) cannot end the run twice.
    bool hasDied = false;
    RingChain ringChain;
};
