#pragma once
#include <string_view>

namespace engine {

enum class KeyCode {
    None,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    Escape,
    Space,
    Return,
    Backspace,
    Tab,
    UpArrow,
    DownArrow,
    LeftArrow,
    RightArrow,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    LeftAlt,
    RightAlt,
    Count  // not a key: the number of key codes
};

// The control name of a key in a "<Keyboard>/NAME" binding path ("w", "1", "escape", "leftShift",
// ...); empty for None and Count.
std::string_view KeyControlName(KeyCode key);
// The key a control name stands for, letter case ignored; None when no key has that name.
KeyCode KeyFromControlName(std::string_view name);

}  // namespace engine
