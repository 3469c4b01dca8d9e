// scenario FILE: runs the game on the headless host from FILE ("-" or nothing: standard input).
#include <fstream>
#include <iostream>

#include "scenario.h"

int main(int argc, char** argv) {
  if (argc > 2) {
    std::cerr << "usage: scenario [FILE]\n";
    return 2;
  }
  q::Scenario scenario;
  if (argc == 1 || std::string(argv[1]) == "-") return scenario.runAll(std::cin, std::cerr);
  std::ifstream in(argv[1]);
  if (!in) {
    std::cerr << "scenario: cannot open " << argv[1] << "\n";
    return 2;
  }
  return scenario.runAll(in, std::cerr);
}
