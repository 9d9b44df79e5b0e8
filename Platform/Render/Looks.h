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
    // The primitive or registered mesh of that name, split into `segments` along its axes.
    std::optional<MeshData> Build(std::string_view name, const glm::ivec3& segments = glm::ivec3(1)) const;
    bool Has(std::string_view name) const;
    // The registered names (not the primitives), in name order.
    std::vector<std::string_view> Names() const;

private:
    std::map<std::string, Builder, std::less<>> builders;
};

// One piece of a posed figure: a mesh placed relative to the figure's object, in its own colours.
struct FigurePart {
    std::string_view mesh;
    Matrix4 local{1.0f};
    Color color;
    Vector3 emissive{0.0f};
};

// Named figures: a mesh name that stands for several parts, posed every frame from the object's
// material and animator (none when it has no animator) at `seconds` of game time.
class FigureRegistry {
public:
    using Poser = std::function<void(const Material& material, const Animator* animator, float seconds,
                                     std::vector<FigurePart>& parts)>;

    void Register(std::string name, Poser poser) { posers[std::move(name)] = std::move(poser); }
    const Poser* Find(std::string_view name) const {
        const auto it = posers.find(name);
        return it == posers.end() ? nullptr : &it->second;
    }

private:
    std::map<std::string, Poser, std::less<>> posers;
};

// Named pictures beyond the platform's shapes: a painter draws the picture into the rectangle,
// tinted by the image colour.
class SpriteRegistry {
public:
    using Painter = std::function<void(const PixelRect& rect, const Color& tint, SpriteCanvas& canvas)>;

    void Register(std::string name, Painter painter) { painters[std::move(name)] = std::move(painter); }
    const Painter* Find(std::string_view name) const {
        const auto it = painters.find(name);
        return it == painters.end() ? nullptr : &it->second;
    }

private:
    std::map<std::string, Painter, std::less<>> painters;
};

// What the game's looks add to the platform's primitives and shapes: installed as a server and
// filled by the game before launch; the renderer draws names it does not know as a box or a panel.
struct Looks {
    MeshRegistry meshes;
    FigureRegistry figures;
    SpriteRegistry sprites;
};
