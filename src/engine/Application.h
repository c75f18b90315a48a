#pragma once

namespace engine {

// The running program, as the components see it.
class Application {
public:
    // Asks for a clean quit; the program's loop ends the world after the current frame.
    static void Quit();
    static bool isFocused();
    static bool isEditor();
    static void SetIsEditor(bool value);
    static bool isPlaying();
};

}  // namespace engine
