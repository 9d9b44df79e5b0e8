#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Core/Math.h"
#include "Platform/Render/Material.h"
#include "Platform/Render/MeshData.h"

class Animator;
class SpriteCanvas;
struct PixelRect;

// Named meshes beyond the platform's primitives: a builder makes the mesh once, on first use.
class MeshRegistry {
public:
    using Builder = std::function<MeshData()>;

    void Register(std::string name, Builder builder) { builders[std::move(name)] = std::move(builder); }
    // From `distance` away the renderer draws `standIn` for `name`: a mesh of fewer facets for
    // where they are too small to tell apart, and each triangle costs the software rasteriser.
    void RegisterFarStandIn(std::string name, std::string standIn, float distance) {
        standIns[std::move(name)] = {std::move(standIn), distance};
    }
    // The mesh to draw for `name` at `distance` from the eye.
    std::string_view AtDistance(std::string_view name, float distance) const;
    // The primitive or registered mesh of that name, split into `segments` along its axes.
    std::optional<MeshData> Build(std::string_view name, const glm::ivec3& segments = glm::ivec3(1)) const;
    bool Has(std::string_view name) const;
    // The registered names (not the primitives), in name order.
    std::vector<std::string_view> Names() const;

private:
    struct StandIn {
        std::string mesh;
        float distance;
    };
    std::map<std::string, Builder, std::less<>> builders;
    std::map<std::string, StandIn, std::less<>> standIns;
};

// One piece of a posed figure: a mesh placed relative to the figure's object, in its own colours.
struct FigurePart {
    std::string_view mesh;
    Matrix4 local{1.0f};
    Color color;
    Vector3 emissive{0.0f};
};

// A table of named entries the game fills and the renderer looks up.
template <class Entry>
class NamedRegistry {
public:
    void Register(std::string name, Entry entry) { entries[std::move(name)] = std::move(entry); }
    const Entry* Find(std::string_view name) const {
        const auto it = entries.find(name);
        return it == entries.end() ? nullptr : &it->second;
    }

private:
    std::map<std::string, Entry, std::less<>> entries;
};

// Named figures: a mesh name that stands for several parts, posed every frame from the object's
// material and animator (none when it has no animator) at `seconds` of game time.
using FigurePoser = std::function<void(const Material& material, const Animator* animator, float seconds,
                                       std::vector<FigurePart>& parts)>;
class FigureRegistry : public NamedRegistry<FigurePoser> {
public:
    using Poser = FigurePoser;
};

// Named pictures beyond the platform's shapes: a painter draws the picture into the rectangle,
// tinted by the image colour.
using SpritePainterFunction = std::function<void(const PixelRect& rect, const Color& tint, SpriteCanvas& canvas)>;
class SpriteRegistry : public NamedRegistry<SpritePainterFunction> {
public:
    using Painter = SpritePainterFunction;
};

// What the game's looks add to the platform's primitives and shapes: installed as a server and
// filled by the game before launch; the renderer draws names it does not know as a box or a panel.
struct Looks {
    MeshRegistry meshes;
    FigureRegistry figures;
    SpriteRegistry sprites;
};
