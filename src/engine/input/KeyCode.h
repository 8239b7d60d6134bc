#pragma once
// Keys by the values SDL gives them, so the window can pass them on unchanged.

#include <cstdint>

namespace wf {

// clang-format off
enum class KeyCode : int32_t {
    None = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Escape = 27,  // the device's back key
    Space = 32,
    Num0 = '0', Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    A = 'a', B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Delete = 127,
    F1 = 0x4000003A, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Right = 0x4000004F, Left, Down, Up,
    AcBack = 0x4000010E,  // Android back, reported like Escape
};
// clang-format on

}  // namespace wf
