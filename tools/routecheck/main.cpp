// routecheck ROUTE: walks the intended route of data/route.txt through the real game.
#include <fstream>
#include <iostream>

#include "route.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: routecheck ROUTE\n";
    return 2;
  }
  std::ifstream in(argv[1]);
  if (!in) {
    std::cerr << argv[1] << ": cannot open\n";
    return 2;
  }
  q::RouteCheck check;
  return check.run(in, argv[1], std::cout, std::cerr);
}
