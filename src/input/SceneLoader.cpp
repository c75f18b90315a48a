/*
 * Loads a scene at once, or starts a coroutine that begins a fade, waits and then loads.
 */
#include "input/SceneLoader.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "player/ScreenFader.h"

namespace Torvik {

void SceneLoader::LoadScene(const std::string& sceneName) {
    // Stored in the object because the coroutine reads the name after its wait, when the caller's
    // string may be gone.
    loadSceneName = sceneName;
    if (!UseSceenFader) {
        engine::SceneManager::LoadScene(loadSceneName, loadSceneMode);
        return;
    }
    StartCoroutine(FadeThenLoadScene());
}

engine::Routine SceneLoader::FadeThenLoadScene() {
    // A fader found on an earlier call is not faded again.
    if (!fader) {
        fader = gameObject().world().FindObjectOfType<ScreenFader>();
        if (ScreenFader* found = fader.get()) found->DoFadeIn();
    }
    if (ScreenFadeTime > 0.0f) co_await engine::WaitForSeconds(ScreenFadeTime);
    engine::SceneManager::LoadScene(loadSceneName, loadSceneMode);
}

}  // namespace Torvik
