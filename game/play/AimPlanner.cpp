/*
 * Grows sequences of aims one shot at a time and keeps the ones with the most cut tufts at each
 * length. A node carries the union of what its aims cut, so adding an aim only merges flags. Kept
 * nodes of each length become plans, and the plans are sorted once the search ends. Reaching
 * narrows such a list to a target share.
 */
#include "game/play/AimPlanner.h"

#include <algorithm>

namespace {
struct Node {
    std::vector<float> yaws;
    std::vector<bool> cut;
    size_t cutCount = 0;
};

size_t Count(const std::vector<bool>& cut) { return static_cast<size_t>(std::count(cut.begin(), cut.end(), true)); }
}  // namespace

std::vector<AimPlanner::Plan> AimPlanner::Search(const std::vector<Aim>& aims, int shots, size_t beamWidth,
                                                 const std::vector<bool>& alreadyCut) {
    size_t tufts = alreadyCut.size();
    // The longest list sets the lawn's size, so an index into any aim's cuts also fits a node's
    // flags. Entries missing from a shorter list count as uncut.
    for (const Aim& aim : aims) tufts = std::max(tufts, aim.cuts.size());
    std::vector<Plan> plans;
    if (tufts == 0) return plans;
    Node start{.yaws = {}, .cut = alreadyCut, .cutCount = 0};
    start.cut.resize(tufts, false);
    start.cutCount = Count(start.cut);
    std::vector<Node> beam{start};
    for (int depth = 0; depth < shots && !beam.empty(); ++depth) {
        std::vector<Node> next;
        for (const Node& node : beam) {
            for (const Aim& aim : aims) {
                if (aim.hitsBystander) continue;
                Node grown{.yaws = node.yaws, .cut = node.cut, .cutCount = 0};
                for (size_t i = 0; i < aim.cuts.size(); ++i)
                    if (aim.cuts[i]) grown.cut[i] = true;
                grown.cutCount = Count(grown.cut);
                // An aim that cuts nothing new is a wasted shot.
                if (grown.cutCount == node.cutCount) continue;
                grown.yaws.push_back(aim.yaw);
                next.push_back(std::move(grown));
            }
        }
        // The sort is stable, so nodes with equal counts stay in the order of the beam and the
        // aims, and the same input gives the same plans.
        std::stable_sort(next.begin(), next.end(), [](const Node& a, const Node& b) { return a.cutCount > b.cutCount; });
        // Two plans that cut exactly the same tufts are one plan to the later shots.
        std::vector<Node> kept;
        // The best nodes come first, so the scan can stop once the beam is full. Aims A then B and
        // B then A cut the same set, and the one met first stays. A beamWidth of 0 keeps nothing
        // and ends the search.
        for (Node& node : next) {
            if (kept.size() == beamWidth) break;
            if (std::any_of(kept.begin(), kept.end(), [&](const Node& other) { return other.cut == node.cut; })) continue;
            kept.push_back(std::move(node));
        }
        beam = std::move(kept);
        // Tufts cut before the first aim count towards the share: 50 cut already and 100 more out
        // of 200 give 0.75.
        for (const Node& node : beam)
            plans.push_back({.yaws = node.yaws, .share = static_cast<float>(node.cutCount) / static_cast<float>(tufts)});
    }
    std::stable_sort(plans.begin(), plans.end(), [](const Plan& a, const Plan& b) {
        // Exact comparison works here, since equal counts divided by the same tufts give the same
        // float.
        if (a.share != b.share) return a.share > b.share;
        return a.yaws.size() < b.yaws.size();
    });
    return plans;
}

std::vector<AimPlanner::Plan> AimPlanner::Reaching(std::vector<Plan> plans, float target) {
    std::erase_if(plans, [&](const Plan& plan) { return plan.share < target; });
    std::stable_sort(plans.begin(), plans.end(), [](const Plan& a, const Plan& b) {
        if (a.share != b.share) return a.share > b.share;
        return a.yaws.size() < b.yaws.size();
    });
    return plans;
}
