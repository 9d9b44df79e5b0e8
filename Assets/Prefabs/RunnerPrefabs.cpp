/*
 * Builds the three playable runners and the two effects spawned for ring pickups and crashes, and
 * registers a builder for each under its template name. BuildRunner sets up the root with its
 * controller and Player, then hands that Player to the helpers that fill in its clips, particle
 * systems and child objects, so the Player has to exist before they run. The model's animation
 * comes from one state machine that all runners share. Effects, animation events and sounds are
 * tied together by name, so a rename has to be made on both sides.
 */
#include "Assets/Prefabs/RunnerPrefabs.h"

#include "Assets/Looks/GameIcons.h"
#include "Assets/Looks/RunnerFigures.h"
#include "Assets/Prefabs/RunPrefabParts.h"
#include "Assets/Scripts/FootstepPlayer.h"
#include "Assets/Scripts/KnockDown.h"
#include "Assets/Scripts/Player.h"
#include "Assets/Scripts/PlayerOptions.h"
#include "Assets/Scripts/RollingBehaviour.h"
#include "Assets/Scripts/RunLayers.h"
#include "Platform/Animation/Animator.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Particles/ParticleSystem.h"
#include "Platform/Physics/CharacterController.h"
#include "Platform/Render/MeshRenderer.h"

namespace {

// Roll length in seconds at playback speed 1: the runner covers about 8.5 units of track.
constexpr float kRollClipLength = 0.9f;

// Puts the animator, the skinned mesh, the footsteps and the roll behaviour on one "Model" child,
// apart from the Player on the root. The index picks the figure and both of its skins.
void AddModel(GameObject& root, int index) {
    GameObject& model = AddChild(root, "Model");
    model.AddComponent<Animator>(RunnerAnimatorController());
    // The renderer starts with the light skin, while FootstepPlayer gets both, so it holds the
    // pair belonging to this figure.
    const Material light = FigureMaterial(index, false);
    const Material dark = FigureMaterial(index, true);
    model.AddComponent<SkinnedMeshRenderer>(std::string(FigureName(index)), light);

    FootstepPlayer& footsteps = model.AddComponent<FootstepPlayer>();
    footsteps.playerIndex = index;
    footsteps.defaultSkinMat = light;
    footsteps.darkSkinMat = dark;
    World& world = root.world();
    footsteps.footstepSFX = {RunSound(world, "Footstep1"), RunSound(world, "Footstep2"), RunSound(world, "Footstep3"),
                             RunSound(world, "Footstep4")};
    model.AddComponent<RollingBehaviour>();
}

// The 13 clip names here and the four footsteps in AddModel also stand in kRunSoundClips; a clip
// added here belongs in that list too. A name the bank lacks leaves its field null.
void WireSounds(Player& player, World& world) {
    player.magnetSFX = RunSound(world, "Magnet");
    player.doubleScoreSFX = RunSound(world, "DoubleScore");
    player.jumpSFX = RunSound(world, "Jump");
    player.rollSFX = RunSound(world, "Roll");
    player.ringSFX = RunSound(world, "Ring");
    player.errorSFX = RunSound(world, "Error");
    player.skooterJumpSFX = RunSound(world, "SkooterJump");
    player.skooterSlideSFX = RunSound(world, "SkooterSlide");
    player.drivingSFX = RunSound(world, "Driving");
    player.notDrivingSFX = RunSound(world, "NotDriving");
    player.gemSFX = RunSound(world, "Gem");
    player.heartSFX = RunSound(world, "Heart");
    player.laneChangeSFX = RunSound(world, "LaneChange");
}

// The effects are children of the root, so they travel with the runner, and the Player keeps a
// reference to each. None of the steady ones plays on awake; they stay quiet until started.
void WireEffects(GameObject& root, Player& player) {
    GameObject& magnet = AddChild(root, "MagnetAura", {0.0f, 1.0f, 0.0f});
    ParticleSystem& aura = AddSteadyEffect(magnet, {0.55f, 0.75f, 1.0f, 0.8f}, 18.0f, 1.5f, 0.35f, false);
    aura.shape.shapeType = ParticleShapeType::Sphere;
    aura.shape.radius = 1.1f;
    // In local space the particles move with the runner; in world space the aura would trail
    // behind as a streak.
    aura.main.simulationSpace = ParticleSimulationSpace::Local;
    player.magnetPS = aura;

    GameObject& jump = AddChild(root, "JumpDust");
    player.jumpPS = AddBurstEffect(jump, {0.85f, 0.8f, 0.7f, 0.9f}, 12, 3.0f, 0.35f);

    GameObject& dust = AddChild(root, "Dust", {0.0f, 0.05f, -0.3f});
    player.DustPS = AddSteadyEffect(dust, {0.8f, 0.75f, 0.65f, 0.7f}, 5.0f, 1.0f, 0.3f, false);
    GameObject& debris = AddChild(root, "Debris", {0.0f, 0.05f, -0.3f});
    player.DebrisPS = AddSteadyEffect(debris, {0.45f, 0.4f, 0.35f, 1.0f}, 5.0f, 2.5f, 0.12f, false);

    GameObject& sparkle = AddChild(root, "SkooterSparkle", {0.0f, 0.6f, 0.0f});
    player.skooterCollectPS = AddBurstEffect(sparkle, {1.0f, 0.85f, 0.2f, 1.0f}, 24, 4.0f, 0.3f);
}

// Only the template name and the model depend on the index; collider, sounds, effects and scooter
// are the same for every runner.
GameObject& BuildRunner(World& world, int index) {
    GameObject& root = world.CreateGameObject(std::string(kRunnerTemplates[index]));
    root.tag = "Player";
    root.layer = kRunnerLayer;

    // A height of 2 centred at y = 1 spans y = 0 to 2, so the root's origin is at the feet and the
    // child offsets below are heights above the ground.
    CharacterController& mover = root.AddComponent<CharacterController>();
    mover.height = 2.0f;
    mover.radius = 0.4f;
    mover.center = {0.0f, 1.0f, 0.0f};
    AddSoundSource(root);

    Player& player = root.AddComponent<Player>();
    player.whatIsGround = kGroundMask;
    // These two fields hold template names, not objects. They must be the names that
    // RegisterRunnerPrefabs registers.
    player.ringCollectPS = std::string(kRingCollectEffect);
    player.DeathPS = std::string(kDeathEffect);
    player.multiplierSprites = {std::string(Sprites::kScoreBadge), std::string(Sprites::kScoreBadgeX2),
                                std::string(Sprites::kScoreBadgeX4)};
    WireSounds(player, world);

    AddModel(root, index);
    WireEffects(root, player);

    // The height comes from Player's own constant, so the template and the Player share one number
    // for the shadow's offset.
    GameObject& shadow = AddMeshChild(root, "BlobShadow", "BlobShadow", Flat({0.0f, 0.0f, 0.0f, 0.45f}),
                                      {0.0f, Player::k_ShadowGroundOffset, 0.0f}, {1.1f, 1.0f, 1.1f});
    player.blobShadow = shadow;

    GameObject& scooter = AddMeshChild(root, "Skooter", "Scooter", Flat({1.0f, 1.0f, 1.0f, 1.0f}), {0.0f, 0.0f, 0.1f});
    // The scooter is built with the runner but hidden, so the Player can show it through its
    // reference without creating anything.
    scooter.SetActive(false);
    player.skooter = scooter;
    return root;
}

GameObject& BuildRingCollectBurst(World& world) {
    return MakeOneShotEffect(world, std::string(kRingCollectEffect), {1.0f, 0.85f, 0.15f, 1.0f}, 10, 3.0f, 0.25f, 0.4f);
}

// The crash: a white flash, the burst and its smoke, and the runner knocked down where it stood.
// It stays until the scene is replaced, so the fallen figure lies there under the revive screen.
GameObject& BuildDeathExplosion(World& world) {
    GameObject& root = world.CreateGameObject(std::string(kDeathEffect));
    GameObject& flash = AddChild(root, "Flash");
    ParticleSystem& glare = AddBurstEffect(flash, {1.0f, 1.0f, 0.92f, 0.9f}, 6, 0.5f, 5.0f);
    // Six large, nearly still particles that live about a tenth of a second read as a flash, and
    // without gravity they don't sink.
    glare.main.startLifetime = FloatRange(0.08f, 0.14f);
    glare.main.gravityModifier = 0.0f;
    // Reduced motion spares the player the flash.
    glare.main.playOnAwake = !PlayerOptions::ReducedMotion(world);
    if (PlayerOptions::ReducedMotion(world)) flash.SetActive(false);
    GameObject& burst = AddChild(root, "Burst");
    ParticleSystem& fire = AddBurstEffect(burst, {1.0f, 0.45f, 0.1f, 1.0f}, 60, 9.0f, 0.6f);
    fire.main.duration = 1.2f;
    fire.main.startLifetime = FloatRange(0.6f, 1.2f);
    fire.shape.shapeType = ParticleShapeType::Sphere;
    // AddBurstEffect makes effects that wait to be played; this one has to start by itself when
    // the template is spawned, as does the smoke.
    fire.main.playOnAwake = true;
    GameObject& smoke = AddChild(root, "Smoke");
    ParticleSystem& puff = AddBurstEffect(smoke, {0.3f, 0.3f, 0.3f, 0.8f}, 25, 3.0f, 1.2f);
    puff.main.playOnAwake = true;

    GameObject& body = AddChild(root, "KnockedDown");
    body.AddComponent<SkinnedMeshRenderer>(std::string(FigureName(0)), FigureMaterial(0, false));
    root.AddComponent<KnockDown>().figure = body;
    return root;
}

}  // namespace

// The controller is built on the first call and kept in a local static, so all runners share one
// instance. It is const because a change would reach every animator using it.
std::shared_ptr<const AnimatorController> RunnerAnimatorController() {
    static const std::shared_ptr<const AnimatorController> controller = [] {
        using Parameter = Player::AnimatorParameter;
        auto built = std::make_shared<AnimatorController>();
        built->AddTrigger(Parameter::Run);
        built->AddBool(Parameter::IsGrounded);
        built->AddTrigger(Parameter::Jump);
        built->AddTrigger(Parameter::GetDown);
        built->AddBool(Parameter::IsRolling);
        built->AddBool(Parameter::IsDriving);

        built->AddState("Idle", 1.0f, true);
        // Event times are fractions of the clip, not seconds: 0.25 and 0.75 of 0.6 s put the steps
        // at 0.15 s and 0.45 s, evenly spaced through the loop.
        built->AddState("Run", 0.6f, true).AddEvent(0.25f, "PlayFootstepSFX").AddEvent(0.75f, "PlayFootstepSFX");
        built->AddState("Jump", 0.4f);
        built->AddState("Fall", 0.5f, true);
        // StopRoll fires at 0.95 of 0.9 s, about 0.855 s, shortly before the clip ends. The exit
        // hook also covers a roll cut short, for example by a jump.
        built->AddState("Roll", kRollClipLength).AddEvent(0.95f, "StopRoll").AddExitHook("OnStateExit");
        built->AddState("Ride", 1.0f, true);

        built->AddTransition("Idle", "Run").If(Parameter::Run);
        // A fast fall dives first; the roll it starts plays once the dive has taken the trigger.
        // A second dive during the roll leaves it rolling: leaving the roll state would end it.
        built->AddAnyStateTransition("Fall").If(Parameter::GetDown).IfNot(Parameter::IsGrounded).IgnoredIn("Roll");
        built->AddAnyStateTransition("Roll").If(Parameter::IsRolling);
        built->AddAnyStateTransition("Jump").If(Parameter::Jump);
        // On the ground GetDown leads to Ride or Run depending on IsDriving, and in the air to
        // Fall above. The three sets of conditions exclude one another.
        built->AddAnyStateTransition("Ride").If(Parameter::GetDown).If(Parameter::IsDriving).If(Parameter::IsGrounded);
        built->AddAnyStateTransition("Run")
            .If(Parameter::GetDown)
            .IfNot(Parameter::IsDriving)
            .If(Parameter::IsGrounded);
        // Jump does not loop: after its 0.4 s it passes to Fall, which loops until the runner is
        // grounded.
        built->AddTransition("Jump", "Fall").ExitTime(1.0f);
        built->AddTransition("Fall", "Ride").If(Parameter::IsGrounded).If(Parameter::IsDriving);
        built->AddTransition("Fall", "Run").If(Parameter::IsGrounded).IfNot(Parameter::IsDriving);
        // The Run rules out of Roll don't test IsDriving, so the Ride rule of each pair is added
        // first; a rider would match both, and the order settles it.
        built->AddTransition("Roll", "Ride").IfNot(Parameter::IsRolling).If(Parameter::IsDriving);
        built->AddTransition("Roll", "Run").IfNot(Parameter::IsRolling);
        // This pair ends the roll with its clip even if IsRolling is still set.
        built->AddTransition("Roll", "Ride").ExitTime(1.0f).If(Parameter::IsDriving);
        built->AddTransition("Roll", "Run").ExitTime(1.0f);
        return std::shared_ptr<const AnimatorController>(std::move(built));
    }();
    return controller;
}

void RegisterRunnerPrefabs(TemplateRegistry& templates) {
    for (int index = 0; index < static_cast<int>(kRunnerTemplates.size()); ++index) {
        // The index is captured by value because the builder runs after this loop is over.
        templates.Register(std::string(kRunnerTemplates[index]),
                           [index](World& world) -> GameObject& { return BuildRunner(world, index); });
    }
    templates.Register(std::string(kRingCollectEffect), BuildRingCollectBurst);
    templates.Register(std::string(kDeathEffect), BuildDeathExplosion);
}
