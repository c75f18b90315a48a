#pragma once
#include <string>

#include "engine/Component.h"

namespace game {

// One button of the language scene: stores its language and moves on to the height scene.
class LanguageSelector : public engine::Behaviour {
public:
    std::string languageIdString;  // the code, such as "en"
    int languageIdInt = 0;         // 0 Italian, 1 English, 2 Norwegian, 3 Spanish, 4 French, 5 German
    std::string sceneToLoad = "SceneSetHeight";

    // Stores and saves the language, then loads `sceneToLoad` (an error and no load when it is empty).
    void SelectLanguageAndProceed();
};

}  // namespace game
