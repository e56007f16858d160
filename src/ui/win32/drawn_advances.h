#pragma once

#include <windows.h>

#include <array>

namespace zenthoria::ui::win32 {

// How far the font selected into the context moves on after each character (by its code) where
// the system draws it, in device pixels. Mostly what the font measures (GetCharWidth32), but where
// a font draws a size from its embedded bitmaps, as Wine draws Tahoma at 16 pixels and less, the
// bitmaps' own advances, which differ from the measured ones by up to 15 % a line: placing the
// letters of such a bitmap at the measured advances spaces them unevenly.
std::array<int, 256> DrawnAdvances(HDC context);

}  // namespace zenthoria::ui::win32
