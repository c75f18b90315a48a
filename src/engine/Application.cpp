/*
 * Reads and writes flags of the current world; only isPlaying uses the lookup that can yield null,
 * so it also answers without a world.
 */
#include "engine/Application.h"

#include "engine/World.h"

namespace engine {

void Application::Quit() { World::Current().quitRequested = true; }
bool Application::isFocused() { return World::Current().focused; }
bool Application::isEditor() { return World::Current().isEditor; }
void Application::SetIsEditor(bool value) { World::Current().isEditor = value; }
bool Application::isPlaying() { return World::CurrentOrNull() != nullptr; }

}  // namespace engine
