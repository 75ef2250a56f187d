#pragma once

// The program's name: the frame's title, the name of its second single-copy
// lock, and the application name that message boxes take as their caption
// and the application profile is filed under.
inline constexpr char programName[] = "MarluneScr";
