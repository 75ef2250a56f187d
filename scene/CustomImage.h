#pragma once

// Set by the Custom Background dialog while "Use your own image" is ticked:
// the frame then draws the dialog's current picture instead of the
// built-in one.
extern bool customImageOn;
