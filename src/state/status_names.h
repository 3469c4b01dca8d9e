#pragma once
// The status words by name, for the scenario driver and the tests.
#include <string>

namespace q {

// The index of a status word by its name ("Life", "Items[3]", "StorySeen[20]") or its number;
// -1 for anything else.
int statusWordIndex(const std::string& name);

}  // namespace q
