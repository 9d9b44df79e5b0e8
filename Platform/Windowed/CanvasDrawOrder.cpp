#include "Platform/Windowed/CanvasDrawOrder.h"

#include <algorithm>
#include <optional>

namespace {

// Edges that meet count as touching: a shared border row must keep its order too.
bool Touch(const CanvasQuad& a, const CanvasQuad& b) {
    return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y;
}

// Beyond this many comparisons for one quad, it is taken to touch what it was compared with:
// safe, and it keeps a screen full of letters from costing more than it saves.
constexpr int kMostComparisons = 512;

struct Group {
    CanvasDraw draw;
    CanvasQuad bounds;
};

bool TouchesAny(const Group& group, const CanvasQuad& quad, std::span<const CanvasQuad> quads, int& budget) {
    if (!Touch(group.bounds, quad)) return false;
    for (auto it = group.draw.quads.rbegin(); it != group.draw.quads.rend(); ++it) {
        if (--budget <= 0 || Touch(quads[*it], quad)) return true;
    }
    return false;
}

// The group the quad joins: the earliest one of its program after the last group it touches;
// none when it must start a new group at the end.
std::optional<size_t> Destination(const std::vector<Group>& groups, const CanvasQuad& quad,
                                  std::span<const CanvasQuad> quads) {
    std::optional<size_t> candidate;
    int budget = kMostComparisons;
    for (size_t i = groups.size(); i-- > 0;) {
        const bool same = groups[i].draw.program == quad.program;
        if (same) candidate = i;
        // Joining the last group, or one of its program that it touches, keeps every order.
        if (same && i + 1 == groups.size()) return i;
        if (TouchesAny(groups[i], quad, quads, budget)) return same ? std::optional<size_t>(i) : candidate;
    }
    return candidate;
}

}  // namespace

std::vector<CanvasDraw> GroupIntoDraws(std::span<const CanvasQuad> quads) {
    std::vector<Group> groups;
    for (size_t q = 0; q < quads.size(); ++q) {
        const CanvasQuad& quad = quads[q];
        const std::optional<size_t> into = Destination(groups, quad, quads);
        if (!into) {
            groups.push_back({CanvasDraw{quad.program, {}}, quad});
        }
        Group& group = into ? groups[*into] : groups.back();
        group.draw.quads.push_back(q);
        group.bounds.min = glm::min(group.bounds.min, quad.min);
        group.bounds.max = glm::max(group.bounds.max, quad.max);
    }
    std::vector<CanvasDraw> draws;
    draws.reserve(groups.size());
    for (Group& group : groups) draws.push_back(std::move(group.draw));
    return draws;
}
