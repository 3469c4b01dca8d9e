/*
 * Keeps the script stack within its array: a full stack refuses steps, and reads outside the
 * filled part give an empty entry.
 */
#include "state/script.h"

#include <cstdio>
#include <iterator>

namespace q {

bool ScriptStack::push(int kind, int arg1, int arg2) {
  if (top < 0) top = 0;
  if (top >= kScriptCapacity) {
    // Only the first refusal is printed; later ones just count.
    if (refused++ == 0) std::fprintf(stderr, "quelmira: script stack full, step (%d, %d, %d) dropped\n", kind, arg1, arg2);
    return false;
  }
  ++top;
  entries[static_cast<size_t>(top)] = {static_cast<int16_t>(kind), static_cast<int16_t>(arg1), static_cast<int16_t>(arg2)};
  return true;
}

bool ScriptStack::pushInRunOrder(std::initializer_list<TScriptEntry> steps) {
  bool all = true;
  // push stands before && so that a refused step does not keep the remaining ones from being
  // tried.
  for (auto it = std::rbegin(steps); it != std::rend(steps); ++it) all = push(it->Kind, it->Arg1, it->Arg2) && all;
  return all;
}

TScriptEntry ScriptStack::topEntry() const {
  if (top < 1 || top > kScriptCapacity) return {};
  return entries[static_cast<size_t>(top)];
}

TScriptEntry ScriptStack::belowTop() const {
  if (top < 2 || top > kScriptCapacity) return {};
  return entries[static_cast<size_t>(top - 1)];
}

}  // namespace q
