/*
 * Declares the component that loads a scene by name, with settings for the load mode, the fade and
 * the wait.
 */
#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/SceneManager.h"

namespace Torvik {

class ScreenFader;

// Changes scenes, behind a screen fade when asked to.
class SceneLoader : public engine::Behaviour {
public:
    engine::LoadSceneMode loadSceneMode = engine::LoadSceneMode::Single;
    bool UseSceenFader = true;
    float ScreenFadeTime = 0.5f;

    void LoadScene(const std::string& sceneName);

private:
    engine::Routine FadeThenLoadScene();

    // Filled on the first fade and kept for later calls.
    engine::Ref<ScreenFader> fader;
    std::string loadSceneName;
};

}  // namespace Torvik
