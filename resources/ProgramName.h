#pragma once

// The program's name: the frame's title, the name of its second single-copy
// lock, the caption of its message boxes, and with the organisation below
// the name its application profile (a small QSettings file) is filed under.
inline constexpr char programName[] = "MarluneScr";
inline constexpr char profileOrganisation[] = "Local AppWizard-Generated Applications";
