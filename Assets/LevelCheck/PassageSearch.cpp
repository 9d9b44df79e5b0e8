#include "Assets/LevelCheck/PassageSearch.h"

#include <algorithm>
#include <cstdint>
#include <unordered_set>

namespace {

class Search {
public:
    Search(const Course& course, const SearchBounds& bounds) : course(course), bounds(bounds) {}

    bool Explore(std::vector<PlannedMove>& moves, int firstFree) {
        if (result.rollouts >= bounds.rollouts) {
            result.boundReached = true;
            return false;
        }
        const Rollout rollout = RunCourse(course, moves);
        ++result.rollouts;
        result.frames += rollout.frames;
        if (rollout.passed) {
            Keep(moves, rollout);
            return true;
        }
        // Decisions just before the death first, nearest first: most deaths are mended there. A
        // state is hopeless once every move from it and every decision after it has failed.
        const int last = static_cast<int>(rollout.states.size()) - 1;
        std::vector<std::uint64_t> tried;
        for (const int decision : TryOrder(std::max(firstFree, last - bounds.decisionsBack), last)) {
            const DecisionState& state = rollout.states[static_cast<size_t>(decision)];
            const std::uint64_t seen = state.key * 1000003ULL + static_cast<std::uint64_t>(decision);
            if (hopeless.contains(seen)) continue;
            for (const PassageMove move : MovesFrom(state)) {
                moves.push_back({decision, move});
                if (Explore(moves, decision + 1)) return true;
                moves.pop_back();
                if (result.boundReached) return false;
            }
            tried.push_back(seen);
        }
        hopeless.insert(tried.begin(), tried.end());
        return false;
    }

    Passage result;

private:
    // The one before the last first (the last is usually too late to act), then back from the last.
    static std::vector<int> TryOrder(int first, int last) {
        std::vector<int> order;
        if (last - 1 >= first) order.push_back(last - 1);
        for (int decision = last; decision >= first; --decision) {
            if (decision != last - 1) order.push_back(decision);
        }
        return order;
    }

    // Only the moves that change something from this state.
    static std::vector<PassageMove> MovesFrom(const DecisionState& state) {
        std::vector<PassageMove> moves;
        if (state.lane > 0) moves.push_back(PassageMove::Left);
        if (state.lane < 2) moves.push_back(PassageMove::Right);
        if (state.grounded) moves.push_back(PassageMove::Jump);
        if (!state.grounded || !state.rolling) moves.push_back(PassageMove::Down);
        return moves;
    }

    void Keep(const std::vector<PlannedMove>& moves, const Rollout& rollout) {
        result.passed = true;
        result.moves = moves;
        for (const PlannedMove& move : moves) {
            const size_t at = static_cast<size_t>(move.decision);
            result.movedFrom.push_back(at < rollout.states.size() ? rollout.states[at] : DecisionState{});
        }
    }

    const Course& course;
    const SearchBounds& bounds;
    std::unordered_set<std::uint64_t> hopeless;  // (state, decision) from which nothing passes
};

}  // namespace

Passage SearchPassage(const Course& course, const SearchBounds& bounds, std::vector<PlannedMove> prefix) {
    Search search(course, bounds);
    const int firstFree = prefix.empty() ? 0 : prefix.back().decision + 1;
    search.Explore(prefix, firstFree);
    return search.result;
}
