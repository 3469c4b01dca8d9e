// Turns one language of the message catalogue (one item a line) into a C++ table; any fault in
// the file stops the build with its line.
//   msggen messages.txt out.cpp function
// writes `const char* const* q::catalogue::function()`, returning the 443 items in line order.
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kItems = 443;

std::string path;

int fail(int line, const std::string& why) {
  std::cerr << path << ":" << line << ": " << why << "\n";
  return 1;
}

// Length of the UTF-8 sequence starting at s[i], or 0 when it is malformed.
size_t utf8Length(const std::string& s, size_t i) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char c = byte(i);
  size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
  if (n == 0 || i + n > s.size()) return 0;
  for (size_t k = 1; k < n; ++k)
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
  return n;
}

// The item a line stands for: "\n" is a line break inside the item, "\\" a backslash.
// Returns the fault, or "" when the line is good.
std::string unescape(const std::string& line, std::string& item) {
  item.clear();
  for (size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (c == '\r') return "carriage return (the file must have plain LF line ends)";
    if (static_cast<unsigned char>(c) < 0x20 && c != '\t') return "control character";
    if (c != '\\') {
      item += c;
      continue;
    }
    if (i + 1 == line.size()) return "backslash at the end of the line";
    const char e = line[++i];
    if (e == 'n') item += '\n';
    else if (e == '\\') item += '\\';
    else return std::string("unknown escape \\") + e;
  }
  for (size_t i = 0; i < item.size();) {
    const size_t n = utf8Length(item, i);
    if (n == 0) return "not valid UTF-8";
    i += n;
  }
  return "";
}

// A C++ string literal of the item's bytes; bytes above 0x7E as three-digit octal escapes, so
// that no digit after them can extend the escape.
std::string literal(const std::string& item) {
  std::ostringstream out;
  out << '"';
  for (const char ch : item) {
    const auto c = static_cast<unsigned char>(ch);
    if (c == '"' || c == '\\') out << '\\' << ch;
    else if (c == '\n') out << "\\n";
    else if (c == '\t') out << "\\t";
    else if (c == '?') out << "\\?";  // never part of a trigraph
    else if (c >= 0x20 && c < 0x7F) out << ch;
    else out << '\\' << static_cast<char>('0' + (c >> 6)) << static_cast<char>('0' + ((c >> 3) & 7))
             << static_cast<char>('0' + (c & 7));
  }
  out << '"';
  return out.str();
}

bool isIdentifier(const std::string& s) {
  if (s.empty() || (s[0] >= '0' && s[0] <= '9')) return false;
  for (const char c : s)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) return false;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4 || !isIdentifier(argv[3])) {
    std::cerr << "usage: msggen messages.txt out.cpp function\n";
    return 2;
  }
  path = argv[1];
  std::ifstream in(path, std::ios::binary);
  if (!in) return fail(0, "cannot open");
  std::vector<std::string> items;
  std::string line;
  int lineNo = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    if (lineNo > kItems) return fail(lineNo, "more than " + std::to_string(kItems) + " lines");
    std::string item;
    if (const std::string why = unescape(line, item); !why.empty()) return fail(lineNo, why);
    items.push_back(item);
  }
  if (lineNo < kItems)
    return fail(lineNo + 1, "the file has " + std::to_string(lineNo) + " lines, " + std::to_string(kItems) + " expected");

  std::ofstream out(argv[2]);
  out << "// Generated from " << path << " by msggen.\n\nnamespace q::catalogue {\n\n"
      << "static const char* const kItems[" << kItems << "] = {\n";
  for (size_t i = 0; i < items.size(); ++i) out << "    " << literal(items[i]) << ",  // " << i << "\n";
  out << "};\n\nconst char* const* " << argv[3] << "();\nconst char* const* " << argv[3]
      << "() { return kItems; }\n\n}  // namespace q::catalogue\n";
  out.close();
  return out ? 0 : fail(0, std::string("cannot write ") + argv[2]);
}
