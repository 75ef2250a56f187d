#pragma once

#include <string>
#include <utility>
#include <vector>

// The 27 keys of section "Aquarium Settings" in a freshly written settings
// file, in the order they are written, with their values.
inline const std::vector<std::pair<std::string, std::string>> kFreshKeys = {
    {"Show Water", "0"},          {"Show Light", "0"},          {"Show Terra", "1"},
    {"FRONT GUDING", "1"},        {"FRONTCOLOR", "16777215"},   {"FRONT MANJIANBIAN", "0"},
    {"FRONT COLOR1", "16777215"}, {"FRONT COLOR2", "16777215"}, {"FRONT AUTOJIANBIAN", "0"},
    {"CHECK LOCKFORE", "0"},      {"LOCKFORE ROT", "0"},        {"BACK GUDING", "1"},
    {"BACKCOLOR", "0"},           {"BACK MANJIANBIAN", "0"},    {"BACK COLOR1", "65280"},
    {"BACK COLOR2", "0"},         {"BACK AUTOJIANBIAN", "0"},   {"CHECK LOCKBACK", "0"},
    {"LOCKBACK ROT", "0"},        {"YINLIANG", "32767.5"},      {"QIPAONUM", "100"},
    {"BACKGROUND", "0"},          {"FOGNONGDU", "25"},          {"LIGHTQIANGDU", "0"},
    {"CHECK VIEWS", "1"},         {"VIEWSLEFTRIGHT", "0"},      {"VIEWSNEARFAR", "0"},
};
