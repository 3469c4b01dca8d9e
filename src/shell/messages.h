#pragma once
#include <string>
namespace q {
constexpr int kMessageCount = 443;
// Item `index` of the catalogue: Japanese for language 0, English for any other; "" outside 0..442.
const std::string& catalogueText(int language, int index);
}  // namespace q
