#pragma once

#include <string>

// A stereo sine tone at 44.1 kHz made for a test: WAV, FLAC and Ogg Vorbis
// by sox, MP3 by GStreamer's LAME encoder; the format follows the file's
// extension. `amplitude` is the peak, 1 being full scale. False when the
// tool failed.
bool makeTone(const std::string& path, double seconds, double frequency = 440,
              double amplitude = 0.5);
