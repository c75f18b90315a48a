#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Text;
}

namespace game {

// Shows the stored result of the last session on the end scenes.
class SessionResultsBoard : public engine::Behaviour {
public:
    engine::Ref<engine::Text> resultsText;

    // The stored results, one line each: score, high score, time and life left.
    static std::string DescribeStoredResults();

    void Start() override;
    void OnCopied(engine::CopyMap& map) override;
};

}  // namespace game
