/*
 * Poses the three runners in code and turns them into lists of coloured mesh parts. A registered
 * callback reads the Animator into a motion (a pose kind, a time and a possible blend), computes
 * joint angles from it, and places parts along a chain of joint matrices. Nothing is remembered
 * between calls: the look comes from the figure's name and its material, the movement from the
 * Animator or the seconds passed in. Material colours and the blink travel as named properties, so
 * the functions that write them and the one that reads them must use the same names.
 */
#include "Assets/Looks/RunnerFigures.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <optional>
#include <string>

#include "Platform/Animation/Animator.h"

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kTau = 2.0f * kPi;

// Joint angles in radians. Swings are positive forward, bends positive the way the joint folds.
struct Pose {
    float lift = 0.0f;  // hips up (+) or down (-) from standing height
    float lean = 0.0f;  // torso pitched forward
    float twist = 0.0f;  // torso turned about y
    float spin = 0.0f;  // whole body turned forward about its middle (a roll)
    float tilt = 0.0f;  // whole body leaning sideways
    float head = 0.0f;  // head nod forward
    std::array<float, 2> thigh{0.0f, 0.0f};  // left, right
    std::array<float, 2> knee{0.0f, 0.0f};
    // Positive spreads a leg outward on either side, since BuildFigure flips the sign for the
    // left; armSpread works the same way.
    std::array<float, 2> legSpread{0.0f, 0.0f};
    std::array<float, 2> arm{0.0f, 0.0f};
    // A pose that doesn't set a field keeps its default: idling and rolling leave the arms 0.12
    // out.
    std::array<float, 2> armSpread{0.12f, 0.12f};
    std::array<float, 2> elbow{0.2f, 0.2f};
    // The Girl's ponytail swings by this value too.
    float cape = 0.2f;  // how far a cape flies back
};

// Blends each field in a straight line, from a at t = 0 to b at t = 1. A field added to Pose needs
// a line here, or it would drop to its default during every blend.
Pose Mix(const Pose& a, const Pose& b, float t) {
    auto mix = [t](float x, float y) { return x + (y - x) * t; };
    Pose p;
    p.lift = mix(a.lift, b.lift);
    p.lean = mix(a.lean, b.lean);
    p.twist = mix(a.twist, b.twist);
    p.spin = mix(a.spin, b.spin);
    p.tilt = mix(a.tilt, b.tilt);
    p.head = mix(a.head, b.head);
    for (size_t i = 0; i < 2; ++i) {
        p.thigh[i] = mix(a.thigh[i], b.thigh[i]);
        p.knee[i] = mix(a.knee[i], b.knee[i]);
        p.legSpread[i] = mix(a.legSpread[i], b.legSpread[i]);
        p.arm[i] = mix(a.arm[i], b.arm[i]);
        p.armSpread[i] = mix(a.armSpread[i], b.armSpread[i]);
        p.elbow[i] = mix(a.elbow[i], b.elbow[i]);
    }
    p.cape = mix(a.cape, b.cape);
    return p;
}

// Eases from 0 to 1 with no speed at either end; 0.25 gives 0.16. The clamp lets callers pass
// scaled and shifted times: below 0 counts as not begun, above 1 as finished.
float Smooth(float x) {
    x = std::clamp(x, 0.0f, 1.0f);
    return x * x * (3.0f - 2.0f * x);
}

// One breath per unit of time. Everything follows a sine of whole turns, so time may grow without
// wrapping.
Pose IdlePose(float t) {
    Pose p;
    const float breath = std::sin(t * kTau);
    p.lift = 0.01f * breath;
    p.arm = {0.05f, 0.05f};
    p.elbow = {0.25f + 0.05f * breath, 0.25f + 0.05f * breath};
    p.head = -0.03f * breath;
    p.cape = 0.08f;
    return p;
}

// One stride per normalised unit: left foot forward at 0.25, right at 0.75.
Pose StridePose(float t, float reach, float lean) {
    // Walking and running share this cycle; reach scales the swings and lean pitches the torso. At
    // t = 0.25, s is 1 and the left thigh is furthest forward.
    Pose p;
    const float s = std::sin(t * kTau);
    const float c = std::cos(t * kTau);
    // The absolute value makes the hips rise twice a stride, once per step. In a run they are
    // 0.024 up as the legs pass each other and 0.036 down when the feet are furthest apart.
    p.lift = 0.06f * reach * (std::abs(c) - 0.6f);
    p.lean = lean;
    // Turns the right shoulder forward with the left leg, against the stride.
    p.twist = -0.12f * reach * s;
    // Takes back part of the lean so the face looks ahead: a run leans 0.28 and the head returns
    // 0.168.
    p.head = -lean * 0.6f;
    // The thighs mirror each other. In the knees below, the max stops the fold from going
    // negative, so a knee never straightens past its resting 0.25; at full reach it bends up to
    // 1.55.
    p.thigh = {reach * 0.95f * s, -reach * 0.95f * s};
    // The trailing leg folds as it swings through; the leading leg stays nearly straight.
    p.knee = {0.25f + reach * 1.3f * std::max(0.0f, -std::sin(t * kTau + 0.9f)),
              0.25f + reach * 1.3f * std::max(0.0f, std::sin(t * kTau + 0.9f))};
    // Each arm swings against the leg on its own side.
    p.arm = {-reach * 0.9f * s, reach * 0.9f * s};
    p.elbow = {0.5f + reach * 0.9f, 0.5f + reach * 0.9f};
    p.armSpread = {0.15f, 0.15f};
    p.cape = 0.3f + 0.6f * reach + 0.1f * c;
    return p;
}

// The tuck reaches 1 at t = 1 / 2.2 = 0.45, holds until 0.55 and is back to 0 at 0.95, so the legs
// are extended again before the end. The left thigh goes from 0.5 to 1.4 and back.
Pose JumpPose(float t) {
    // Push off, tuck at the top, reach down for the landing.
    const float tuck = Smooth(t * 2.2f) * (1.0f - Smooth((t - 0.55f) * 2.5f));
    Pose p;
    p.lift = 0.08f * tuck;
    p.lean = 0.15f;
    p.thigh = {0.5f + 0.9f * tuck, 0.2f + 0.6f * tuck};
    p.knee = {0.5f + 1.3f * tuck, 0.4f + 1.1f * tuck};
    p.arm = {2.2f - 0.6f * tuck, 1.7f - 0.4f * tuck};
    p.armSpread = {0.45f, 0.45f};
    p.elbow = {0.3f, 0.3f};
    p.head = -0.1f;
    p.cape = 1.0f;
    return p;
}

Pose FallPose(float t) {
    Pose p;
    // Two waves per unit of time, with opposite signs on the arms: as one rises to 2.7 the other
    // drops to 2.3.
    const float wave = std::sin(t * kTau * 2.0f);
    p.lean = -0.05f;
    p.thigh = {0.25f, -0.1f};
    p.knee = {0.35f, 0.55f};
    p.legSpread = {0.12f, 0.12f};
    p.arm = {2.5f + 0.2f * wave, 2.5f - 0.2f * wave};
    p.armSpread = {0.9f, 0.9f};
    p.elbow = {0.35f, 0.35f};
    p.head = 0.15f;
    p.cape = 1.4f;
    return p;
}

Pose RollPose(float t) {
    // Tucked into a ball, one forward turn over the roll.
    Pose p;
    // Fully tucked from t = 0.17 to 0.85, then opening. Every joint angle is scaled by it, so the
    // figure folds and unfolds as one.
    const float in = Smooth(t * 6.0f) * (1.0f - Smooth((t - 0.85f) * 6.0f));
    p.lift = -0.42f * in;
    // Ends on exactly one full turn, which looks the same as none, so a roll held at t = 1 stands
    // upright.
    p.spin = kTau * Smooth(t);
    p.lean = 0.6f * in;
    p.head = 0.5f * in;
    p.thigh = {2.1f * in, 2.1f * in};
    p.knee = {2.3f * in, 2.3f * in};
    p.arm = {1.1f * in, 1.1f * in};
    p.elbow = {1.9f * in, 1.9f * in};
    p.cape = 0.9f;
    return p;
}

Pose RidePose(float t) {
    // On the scooter: one foot forward on the deck, hands on the bar, a little bounce.
    Pose p;
    // Two bounces per unit of time, ending where they began, so the ride loops without a jolt.
    const float bounce = std::sin(t * kTau * 2.0f);
    p.lift = 0.22f + 0.015f * bounce;
    p.lean = 0.22f;
    p.thigh = {0.35f, -0.15f};
    p.knee = {0.55f, 0.35f};
    p.arm = {1.25f, 1.25f};
    p.armSpread = {0.05f, 0.05f};
    p.elbow = {0.45f, 0.45f};
    p.head = -0.12f;
    p.cape = 1.2f + 0.1f * bounce;
    return p;
}

// Jump and Roll play once, so their time is clamped and a longer state holds the last pose. The
// others are periodic and take time as it comes. Idle leaves the switch to share the final return,
// which also catches a value outside the enum.
Pose PoseOf(FigurePoseKind kind, float t) {
    switch (kind) {
        case FigurePoseKind::Walk: return StridePose(t, 0.45f, 0.04f);
        case FigurePoseKind::Run: return StridePose(t, 1.0f, 0.28f);
        case FigurePoseKind::Jump: return JumpPose(std::clamp(t, 0.0f, 1.0f));
        case FigurePoseKind::Fall: return FallPose(t);
        case FigurePoseKind::Roll: return RollPose(std::clamp(t, 0.0f, 1.0f));
        case FigurePoseKind::Ride: return RidePose(t);
        case FigurePoseKind::Idle: break;
    }
    return IdlePose(t);
}

// --- Looks ---------------------------------------------------------------------------------------

enum class Style { Boy, Girl, Hero };

// Filled by position in DefaultPalette and PoseFigure. All members have the same type, so
// reordering them would swap colours without a compile error.
struct Palette {
    Color outfit, secondary, skin, hair, shoes, accent;
};

// The dark variant is a whole second colour set, not just another skin tone: the boy's hair, for
// one, goes from blue to yellow.
Palette DefaultPalette(Style style, bool dark) {
    switch (style) {
        case Style::Boy:
            return dark ? Palette{{0.17f, 0.17f, 0.22f, 1}, {0.09f, 0.09f, 0.12f, 1}, {0.98f, 0.78f, 0.62f, 1},
                                  {1.0f, 0.82f, 0.15f, 1},  {0.92f, 0.2f, 0.22f, 1},  {0.62f, 0.3f, 0.95f, 1}}
                        : Palette{{0.97f, 0.36f, 0.24f, 1}, {0.2f, 0.32f, 0.62f, 1},  {1.0f, 0.8f, 0.64f, 1},
                                  {0.18f, 0.48f, 1.0f, 1},  {0.96f, 0.96f, 0.96f, 1}, {1.0f, 0.84f, 0.2f, 1}};
        case Style::Girl:
            return dark ? Palette{{0.24f, 0.13f, 0.34f, 1}, {0.1f, 0.08f, 0.14f, 1},  {0.95f, 0.74f, 0.6f, 1},
                                  {0.9f, 0.12f, 0.4f, 1},   {0.12f, 0.12f, 0.14f, 1}, {0.3f, 0.95f, 0.85f, 1}}
                        : Palette{{1.0f, 0.46f, 0.7f, 1},  {0.38f, 0.27f, 0.8f, 1}, {0.96f, 0.76f, 0.6f, 1},
                                  {0.5f, 0.27f, 0.12f, 1}, {1.0f, 1.0f, 1.0f, 1},   {1.0f, 0.85f, 0.25f, 1}};
        case Style::Hero: break;
    }
    return dark ? Palette{{0.12f, 0.12f, 0.14f, 1}, {0.16f, 0.16f, 0.2f, 1},  {0.9f, 0.7f, 0.56f, 1},
                          {0.1f, 0.08f, 0.08f, 1},  {0.46f, 0.14f, 0.62f, 1}, {0.3f, 0.9f, 0.95f, 1}}
                : Palette{{0.16f, 0.42f, 0.98f, 1}, {0.12f, 0.28f, 0.78f, 1}, {0.93f, 0.72f, 0.56f, 1},
                          {0.12f, 0.1f, 0.1f, 1},   {0.92f, 0.16f, 0.2f, 1},  {1.0f, 0.85f, 0.15f, 1}};
}

// Matches exactly, including case. An empty result is how callers learn that a name is no figure.
std::optional<Style> StyleOf(std::string_view figure) {
    if (figure == "Boy") return Style::Boy;
    if (figure == "Girl") return Style::Girl;
    if (figure == "Hero") return Style::Hero;
    return std::nullopt;
}

// Short forms for matrix chains, read from parent to child: the rightmost factor acts on the part
// first. A positive Rx tips what stands up forward and what hangs down backward, which is why
// BuildFigure negates thigh, arm and elbow angles but not lean or knee.
Matrix4 Rx(float a) { return glm::rotate(Matrix4(1.0f), a, Vectors::right); }
Matrix4 Ry(float a) { return glm::rotate(Matrix4(1.0f), a, Vectors::up); }
Matrix4 Rz(float a) { return glm::rotate(Matrix4(1.0f), a, Vectors::forward); }
Matrix4 T(float x, float y, float z) { return glm::translate(Matrix4(1.0f), Vector3(x, y, z)); }
Matrix4 S(float x, float y, float z) { return glm::scale(Matrix4(1.0f), Vector3(x, y, z)); }

// Appends to the caller's list without clearing it, and holds it by reference, so the list must
// outlive the builder.
class Builder {
public:
    explicit Builder(std::vector<FigurePart>& out) : parts(out) {}
    void Add(std::string_view mesh, const Matrix4& m, const Color& color, Vector3 glow = Vector3(0.0f)) {
        parts.push_back({mesh, m, color, glow});
    }

private:
    std::vector<FigurePart>& parts;
};

// The limb lengths below run from joint to joint: each moves the next joint and centres the box
// between them. The hip height isn't derived from the leg lengths, so adjust it with them.
constexpr float kHip = 0.8f;  // hip joint height standing
constexpr float kThigh = 0.4f;
constexpr float kShin = 0.38f;
constexpr float kTorso = 0.5f;
constexpr float kUpperArm = 0.28f;
constexpr float kForearm = 0.26f;

// Walks the skeleton outward: the body carries the hips, the hips carry the legs and chest, and
// the chest carries the arms and head. Sizes are multiplied in only at the Add calls; in a joint's
// own matrix they would stretch everything attached further out.
void BuildFigure(Style style, const Palette& c, bool eyesClosed, const Pose& p, std::vector<FigurePart>& out) {
    Builder b(out);
    const Color eye{0.08f, 0.08f, 0.12f, 1.0f};
    const Color white{1.0f, 1.0f, 1.0f, 1.0f};

    // Whole body: sideways tilt, then a forward turn about the middle of the tucked body.
    const float middle = 0.55f;
    // Shifting down and back up makes the turn pivot at 0.55 instead of at the ground. Halfway
    // through a roll, hips tucked at 0.38 come round to 0.72.
    const Matrix4 body = T(0, middle, 0) * Rz(p.tilt) * Rx(p.spin) * T(0, -middle, 0);
    const Matrix4 hips = body * T(0, kHip + p.lift, 0);

    // Pelvis and legs.
    b.Add("RoundedBox", hips * T(0, 0.02f, 0) * S(0.36f, 0.2f, 0.24f), c.secondary);
    for (int side = 0; side < 2; ++side) {
        const float x = side == 0 ? -0.1f : 0.1f;
        const float spread =
            side == 0 ? -p.legSpread[static_cast<size_t>(side)] : p.legSpread[static_cast<size_t>(side)];
        const Matrix4 thigh = hips * T(x, -0.04f, 0) * Rz(spread) * Rx(-p.thigh[static_cast<size_t>(side)]);
        b.Add("RoundedBox", thigh * T(0, -kThigh * 0.5f, 0) * S(0.17f, kThigh + 0.04f, 0.18f), c.secondary);
        // Moving to the thigh's end before turning makes the shin hinge at the knee, not at the
        // hip.
        const Matrix4 shin = thigh * T(0, -kThigh, 0) * Rx(p.knee[static_cast<size_t>(side)]);
        const Color shinColor = style == Style::Girl ? c.skin : c.secondary;
        b.Add("RoundedBox", shin * T(0, -kShin * 0.5f, 0) * S(0.14f, kShin, 0.15f), shinColor);
        // Shoes point forward and stay level with the shin's end.
        b.Add("RoundedBox", shin * T(0, -kShin - 0.02f, 0.05f) * S(0.17f, 0.11f, 0.3f), c.shoes);
        // The boot's cuff is slightly thicker than the shin, 0.165 against 0.14, so it covers it.
        if (style == Style::Hero)
            b.Add("RoundedBox", shin * T(0, -kShin + 0.08f, 0) * S(0.165f, 0.16f, 0.175f), c.shoes);
    }
    if (style == Style::Girl) {
        // A skirt flaring from the waist.
        b.Add("Cone", hips * T(0, -0.02f, 0) * S(0.56f, 0.42f, 0.44f), c.secondary);
    }

    // Torso, pitched at the waist.
    const Matrix4 chest = hips * T(0, 0.08f, 0) * Rx(p.lean) * Ry(p.twist);
    // The box is raised by half its height so that the torso pivots at the waist.
    b.Add("RoundedBox", chest * T(0, kTorso * 0.5f, 0) * S(0.46f, kTorso, 0.28f), c.outfit);
    if (style == Style::Hero) {
        // The "Star" model faces -z and the figure faces +z, so it needs a half turn. Its centre
        // lies just beyond the chest's front at 0.14. This is the game's own Star mesh, so
        // reshaping that changes the emblem too.
        b.Add("Star", chest * T(0, kTorso * 0.62f, 0.145f) * Ry(kPi) * S(0.2f, 0.2f, 0.1f), c.accent, Vector3(0.15f));
        b.Add("RoundedBox", chest * T(0, 0.04f, 0) * S(0.48f, 0.08f, 0.3f), c.accent);  // belt
        // The cape hangs from the shoulders and flies back with speed.
        const Matrix4 cape = chest * T(0, kTorso - 0.02f, -0.15f) * Rx(-p.cape * 0.55f - 0.08f);
        b.Add("Box", cape * T(0, -0.33f, -0.02f) * S(0.5f, 0.7f, 0.04f), c.shoes);  // cape matches boots and gloves
    } else if (style == Style::Boy) {
        b.Add("RoundedBox", chest * T(0, kTorso * 0.55f, -0.2f) * S(0.34f, 0.36f, 0.14f), c.accent);  // backpack
        b.Add("Box", chest * T(0, kTorso * 0.62f, 0.142f) * S(0.2f, 0.06f, 0.02f), white);  // shirt stripe
    } else {
        b.Add("RoundedBox", chest * T(0, kTorso * 0.06f, 0) * S(0.48f, 0.07f, 0.3f), c.accent);  // waist band
    }

    // Arms.
    for (int side = 0; side < 2; ++side) {
        const size_t s = static_cast<size_t>(side);
        const float x = side == 0 ? -0.29f : 0.29f;
        const float spread = side == 0 ? -p.armSpread[s] : p.armSpread[s];
        const Matrix4 shoulder = chest * T(x, kTorso - 0.07f, 0) * Rz(spread) * Rx(-p.arm[s]);
        b.Add("RoundedBox", shoulder * T(0, -kUpperArm * 0.5f, 0) * S(0.13f, kUpperArm + 0.04f, 0.13f),
              style == Style::Girl ? c.skin : c.outfit);
        // The elbow folds forward, the opposite way from the knee, hence the minus.
        const Matrix4 elbow = shoulder * T(0, -kUpperArm, 0) * Rx(-p.elbow[s]);
        b.Add("RoundedBox", elbow * T(0, -kForearm * 0.5f, 0) * S(0.11f, kForearm, 0.11f),
              style == Style::Hero ? c.shoes : c.skin);
        b.Add("Sphere", elbow * T(0, -kForearm - 0.03f, 0) * S(0.13f, 0.13f, 0.13f),
              style == Style::Hero ? c.shoes : c.skin);
    }

    // Head: big and round so the character reads at a glance.
    const Matrix4 head = chest * T(0, kTorso + 0.05f, 0) * Rx(p.head) * T(0, 0.22f, 0.01f);
    // The head's centre lies 0.22 above the neck joint, half its height, so a nod swings it about
    // the neck.
    b.Add("Sphere", head * S(0.46f, 0.44f, 0.44f), c.skin);
    // A blink flattens the eye to a thin line and, below, leaves out its highlight, which would
    // otherwise stick out above and below that line.
    const float eyeHeight = eyesClosed ? 0.012f : 0.09f;
    for (float x : {-0.09f, 0.09f}) {
        b.Add("RoundedBox", head * T(x, 0.02f, 0.2f) * S(0.065f, eyeHeight, 0.04f), eye);
        if (!eyesClosed) b.Add("Box", head * T(x + 0.015f, 0.045f, 0.215f) * S(0.022f, 0.022f, 0.02f), white);
    }
    b.Add("Box", head * T(0, -0.1f, 0.205f) * S(0.1f, 0.025f, 0.02f), Color{0.75f, 0.3f, 0.3f, 1.0f});  // mouth

    switch (style) {
        case Style::Boy:
            // Spiky hair: a cap of hair and cones sticking up and back.
            b.Add("Sphere", head * T(0, 0.07f, -0.03f) * S(0.49f, 0.38f, 0.48f), c.hair);
            // Fans five spikes from a = -0.9 to 0.9. The middle one has no sideways lean, the
            // outer ones lean 0.45 outward, and all tip back by 0.7.
            for (int i = 0; i < 5; ++i) {
                const float a = -0.9f + 0.45f * static_cast<float>(i);
                b.Add("Cone", head * T(0.12f * a, 0.21f, -0.06f) * Rx(-0.7f) * Rz(-a * 0.5f) * S(0.13f, 0.26f, 0.13f),
                      c.hair);
            }
            b.Add("Cone", head * T(0, 0.16f, 0.17f) * Rx(1.1f) * S(0.16f, 0.2f, 0.12f), c.hair);  // fringe
            break;
        case Style::Girl:
            b.Add("Sphere", head * T(0, 0.06f, -0.03f) * S(0.5f, 0.4f, 0.49f), c.hair);
            b.Add("Sphere", head * T(0, 0.12f, -0.27f) * S(0.17f, 0.17f, 0.17f), c.accent);  // hair tie
            // The shift after the turn hangs the ponytail below its tie, so it swings from there.
            // A running cape value of 0.9 lifts it to 0.35 + 0.36 = 0.71.
            b.Add("Capsule",
                  head * T(0, -0.06f, -0.33f) * Rx(0.35f + p.cape * 0.4f) * T(0, -0.12f, 0) * S(0.17f, 0.17f, 0.17f),
                  c.hair);
            b.Add("Box", head * T(0, 0.19f, 0.12f) * Rx(0.4f) * S(0.4f, 0.08f, 0.12f), c.hair);  // bangs
            break;
        case Style::Hero:
            b.Add("Sphere", head * T(0, 0.1f, -0.04f) * S(0.47f, 0.32f, 0.46f), c.hair);
            b.Add("Box", head * T(0, 0.03f, 0.19f) * S(0.4f, 0.09f, 0.06f), c.shoes);  // mask across the eyes
            // The white lenses reach in front of the mask, so they have to narrow for the blink as
            // well.
            for (float x : {-0.09f, 0.09f}) {
                b.Add("RoundedBox", head * T(x, 0.03f, 0.225f) * S(0.07f, eyesClosed ? 0.012f : 0.05f, 0.02f), white);
            }
            break;
    }
}

// Finds the text anywhere, even inside a longer word, and minds case, so the caller lowers the
// name first.
bool ContainsWord(const std::string& haystack, std::string_view needle) {
    return haystack.find(needle) != std::string::npos;
}

}  // namespace

bool IsFigureName(std::string_view mesh) { return StyleOf(mesh).has_value(); }

// An index out of range, negative included, gives the Boy, so the result is always a name StyleOf
// knows.
std::string_view FigureName(int characterIndex) {
    switch (characterIndex) {
        case 1: return "Girl";
        case 2: return "Hero";
        default: return "Boy";
    }
}

FigurePoseKind PoseKindOfState(std::string_view stateName) {
    std::string name(stateName);
    // Taking each character as unsigned matters: tolower is undefined for negative values other
    // than EOF.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char ch) { return std::tolower(ch); });
    // The first match wins, so the order of these tests sets the priority: a state called
    // "JumpDown" is a jump, not a fall.
    if (ContainsWord(name, "roll") || ContainsWord(name, "slide")) return FigurePoseKind::Roll;
    if (ContainsWord(name, "jump")) return FigurePoseKind::Jump;
    if (ContainsWord(name, "fall") || ContainsWord(name, "down") || ContainsWord(name, "air"))
        return FigurePoseKind::Fall;
    if (ContainsWord(name, "driv") || ContainsWord(name, "ride") || ContainsWord(name, "skoot") ||
        ContainsWord(name, "scoot")) {
        return FigurePoseKind::Ride;
    }
    if (ContainsWord(name, "run")) return FigurePoseKind::Run;
    if (ContainsWord(name, "walk") || ContainsWord(name, "stroll")) return FigurePoseKind::Walk;
    return FigurePoseKind::Idle;
}

// Without an Animator or controller the figure still moves, at 0.3 units of time per second.
// Otherwise the state's name picks the pose and two parameters may correct it.
FigureMotion ReadFigureMotion(const Animator* animator, float seconds) {
    FigureMotion motion;
    if (!animator || !animator->Controller()) {
        motion.time = seconds * 0.3f;
        return motion;
    }
    const AnimatorController& controller = *animator->Controller();
    // A controller may lack a parameter, so each has a fallback. IsGrounded falls back to true, or
    // every run without it would become a fall.
    auto boolParameter = [&](std::string_view name, bool fallback) {
        return controller.FindParameter(name) >= 0 ? animator->GetBool(name) : fallback;
    };
    const bool driving = boolParameter("IsDriving", false);
    const bool grounded = boolParameter("IsGrounded", true);
    // Corrects only Run, and driving is tested first, so a rider off the ground keeps riding. The
    // current and the next state both pass through it, so a blend ends on the corrected pose.
    auto refine = [&](FigurePoseKind kind) {
        if (kind == FigurePoseKind::Run && driving) return FigurePoseKind::Ride;
        if (kind == FigurePoseKind::Run && !grounded) return FigurePoseKind::Fall;
        return kind;
    };
    motion.kind = refine(PoseKindOfState(animator->CurrentStateName()));
    motion.time = animator->NormalizedTime();
    if (animator->IsInTransition()) {
        motion.nextKind = refine(PoseKindOfState(animator->NextStateName()));
        motion.blend = animator->TransitionProgress();
        // The incoming pose is held at its start while it fades in.
        motion.nextTime = 0.0f;
    } else {
        motion.nextKind = motion.kind;
    }
    return motion;
}

void PoseFigure(std::string_view figure, const Material& material, const FigureMotion& motion,
                std::vector<FigurePart>& parts) {
    const std::optional<Style> style = StyleOf(figure);
    // An unknown name adds no parts.
    if (!style) return;
    // The light colours fill in for properties the material lacks; the outfit is the material's
    // main colour and has no fallback.
    const Palette own = DefaultPalette(*style, false);
    const Palette palette{material.color,
                          material.GetColor("_Secondary", own.secondary),
                          material.GetColor("_Skin", own.skin),
                          material.GetColor("_Hair", own.hair),
                          material.GetColor("_Shoes", own.shoes),
                          material.GetColor("_Accent", own.accent)};
    Pose pose = PoseOf(motion.kind, motion.time);
    // The second pose is computed only during a blend. Easing the progress starts and ends the
    // change gently.
    if (motion.blend > 0.0f) pose = Mix(pose, PoseOf(motion.nextKind, motion.nextTime), Smooth(motion.blend));
    BuildFigure(*style, palette, material.GetFloat("_EyesClosed") > 0.5f, pose, parts);
}

Material FigureMaterial(int characterIndex, bool darkSkin) {
    const std::string_view figure = FigureName(characterIndex);
    // StyleOf can be dereferenced unchecked because FigureName returns only names it accepts.
    const Palette p = DefaultPalette(*StyleOf(figure), darkSkin);
    Material material(std::string(figure) + (darkSkin ? "Dark" : "Default"), p.outfit);
    // These property names must match the ones PoseFigure reads; a mismatch would quietly show the
    // light default.
    material.SetColor("_Secondary", p.secondary)
        .SetColor("_Skin", p.skin)
        .SetColor("_Hair", p.hair)
        .SetColor("_Shoes", p.shoes)
        .SetColor("_Accent", p.accent);
    return material;
}

Material BlinkMaterial(const Material& open) {
    // Works on a copy, so the open-eyed material stays as it was. "BoyDefault" becomes
    // "BoyDefaultBlink".
    Material closed = open;
    closed.name += "Blink";
    closed.SetFloat("_EyesClosed", 1.0f);
    return closed;
}

void RegisterRunnerFigures(FigureRegistry& figures) {
    // The count must match FigureName's cases: index 3 would register "Boy" again.
    for (int index = 0; index < 3; ++index) {
        const std::string_view figure = FigureName(index);
        // The name is captured by value because the loop variable is gone when the callback runs;
        // the view stays valid since it points at a string literal.
        figures.Register(std::string(figure), [figure](const Material& material, const Animator* animator,
                                                       float seconds, std::vector<FigurePart>& parts) {
            PoseFigure(figure, material, ReadFigureMotion(animator, seconds), parts);
        });
    }
}
