#pragma once
// Contact sheets for review: every sheet enlarged with its picture numbers, sprites laid over
// the floor through the masks the game uses for them, and two sample floors in both phases.
#include <string>
#include <utility>
#include <vector>

#include "art.h"

namespace artgen {

// (file name, picture) of every contact sheet.
std::vector<std::pair<std::string, qp::Picture>> contactSheets(const Sheets& s);

}  // namespace artgen
