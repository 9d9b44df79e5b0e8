#pragma once
#include <string_view>
#include <vector>

#include "Platform/Core/Math.h"
#include "Platform/Render/Looks.h"
#include "Platform/Render/Material.h"

class Animator;

// The three runner characters ("Boy", "Girl", "Hero" as mesh names), built from primitives and posed procedurally. A figure stands with
// its feet at its object's origin, faces +z and is about 1.7 units tall.
//
// Poses follow the animation state: its name picks the pose ("Run", "Jump", "Fall", "Roll", "Ride",
// "Walk", "Idle", matched as words inside the state name, so "RunFast" or "Skooter_Jump" work too),
// its normalised time the phase within it, and a transition blends into the next state's pose. The
// runner's bools refine it: "IsDriving" turns running into riding, a run while not "IsGrounded"
// reads as falling.
enum class FigurePoseKind { Idle, Walk, Run, Jump, Fall, Roll, Ride };

bool IsFigureName(std::string_view mesh);

// The pose kind a state name stands for; Idle when nothing matches.
FigurePoseKind PoseKindOfState(std::string_view stateName);

// What the figure is doing, read from its animator (none: idle, breathing on `seconds`).
struct FigureMotion {
    FigurePoseKind kind = FigurePoseKind::Idle;
    float time = 0.0f;  // normalised time in the state
    FigurePoseKind nextKind = FigurePoseKind::Idle;
    float nextTime = 0.0f;
    float blend = 0.0f;  // 0: all `kind`, 1: all `nextKind`
};
FigureMotion ReadFigureMotion(const Animator* animator, float seconds);

// Appends the posed figure's parts. The material's colour is the main outfit colour; "_Secondary",
// "_Skin", "_Hair", "_Shoes", "_Accent" and "_EyesClosed" refine it, falling back on the figure's
// own palette.
void PoseFigure(std::string_view figure, const Material& material, const FigureMotion& motion,
                std::vector<FigurePart>& parts);

// The materials a character ships with: index 0 "Boy", 1 "Girl", 2 "Hero"; the dark skin is the
// alternative look sold in the shop. Blinking is the same material with closed eyes.
Material FigureMaterial(int characterIndex, bool darkSkin);
Material BlinkMaterial(const Material& open);
std::string_view FigureName(int characterIndex);

// Registers the three figures, posed from their animators.
void RegisterRunnerFigures(FigureRegistry& figures);
