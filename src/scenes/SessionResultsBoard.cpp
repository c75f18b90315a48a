/*
 * Formats the preferences stored by the last session into four lines and puts them in the text
 * object once, at Start.
 */
#include "scenes/SessionResultsBoard.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/PlayerPrefs.h"
#include "engine/World.h"
#include "engine/ui/Text.h"

namespace game {

std::string SessionResultsBoard::DescribeStoredResults() {
    using engine::PlayerPrefs;
    // Clamped first so that neither part can turn negative; 125.7 then splits into 2 minutes and 5
    // seconds, shown as 02:05.
    const float timeLeft = std::max(PlayerPrefs::GetFloat("TimeLeft"), 0.0f);
    const int minutes = static_cast<int>(std::floor(timeLeft / 60.0f));
    const int seconds = static_cast<int>(std::floor(std::fmod(timeLeft, 60.0f)));
    // Life is rounded up, so 0.3 shows as 1 and a survivor never reads zero.
    return fmt::format("Score: {:06d}\nHigh score: {:06d}\nTime left: {:02d}:{:02d}\nLife left: {}",
                       PlayerPrefs::GetInt("LastSessionScore"), PlayerPrefs::GetInt("HighScore"), minutes,
                       seconds, static_cast<int>(std::ceil(PlayerPrefs::GetFloat("LifeLeft"))));
}

void SessionResultsBoard::Start() {
    if (resultsText) resultsText->text = DescribeStoredResults();
}

void SessionResultsBoard::OnCopied(engine::CopyMap& map) {
    map.Remap(resultsText);
}

}  // namespace game
