#pragma once
// Records and replays a run by its levels: each level the game begins is a point a replay can
// start from. A recorded run tells its recorder there what a replay from that point must match,
// so that F9 saves the current level so far; a replay of one level gives the level it begins the
// random state that level began with.
#include <optional>
#include <string>

#include "app/ReplayHeader.h"

class LevelReplay {
public:
    /// In the running Application: records its input as `session` describes, streaming it to
    /// `file` when one is given (no `session`: nothing is recorded), and replays `replay`, the
    /// header of the recording given to play (none: no replay).
    LevelReplay(std::optional<ReplayHeader> session, std::optional<std::string> file, std::optional<ReplayHeader> replay);
    ~LevelReplay();
    LevelReplay(const LevelReplay&) = delete;
    LevelReplay& operator=(const LevelReplay&) = delete;

    /// F9: writes the replay of the current level so far beside the event log and says where it
    /// went, in a line on standard output and, when the game shows its screens, in a toast. The
    /// file's path; none when the run is not recorded or the file cannot be written (logged).
    std::optional<std::string> SaveCurrentLevel() const;

private:
    void OnLevelBegin();

    std::optional<ReplayHeader> session_;
    /// The random state the replayed level began with, until that level begins.
    std::optional<engine::Random::State> replayRandom_;
};
