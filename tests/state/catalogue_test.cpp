/*
 * Checks the Japanese and English texts that catalogueText returns for a language and an item
 * number. The tests share two tables, one of items that must be empty and one of English items
 * with exact wording, and only read them, so they can run in any order. The first tests settle
 * which items hold text and which list a language value reads. The later ones walk the items and
 * judge the text itself: the places of the title, the room in the message box, the questions, the
 * spelling and the line breaks.
 */
#include "floor/turn.h"
#include "state/catalogue.h"

#include <gtest/gtest.h>

#include <cctype>
#include <climits>
#include <set>
#include <string>
#include <utility>
#include <vector>

using namespace q;

namespace {

// The two values for which the loops below expect different texts. Where a test passes a bare 2,
// -1 or 255 instead, it is after the rule that such a value reads the English list.
constexpr int kJapanese = 0, kEnglish = 1;

// Empty in both lists: among them the five story items of the fairy, who fills the message box
// herself, and item 127, which status code 0 shows to clear the status line.
const std::set<int> kEmpty = {15, 21, 23, 39, 46, 127, 136, 442};

// English items with fixed wording, used as they stand: blanks and misspellings are part of them.
const std::pair<int, const char*> kWorded[] = {
    {93, "The Name"},
    {94, "Green Slime"},
    {95, "Red Slime"},
    {96, "Big Slime"},
    {97, "Bat"},
    {98, "Priest"},
    {99, "Superion Priest"},
    {100, "Gate-Keeper C"},
    {101, "Gate-Keeper B"},
    {102, "Skeleton C"},
    {103, "Skeleton B"},
    {104, "Skeleton A"},
    {105, "Big Bat"},
    {106, "Zombie"},
    {107, "Zombie Knight"},
    {108, "Rock"},
    {109, "The Magic Sergeant, Zeno"},
    {110, "The Magic Sergeant"},
    {111, "Vampire"},
    {112, "Giant Octopus"},
    {113, "Dragon"},
    {114, "Golden Knight"},
    {115, "Knight"},
    {116, "Swordsman"},
    {117, "Soldier"},
    {118, "Ghost Soldier"},
    {119, "Slime Man"},
    {120, "Great Magic Master"},
    {121, "Vampire Bat"},
    {122, "SlimeLord"},
    {123, "Magician A"},
    {124, "Magician B"},
    {125, "Dark Knight"},
    {126, "Gate-Keeper A"},
    {128, "You've get a key."},
    {129, "You've get a blue key."},
    {130, "You've get a red key."},
    {131, "The door opened."},
    {132, "The blue door opened."},
    {133, "The red door opened."},
    {134, "Went up the stairs."},
    {135, "Went down the stairs."},
    {137, "The wall collapsed!"},
    {138, "You've found the orb of the hero."},
    {139, "You see an old man."},
    {140, "You see a merchant."},
    {141, "You see a fairy."},
    {142, "You see a thief."},
    {143, "You don't have the key."},
    {144, "You don't have the blue key."},
    {145, "You don't have the red key."},
    {146, "You see stairs."},
    {147, "You must be near the stairs to fly!"},
    {148, "You've get the orb of flying."},
    {149, "You've get the orb of wisdom."},
    {150, "You were flew by the orb of flying!"},
    {151, "You see an altar."},
    {152, "Got an Iron Sword! Your offensive power was"},
    {153, "Got a Silver Sword! Your offensive power was"},
    {154, "Got a Sword of Knight! Your offensive power was"},
    {155, "Got a Holy Sword! Your offensive power was"},
    {156, "Got a Sacred Sword! Your offensive power was"},
    {157, "Got an Iron Shield! Your defensive power was"},
    {158, "Got a Silver Shield! Your defensive power was"},
    {159, "Got a Shield of Knight! Your defensive power was"},
    {160, "Got a Holy Shield! Your defensive power was"},
    {161, "Got a Sacred Shield! Your defensive power was"},
    {162, "Got a red elixir. Your life power was"},
    {163, "Got a blue elixir. Your life power was"},
    {164, "Got a red crystal. Your offensive power was"},
    {165, "Got a blue crystal. Your defensive power was"},
    {166, " points up!"},
    {167, "Got a cross! Your offensive power against Vampires and Zombies has doubled."},
    {168, "You recieved The Magic Elixir."},
    {169, "You recieved The Magic Mattock."},
    {170, "You recieved The destructible Ball!"},
    {171, "You recieved The Warp Staff!"},
    {172, "You recieved wings to fly up!"},
    {173, "You recieved wings to fly down!"},
    {174, "You recieved The Dragon Slayer! Your attack power against the Dragon has doubled!"},
    {175, "Got the snow crystal!"},
    {176, "Got the magic key!"},
    {177, "Got The Super Magic Mattock!"},
    {178, "Got the Lucky Gold! You now get twice the normal amount of gold."},
    {179, "The lava is really hot."},
    {180, "Looking up the results of battling these monsters."},
    {181, "Life power:"},
    {182, "Offensive power:"},
    {183, "Defensive power:"},
    {184, "Expected damage:"},
    {185, "Cannot be hit by you!"},
    {186, "You used the Magic Elixir. Your life power is now"},
    {187, "You used the Magic Mattock! The walls fell down!"},
    {188, "You used The destructible Ball! Enemies on all sides died!"},
    {189, "You've warped!"},
    {190, "You've used the wing to fly up!"},
    {191, "You've used the wing to fly down!"},
    {192, "You've used the snow crystal!"},
    {193, "You've used the magic key! All these doors opened on this floor."},
    {194, "You've used a Super Magic Mattock! All the walls fell down on this floor!"},
    {195, "You cannot warp (There's an object in the way)."},
    {196, "Can't go upstairs (it's blocked)!"},
    {197, "Can't go downstairs (it's blocked)!"},
    {198, "The lava cooled and turned to stone."},
    {199, "You've beat"},
    {200, "Recieved"},
    {201, " Gold."},
    {202, "If you offer me"},
    {203, "Gold, I will grant your request. Will you?"},
    {204, "What option shall you choose?"},
    {205, "Your life recovers by"},
    {206, "points."},
    {207, "Offensive power is raised"},
    {208, "points."},
    {209, "Defensive power is raised"},
    {210, "Then I won't do it after all."},
    {211, "You don't have enough money!"},
    {212, "Tower"},
    {213, " F"},
    {214, "Life"},
    {215, "Offense"},
    {216, "Defense"},
    {217, "You can't hurt it, it's defensive power is too high!"},
    {218, "What?"},
    {219, "Hey!"},
    {220, "Judging by your life power, offensive power, defensive power, and number of keys, you have"},
    {221, " points."},
    {222, "If you have that many points, you might want to reconsider going higher... =)"},
    {223, "A bit below average. Maybe you should try harder."},
    {224, "You are ordinary. You might get by okay!"},
    {225, "Doing fine! If you wish to continue, I will give you a special rank..."},
    {226, "Congratulations! Your score is GREAT!"},
    {227, "Do you wish to go on?"},
    {228, "I give you the special rank of"},
    {229, "FIGHTER"},
    {230, "BRAVE MAN"},
    {231, "HERO"},
    {232, "SWORD EMPEROR"},
    {233, "FIGHTER GOD"},
    {234, "."},
    {235, "You may as well play as good as you have from this point on."},
    {236, "It was nice fight so far."},
    {237, "Your life power decreased 200 points by magic attack of Magician A!"},
    {238, "Your life power decreased 100 points by magic attack of Magician B!"},
    {239, "Your life power decreased in half by the magic attack of Magic Master!"},
    {240, "You've beat some of"},
    {241, "The road changed to the wall!"},
    {242, "Nobody saved that game yet."},
    {243, "You're using the stairs."},
    {244, "Congratulations! You win the"},
    {245, " place with the points which you got. I'm going to register your score."},
    {258, "You don't have enough money."},
    {259, "Thank you very much."},
    {260, "Loaded the Game."},
    {261, "Saved the Game."},
    {262, "You don't have a key!"},
    {264, "This Game can't load."},
    {267, "This floor can't turn."},
    {268, "GOLD"},
    {269, "Old Man of 4F"},
    {270, "Old Man of 6F"},
    {271, "Merchant of 6F"},
    {272, "Merchant of 7F"},
    {273, "Merchant of 12F"},
    {274, "Merchant of 15F"},
    {275, "Old Man of 16F"},
    {276, "Old Man of 18F"},
    {277, "Old Man of 21F"},
    {278, "Old Man of 27F"},
    {279, "Old Man of 31F"},
    {280, "Merchant of 31F"},
    {281, "Old Man of 33F"},
    {282, "Old Man of 36F"},
    {283, "Old Man of 37F"},
    {284, "Merchant of 38F"},
    {285, "Old Man of 39F"},
    {286, "Merchant of 39F"},
    {287, "Old Man of 42F"},
    {288, "Old Man of 45F"},
    {289, "Merchant of 45F"},
    {290, "Old Man of 46F"},
    {291, "Merchant of 47F"},
    {292, "Old Man of 48F"},
    {293, "Name of Sword"},
    {294, "Name of Shield"},
    {295, "Show message"},
    {296, "Orb of Flying"},
    {297, "Orb of Wisdom"},
    {298, "Orb of the Hero"},
    {299, "Cross"},
    {300, "Magic Elixir"},
    {301, "Magic Mattock"},
    {302, "The destructible Ball"},
    {303, "Warp Staff"},
    {304, "Wing to fly up"},
    {305, "Wing to fly down"},
    {306, "Dragon Slayer"},
    {307, "Snow Crystal"},
    {308, "Magic Key"},
    {309, "Super Magic Mattock"},
    {310, "Lucky Gold"},
    {311, "Tower turn to right"},
    {312, "Tower turn to left"},
    {313, "You can go to the back side if you click here."},
    {314, "&Game"},
    {315, "Game &Start"},
    {316, "Game &Quit"},
    {317, "&Ranking"},
    {318, "&Load"},
    {319, "&Save"},
    {320, "Game E&xit"},
    {321, "Data &1"},
    {322, "Data &2"},
    {323, "Data &3"},
    {324, "Data &4"},
    {325, "Data &5"},
    {326, "Data &6"},
    {327, "Data &7"},
    {328, "Data &8"},
    {329, "&Options"},
    {330, "&Mouse Control"},
    {331, "&Keyboard Control"},
    {332, "&Speed"},
    {333, "&Prologue"},
    {334, "&Wav Sound On"},
    {335, "&Background Music On"},
    {336, "&Font"},
    {337, "&Change Save Holder"},
    {338, "Save &Option"},
    {339, "&Initialize Option"},
    {340, "&High"},
    {341, "&Low"},
    {342, "&Big"},
    {343, "&Small"},
    {344, "&Help"},
    {345, "Help"},
    {346, "&About Quelmira"},
    {347, "&Name"},
    {348, "&Play"},
    {349, "OK"},
    {350, "You have no power of life. Try again."},
    {351, "Name"},
    {352, "Iron"},
    {353, "Silver"},
    {354, "Knight"},
    {355, "Holy"},
    {356, "Sacred"},
    {357, "Iron Sword"},
    {358, "Silver Sword"},
    {359, "Knight Sword"},
    {360, "Holy Sword"},
    {361, "Sacred Sword"},
    {362, "Iron"},
    {363, "Silver"},
    {364, "Knight"},
    {365, "Holy"},
    {366, "Sacred"},
    {367, "Iron Shield"},
    {368, "Silver Shield"},
    {369, "Knight Shield"},
    {370, "Holy Shield"},
    {371, "Sacred Shield"},
    {372, "Ranking data is abnormal. Use a temporary Ranking."},
    {373, "Version of Ranking data is abnormal. Use a temporary Ranking."},
    {374, "Version of Ranking data is old. Use a temporary Ranking."},
    {375, "Saved setting."},
    {376, "Donot use this save data."},
    {377, "Donot use this save data. Game start."},
    {378, "Overwrite. Is it true?"},
    {379, "Play ended. You choose the menu if you play."},
    {380, "Thank you for playing!"},
    {381, "About Quelmira..."},
    {382, "I'm Magic Master, Zeno, I wait for your coming."},
    {383, "I am a thief! I am good at the excavation."},
    {384, "Quelmira for Kx."},
    {385, "Version 1.0"},
    {386, "RANKING of Top 10"},
    {387, "Ranking floor 10"},
    {388, "Ranking floor 20"},
    {389, "Ranking floor 30"},
    {390, "Ranking floor 40"},
    {391, "Ranking floor 50"},
    {392, "Rank"},
    {393, "Points"},
    {394, "Name"},
    {395, "Life"},
    {396, "Offense"},
    {397, "Defense"},
    {398, "Ranking"},
    {399, "Clear"},
    {400, "Cancel"},
    {401, "Ranking is updated. Do you update it?"},
    {402, "Initialize the ranking of this floor. Are you all right?"},
    {403, "Input your name"},
    {404, "Please input within 18 words"},
    {405, "Thief"},
    {406, "Fairy"},
    {407, "Merchant"},
    {408, "Princess"},
    {409, "Brave Man"},
    {410, "Make folder"},
    {411, "Input folder name for making."},
    {412, "Data place change"},
    {413, "Please choose a folder saving data."},
    {414, "Place"},
    {415, "Make Folder"},
    {416, "Brave man is walking for helping princess..."},
    {417, "Don't use"},
    {418, "Use"},
    {419, "Yes"},
    {420, "No"},
    {421, "Can't find the file which is necessary for practice. Finish this program."},
    {422, "Zeno"},
    {423, "Magic Sergeant"},
    {424, "Can't use this save data. It is necessary to save a thief kept in the second floor. Game start."},
    {425, "the theme of the skeleton corps"},
    {426, "the theme of fighting the skeleton corps"},
    {427, "the theme of the corps of immortal force"},
    {428, "the theme of fighting the Vampire"},
    {429, "the theme of the Great Magic Master"},
    {430, "the theme of fighting The Great Magic Master"},
    {431, "the theme of the Golden Knight corps"},
    {432, "the theme of fighting the Golden Knight corps"},
    {433, "the theme of the Magic Sergeant, Zeno"},
    {434, "the theme of fighting the Magic Sergeant, Zeno"},
    {435, "the Fairy's theme"},
    {436, "the theme of princess"},
    {437, "the theme of the last fight"},
    {438, "the ending theme"},
    {439, "the opening theme"},
    {440, "Game over music"},
    {441, "the theme of the Lucky Gold"},
};

// The table skips 127 and 136, which must be empty, and the texts 0 to 92, 246 to 257 and 263,
// which the tests further down judge by rules instead of word for word. Items 265 and 266 are not
// in it either, so only the general tests see them. A change to a listed English text has to be
// made in the table too.
TEST(Catalogue, FixedEnglishWordingIsExact) {
  // The comparison covers every character, so the leading blank of item 166, " points up!",
  // counts. EXPECT lets the loop go on after a failure: a line slipped in the English list shows
  // as a run of failures beginning at the first displaced item.
  for (const auto& [index, text] : kWorded) EXPECT_EQ(catalogueText(kEnglish, index), text) << "item " << index;
}

// Comparing the two truth values tests both directions at once. An item that has lost its text
// fails because kEmpty doesn't list it, and an item in kEmpty that gains text fails as well.
// Whoever fills or empties an item must therefore change kEmpty, and must do so for both languages
// together.
TEST(Catalogue, BothListsHoldEveryItemButTheEmptyOnes) {
  for (int language : {kJapanese, kEnglish})
    for (int i = 0; i < kMessageCount; ++i)
      EXPECT_EQ(catalogueText(language, i).empty(), kEmpty.count(i) == 1) << "language " << language << " item " << i;
}

TEST(Catalogue, IndexOutsideTheListsGivesEmptyText) {
  // The indexes are the nearest ones on each side of the valid range 0 to kMessageCount - 1 and
  // the two extremes of int. The near ones matter if the lists ever lie end to end: Japanese item
  // kMessageCount would then be English item 0, which is not empty, and the test would fail.
  // Language 2 shows that the fallback to English keeps the same bounds.
  for (int language : {kJapanese, kEnglish, 2})
    for (int index : {-1, kMessageCount, INT_MIN, INT_MAX})
      EXPECT_EQ(catalogueText(language, index), "") << "language " << language << " index " << index;
}

// Language 0 is Japanese; any other value of the settings line reads the English list.
TEST(Catalogue, LanguageZeroIsJapaneseAnyOtherEnglish) {
  // ASSERT ends the test at the first difference, because a value that reads the wrong list would
  // differ at nearly every item and bury the message in repeats.
  for (int language : {2, -1, 255})
    for (int i = 0; i < kMessageCount; ++i)
      ASSERT_EQ(catalogueText(language, i), catalogueText(kEnglish, i)) << "language " << language << " item " << i;
  // The loop above would also pass if one list answered for every language, so this one demands
  // that the two lists differ. It also finds an English line left untranslated in the Japanese
  // list, or the reverse.
  for (int i = 0; i < kMessageCount; ++i) {
    // The items in kEmpty are equal in both lists by rule, so comparing them would fail without
    // need. A new item that reads the same in both languages needs an exception here like the one
    // for 349.
    if (kEmpty.count(i) == 1 || i == 349) continue;  // 349 is "OK" in both
    EXPECT_NE(catalogueText(kJapanese, i), catalogueText(kEnglish, i)) << "item " << i;
  }
  // Item 349 was left out of the comparison, so its Japanese text is pinned here. The English one
  // is pinned by kWorded.
  EXPECT_EQ(catalogueText(kJapanese, 349), "OK");
}

// The game's title appears in these items and no others; a line slipped in either file moves it.
TEST(Catalogue, TitleStandsInItsItems) {
  // Gathers the numbers of the items that contain the title anywhere in their text, so "About
  // Quelmira..." counts as much as a title standing alone. The search is exact about case.
  const auto holding = [](int language, const std::string& title) {
    std::set<int> found;
    for (int i = 0; i < kMessageCount; ++i)
      if (catalogueText(language, i).find(title) != std::string::npos) found.insert(i);
    return found;
  };
  // Whole sets are compared, so a missing item and an extra one both fail. If a line slipped in
  // between items 92 and 346, the last three would be found at 347, 382 and 385. Items 9, 64, 70
  // and 92 are outside kWorded, so this is where a shift among the story texts shows. The
  // parentheses around the set are needed: the macro would otherwise take the commas inside the
  // braces as separators of its own arguments.
  EXPECT_EQ(holding(kEnglish, "Quelmira"), (std::set<int>{9, 64, 70, 92, 346, 381, 384}));
  // The Japanese list names the title in fewer places, so it has its own set and the two must not
  // be merged.
  EXPECT_EQ(holding(kJapanese, "クエルミラ"), (std::set<int>{9, 70, 384}));
}

// Columns on screen: ASCII takes one, anything else (the Japanese text) two.
int columns(const std::string& line) {
  int n = 0;
  // The text is UTF-8, so a character outside ASCII is one lead byte of 0xC0 or more and then
  // bytes from 0x80 to 0xBF. Counting two for the lead byte and nothing for the rest gives two per
  // character: "クA" has four bytes and takes 2 + 0 + 0 + 1 = 3 columns. The loop variable must be
  // unsigned, since where plain char is signed the lead bytes would be negative and pass as ASCII.
  for (unsigned char c : line)
    if (c < 0x80) n += 1;
    else if (c >= 0xC0) n += 2;
  return n;
}

// Splits at each break and keeps empty lines, because a blank line takes up room in the box too.
// "a\n\nb" gives three lines, and a break at the very end adds an empty one.
std::vector<std::string> linesOf(const std::string& text) {
  // Starting with one empty line gives lines.back() something to refer to at the first character.
  // An empty text thus comes out as one line of no columns.
  std::vector<std::string> lines(1);
  for (char c : text)
    if (c == '\n') lines.emplace_back();
    else lines.back() += c;
  return lines;
}

// The story and dialogue texts, and the long ones with their continuation, fit the message box
// without wrapping: at most eight lines of at most 36 columns.
TEST(Catalogue, DialoguesFitTheMessageBox) {
  // Each pair is a text and its continuation. Both parts are also measured alone, since all six
  // numbers lie within 0 to 92, but only the joined text shows whether they fit together: five
  // lines and four lines pass separately and fail as nine.
  const std::pair<int, int> continued[] = {{4, 57}, {16, 58}, {54, 59}};
  // All texts are gathered first with a label such as "en 4+57", so single items and joined ones
  // go through the same measuring loop and a failure says which text is too big.
  std::vector<std::pair<std::string, std::string>> texts;  // (which, text)
  for (int language : {kJapanese, kEnglish}) {
    const auto item = [language](int i) { return catalogueText(language, i); };
    const std::string lang = language == kJapanese ? "ja " : "en ";
    // Item 93 begins the short names, so the loop stops at 92. The empty items on the way, such as
    // 15 and 21, need no exception, for they measure one line of no columns.
    for (int i = 0; i <= 92; ++i) texts.emplace_back(lang + std::to_string(i), item(i));
    for (int i = 246; i <= 257; ++i) texts.emplace_back(lang + std::to_string(i), item(i));
    texts.emplace_back(lang + "263", item(263));
    // The break put between the two parts makes the continuation begin on a line of its own.
    // Without it the last line of the first part and the first line of the second would be
    // measured as one.
    for (const auto& [first, more] : continued)
      texts.emplace_back(lang + std::to_string(first) + "+" + std::to_string(more), item(first) + "\n" + item(more));
  }
  for (const auto& [which, text] : texts) {
    const std::vector<std::string> lines = linesOf(text);
    EXPECT_LE(lines.size(), 8u) << which;
    // The 36 columns hold 18 Japanese characters or 36 ASCII ones. Each line is checked
    // separately, and the message counts lines from 1.
    for (size_t k = 0; k < lines.size(); ++k) EXPECT_LE(columns(lines[k]), 36) << which << " line " << k + 1;
  }
}

// A merchant's offer stands above Yes and No (the floor-2 man's, above Yes alone), so each one
// asks a question.
TEST(Catalogue, EveryOfferAsksWhatYesAnswers) {
  // The size is compared first because the subtraction is unsigned. For an empty text and a longer
  // ending it would wrap round to a huge position, and compare would throw instead of the check
  // giving false.
  const auto endsWith = [](const std::string& s, const std::string& end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
  };
  for (int i = 246; i <= 257; ++i) {
    EXPECT_TRUE(endsWith(catalogueText(kEnglish, i), "?")) << "en " << i;
    // The Japanese texts must end in the full-width question mark, which is a different character
    // from the ASCII one, so a "?" typed there fails. In both languages a blank or a break after
    // the mark fails too.
    EXPECT_TRUE(endsWith(catalogueText(kJapanese, i), "？")) << "ja " << i;
  }
}

// The English texts are spelled the American way, as the fixed ones ("Defense") are.
TEST(Catalogue, EnglishSpellingIsAmerican) {
  // The words are searched for as parts of the text, so "colour" also finds "colours" and "favour"
  // finds "favourite". "jewell" is a stem for the same reason: it catches "jewelled" and lets
  // "jewel" and "jeweled" through. Entries must be in lower case, because the text is lowered
  // before the search.
  const char* const british[] = {"colour", "centre", "rumour", "tunnelling", "defence", "offence", "armour",
                                 "honour", "favour", "grey",   "travelled", "jewell"};
  for (int i = 0; i < kMessageCount; ++i) {
    std::string text = catalogueText(kEnglish, i);
    // Lowering the text catches a word that opens a sentence, such as "Armour". The cast to
    // unsigned char is required, since tolower is undefined for the negative values that a signed
    // char can give.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const char* word : british) EXPECT_EQ(text.find(word), std::string::npos) << "item " << i << ": " << word;
  }
}

// The files write a line break inside an item as "\n"; the program sees the break itself.
TEST(Catalogue, LineBreaksArriveAsBreaks) {
  for (int language : {kJapanese, kEnglish}) {
    // Item 9 has several lines in both languages. This proves that breaks arrive at all; the loop
    // below would be content with a list in which they had been dropped.
    EXPECT_NE(catalogueText(language, 9).find('\n'), std::string::npos);
    for (int i = 0; i < kMessageCount; ++i) {
      // A backslash left in a text means that a "\n" was not turned into a break. It follows that
      // no item may use a backslash for anything else.
      EXPECT_EQ(catalogueText(language, i).find('\\'), std::string::npos) << "item " << i;
      // A carriage return would come from a file saved with CRLF line ends, and would sit unseen
      // at the end of an item.
      EXPECT_EQ(catalogueText(language, i).find('\r'), std::string::npos) << "item " << i;
    }
  }
}

}  // namespace
