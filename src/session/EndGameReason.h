/*
 * Lists the outcomes that can be given as a game's end reason.
 */
#pragma once

namespace game {

enum class EndGameReason {
    PlayerDied,
    TimeOutLoss,
    SurvivalWin,
    LevelCompleted,
};

}  // namespace game
