#pragma once
// Plans the aims of the shots left: a beam search over sequences of aims, each aim known by the
// tufts it cuts from the lawn as it stands and whether it meets a bystander. A plan's worth is
// the share its aims cut together, so the search needs each aim tried once, not each sequence.
// levelcheck measures the aims in the real game and replays the plans it finds; the --autoplay
// bot predicts them from the aim line.
#include <cstddef>
#include <vector>

class AimPlanner {
public:
    struct Aim {
        float yaw = 0;
        /// Every tuft of the lawn, in one fixed order: whether this aim cuts it.
        std::vector<bool> cuts;
        /// The aim meets a bystander; plans never use it.
        bool hitsBystander = false;
    };

    struct Plan {
        std::vector<float> yaws;
        /// Share of the tufts cut once every aim of the plan has run, 0 to 1.
        float share = 0;
    };

    /// The plans of one to `shots` aims the search kept, `beamWidth` at each length, best share
    /// first (fewer aims first among equal shares). `alreadyCut` (empty, or one entry per tuft)
    /// counts as cut before the first aim.
    static std::vector<Plan> Search(const std::vector<Aim>& aims, int shots, size_t beamWidth,
                                    const std::vector<bool>& alreadyCut = {});
    /// The plans of Search that reach `target`, best share first (the most to spare), then fewest aims.
    static std::vector<Plan> Reaching(std::vector<Plan> plans, float target);
};
