/*
 * Ties the input recorder and the random stream to the moment a level begins. The constructor
 * starts the recording, if there is a session, and subscribes to GameMain::OnLevelBegin; each such
 * event then restores a replayed random state once and marks a new start in the recorder.
 * SaveCurrentLevel later writes what the recorder holds.
 */
#include "app/LevelReplay.h"

#include <fmt/format.h>

#include <memory>

#include "engine/core/Delegate.h"
#include "engine/core/Time.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/InputSystem.h"
#include "engine/storage/Paths.h"
#include "game/GameMain.h"
#include "game/play/LevelModel.h"
#include "game/screens/ToastPanel.h"
#include "services/EventLog.h"

LevelReplay::LevelReplay(std::optional<ReplayHeader> session, std::optional<std::string> file,
                         std::optional<ReplayHeader> replay)
    : session_(std::move(session)), replayRandom_(replay ? replay->random : std::nullopt) {
    if (session_) engine::InputSystem::Record(std::make_unique<engine::InputRecorder>(session_->ToJson(), std::move(file)));
    GameMain::OnLevelBegin() += engine::Delegate<void()>::Bind<&LevelReplay::OnLevelBegin>(this);
}

// The event holds a delegate bound to `this`, so it must be taken off before the object goes, or
// the next level would call into a destroyed one.
LevelReplay::~LevelReplay() { GameMain::OnLevelBegin() -= engine::Delegate<void()>::Bind<&LevelReplay::OnLevelBegin>(this); }

void LevelReplay::OnLevelBegin() {
    // First the replayed level's stream, so that a replay recorded in turn starts from it too.
    if (replayRandom_) engine::Random::SetState(*std::exchange(replayRandom_, std::nullopt));
    engine::InputRecorder* recorder = engine::InputSystem::Recorder();
    if (session_ && recorder) recorder->MarkStart(session_->AtLevelBegin(LevelModel::Instance().LevelIndex()).ToJson());
}

std::optional<std::string> LevelReplay::SaveCurrentLevel() const {
    const engine::InputRecorder* recorder = engine::InputSystem::Recorder();
    if (!recorder) return std::nullopt;
    // The frame count in the name keeps saves made at different frames of one session apart.
    const std::string path = engine::Paths::PersistentDataPath() + "/replay-" + services::EventLog::SessionId() + "-" +
                             std::to_string(engine::Time::frameCount()) + ".json";
    if (!recorder->SaveSoFar(path)) return std::nullopt;
    fmt::print("Replay saved to {}\n", path);
    ToastPanel::Show("replay_saved", path);
    return path;
}
