// The results page as text: which groups it makes and in which order, what
// it says of every path, the header's counts and warnings, the skills table,
// the icons it carries, and that no text of the data can open a tag. The
// page in a real browser is checked by tests/browser/results_page_check.py.
#include "results/results_page.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <sstream>
#include <utility>

#include "results/page_data.h"

#include "tests/support/path_entries.h"
#include "tests/support/skill_fixtures.h"

namespace vetlomar::results {
namespace {

using Kind = CellName::Kind;
using run::PathResult;

using testing::Entry;
using testing::IconOf;

// Leadership, whose text keeps its trailing blank; wisdom; necromancy.
constexpr int kLeadershipBasic = IconOf(7, 0);
// On the page this picture goes by the class icon-023, and the basic skills above and below by
// icon-018 and icon-036. The icon test compares against those numbers.
constexpr int kWisdomExpert = IconOf(8, 2);
constexpr int kNecromancyBasic = IconOf(13, 0);

constexpr CellName kLeadership{Kind::Exact, kLeadershipBasic};
// Shares its icon number with kLeadership and differs only in kind. The skills table puts both
// into one row, so a near match counts like an exact one.
constexpr CellName kLeadershipNear{Kind::Near, kLeadershipBasic};
constexpr CellName kWisdom{Kind::Exact, kWisdomExpert};
constexpr CellName kNecromancy{Kind::Exact, kNecromancyBasic};
// A cell that holds something no skill was found for. It has no icon number, so the table gives it
// the label "?" and an empty picture cell.
constexpr CellName kUnknownIcon{Kind::Unknown, -1};

// A run of N = 3 whose paths end in five skill sets; the largest set's first
// path comes after the first path of the second largest, and sets of equal
// size follow their first paths.
std::vector<PathEntry> ThreeLevelUps() {
  // The table test's counts come from these rows: wisdom is in every path but RRL, so 7;
  // leadership in LLL and, as a near match, in LRL, so 2; necromancy in LLR alone; unknown cells
  // in LRR, RLL and RRR, so 3. RLR holds wisdom twice on purpose, and RRL has no skill at all.
  // Changing an entry changes those numbers and the first-path links.
  return {
      Entry(0, "LLL", PathResult::Kept, {kWisdom, kLeadership}),
      Entry(1, "LLR", PathResult::Dropped, {kNecromancy, kWisdom}),
      Entry(2, "LRL", PathResult::Kept, {kLeadershipNear, {}, kWisdom}),
      Entry(3, "LRR", PathResult::Kept, {kUnknownIcon, kWisdom}),
      Entry(4, "RLL", PathResult::Kept, {kWisdom, kUnknownIcon}),
      Entry(5, "RLR", PathResult::Kept, {kWisdom, kWisdom}),
      Entry(6, "RRL", PathResult::Kept, {}),
      Entry(7, "RRR", PathResult::Stopped, {kWisdom, {}, {}, kUnknownIcon}),
  };
}

// The page with the tree of its own paths, as a run rewrites it.
std::string ResultsPage(const RunDescription& run, const std::vector<PathEntry>& paths,
                        const skills::IconFiles& icons) {
  // The fourth argument picks the page's real function; this overload only builds the tree from
  // the same paths. Tests that need a tree with altered reasons call the four-argument form
  // themselves.
  return results::ResultsPage(run, paths, BuildChoiceTree(paths, LevelCountOf(run, paths)), icons);
}

// A Russian run, or an English one: the page speaks the run's language.
RunDescription ARun(texts::Language language = texts::Language::Russian) {
  RunDescription run;
  run.language = language;
  // Both indexes count from 0, while the header shows them to a reader: heroIndex 2 appears as
  // hero 3, and mapSizeIndex 1 as "Medium" or "Средняя".
  run.settings = run::TRunSettings{.levelCount = 3,
                                   .heroIndex = 2,
                                   .windowTitle = "Heroes of Might and Magic III",
                                   .mapSizeIndex = 1,
                                   .language = language};
  // These texts go into the header as they stand, joined by "; ", whatever the page's language.
  // That is why the English cases also expect Russian skill names.
  run.conditions = {"stop: Мудрость Эксперт", "never: Некромантия Базовый"};
  run.when = "2026-12-17 05:12";
  // Two choices at each of three level-ups give 2 * 2 * 2 = 8 paths, as many as ThreeLevelUps
  // returns, so nothing is left over unless a test changes this number.
  run.pathCount = 8;
  return run;
}

// The text after the first `open` at or past `from`, up to the next `close`. A missing `open`
// gives an empty string, the same as an empty element, so a comparison with non-empty text also
// proves that the element is there. With `close` missing, substr clamps the huge length and the
// rest of the text comes back.
std::string Between(const std::string& text, std::size_t from, const std::string& open,
                    const std::string& close) {
  const std::size_t start = text.find(open, from);
  if (start == std::string::npos) return "";
  // The search starts behind `open`, since `open` may itself contain `close`: Values passes an
  // opening that ends in a quote and closes on a quote.
  const std::size_t end = text.find(close, start + open.size());
  return text.substr(start + open.size(), end - start - open.size());
}

// Every value of the attribute in `text`, in order.
std::vector<std::string> Values(const std::string& text, const std::string& attribute) {
  std::vector<std::string> values;
  // The leading blank makes the name match whole, so asking for "id" does not pick up an attribute
  // whose name merely ends in those letters.
  const std::string open = " " + attribute + "=\"";
  // Between searches from `at`, where `open` is known to begin, so it reads exactly this
  // occurrence; at + 1 then moves the search past it.
  for (std::size_t at = text.find(open); at != std::string::npos; at = text.find(open, at + 1))
    values.push_back(Between(text, at, open, "\""));
  return values;
}

// The groups and the paths are laid out by the page's script from its data
// (page_data_test.cpp holds the data to the entries); the markup carries the
// views' places, the data once, and the labels as the combos have them.
TEST(ResultsPage, CarriesTheDataOnceAndThePlacesOfItsViews) {
  const std::string page = ResultsPage(ARun(), ThreeLevelUps(), testing::OurIconFiles());
  // Ending at the first closing script tag is right only because the data writes "<" as an escape,
  // which the escaping test checks. A raw closing tag inside a text would cut the data short here.
  const std::string data =
      Between(page, 0, "<script type=\"application/json\" id=\"page-data\">", "</script>");
  const ChoiceTree tree = BuildChoiceTree(ThreeLevelUps(), 3);
  // Compares the whole text, so the tree must be built as the page's own was: from the same
  // entries, with the 3 level-ups that the run's settings give.
  EXPECT_EQ(data, PageDataJson(MakePageData(ThreeLevelUps(), tree)));
  EXPECT_NE(data.find("\"Лидерство  Базовый\""), std::string::npos);
  const std::vector<std::string> ids = Values(page, "id");
  // A count of exactly 1 fails for a missing place as well as for a doubled one; a plain search
  // for the id would let the second pass.
  for (const std::string id : {"tree", "route-form", "wanted", "unwanted", "by", "route-count",
                               "route-list", "search", "shown", "groups", "more-groups"})
    EXPECT_EQ(std::count(ids.begin(), ids.end(), id), 1) << id;
  EXPECT_NE(data.find("{\"n\":3,"), std::string::npos) << "the limit's largest value";
}

// Reasons are written into the tree by hand, so the test depends on how the page lists them and
// not on how BuildChoiceTree finds them.
TEST(ResultsPage, ListsThePathsThatDoNotFitWithTheRangesThatDriveThemAgain) {
  ChoiceTree tree = BuildChoiceTree(ThreeLevelUps(), 3);
  // Drops whatever the tree's own check said of these made-up paths, so that just the three set
  // below fail to fit.
  for (PathFit& fit : tree.paths) fit.check.clear();
  tree.paths[1].check = "the same skills as LLL: the choice at level-up 3 changed nothing";
  tree.paths[2].check = "two levels more than its parent at level-up 2";
  // A reason that is itself markup: the list has to show it as &lt;b&gt;.
  tree.paths[6].check = "<b>";
  const std::string page =
      ResultsPage(ARun(texts::Language::English), ThreeLevelUps(), tree, testing::OurIconFiles());
  const std::string section = Between(page, 0, "<section class=\"warning\" id=\"not-fitting\">",
                                      "</section>");
  EXPECT_NE(section.find("<p>3 paths do not fit"), std::string::npos) << section;
  // Neighbouring numbers share one command and a lone path gets a range of its own: 1 and 2 become
  // 1-2, and 6 becomes 6-6. Both ends belong to the range.
  EXPECT_EQ(Between(section, 0, "<ul class=\"reruns\">\n", "</ul>"),
            "<li><code>vetlomar.exe --paths 1-2</code></li>\n"
            "<li><code>vetlomar.exe --paths 6-6</code></li>\n");
  EXPECT_EQ(Between(section, 0, "<ul class=\"checks\">\n", "</ul>"),
            "<li data-path=\"LLR\"><a href=\"#p-LLR\">LLR</a> (1): the same skills as LLL: the "
            "choice at level-up 3 changed nothing</li>\n"
            "<li data-path=\"LRL\"><a href=\"#p-LRL\">LRL</a> (2): two levels more than its "
            "parent at level-up 2</li>\n"
            "<li data-path=\"RRL\"><a href=\"#p-RRL\">RRL</a> (6): &lt;b&gt;</li>\n");

  // With no reason left the section has to vanish. The search covers the whole page, so its style
  // and script may not mention the id "not-fitting" either.
  for (PathFit& fit : tree.paths) fit.check.clear();
  EXPECT_EQ(ResultsPage(ARun(), ThreeLevelUps(), tree, testing::OurIconFiles()).find("not-fitting"),
            std::string::npos);
}

// One path per result, with letters that grow by one: R, RR, RRR, RRRR. They form no real tree,
// but each is distinct, so the link of a stopped run can be told apart: the fourth result belongs
// to RRRR.
std::vector<PathEntry> WithResults(const std::vector<PathResult>& results) {
  std::vector<PathEntry> paths;
  for (std::size_t i = 0; i < results.size(); ++i)
    paths.push_back(
        Entry(static_cast<std::uint32_t>(i), std::string(i + 1, 'R'), results[i], {kWisdom}));
  return paths;
}

// Kept, dropped and left are shown even at 0, derived and stopped only when there are such paths.
// Left is the run's path count less the paths listed, and not below 0: 16 - 4 gives 12, while a
// count of 0 with one path gives 0 and must not wrap around as an unsigned difference would.
TEST(ResultsPage, CountsKeptDroppedStoppedAndLeftPaths) {
  struct Case {
    const char* what;
    std::vector<PathResult> results;
    std::uint32_t pathCount;
    std::string counts;
    texts::Language language = texts::Language::English;
  };
  const auto kept = PathResult::Kept, dropped = PathResult::Dropped, stopped = PathResult::Stopped;
  const auto derived = PathResult::Derived;
  const Case cases[] = {
      {"a fast run: the derived paths apart from the kept", {kept, derived, dropped, derived}, 4,
       "4 paths: <span data-count=\"kept\">1 kept</span><span data-count=\"derived\">2 "
       "derived</span><span data-count=\"dropped\">1 dropped</span><span "
       "data-count=\"left\">0 left</span>"},
      {"a run that stopped", {kept, dropped, kept, stopped}, 16,
       "4 paths: <span data-count=\"kept\">2 kept</span><span data-count=\"dropped\">1 "
       "dropped</span><span data-count=\"stopped\">1 stopped at <a href=\"#p-RRRR\">RRRR</a>"
       "</span><span "
       "data-count=\"left\">12 left</span>"},
      {"a whole run: nothing stopped is said", {kept, dropped}, 2,
       "2 paths: <span data-count=\"kept\">1 kept</span><span data-count=\"dropped\">1 "
       "dropped</span><span data-count=\"left\">0 left</span>"},
      {"more paths than the count: none left", {kept}, 0,
       "1 path: <span data-count=\"kept\">1 kept</span><span data-count=\"dropped\">0 "
       "dropped</span><span data-count=\"left\">0 left</span>"},
      {"no path", {}, 4,
       "0 paths: <span data-count=\"kept\">0 kept</span><span data-count=\"dropped\">0 "
       "dropped</span><span data-count=\"left\">4 left</span>"},
      // A Russian count takes the form its number asks for.
      {"Russian: a run that stopped", {kept, dropped, kept, stopped}, 16,
       "4 пути: <span data-count=\"kept\">оставлено 2</span><span data-count=\"dropped\">"
       "отброшено 1</span><span data-count=\"stopped\">остановлено 1 на пути "
       "<a href=\"#p-RRRR\">RRRR</a></span><span data-count=\"left\">осталось 12</span>",
       texts::Language::Russian},
      {"Russian: one path", {kept}, 0,
       "1 путь: <span data-count=\"kept\">оставлено 1</span><span data-count=\"dropped\">"
       "отброшено 0</span><span data-count=\"left\">осталось 0</span>",
       texts::Language::Russian},
      {"Russian: no path", {}, 4,
       "0 путей: <span data-count=\"kept\">оставлено 0</span><span data-count=\"dropped\">"
       "отброшено 0</span><span data-count=\"left\">осталось 4</span>",
       texts::Language::Russian},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RunDescription run = ARun(c.language);
    // Replaces ARun's 8, as the number left depends on this count and on the number of entries.
    run.pathCount = c.pathCount;
    const std::string page = ResultsPage(run, WithResults(c.results), testing::OurIconFiles());
    // The paragraph is compared whole, so the order of the counts and the absence of the optional
    // ones are checked together with the numbers.
    EXPECT_EQ(Between(page, 0, "<p class=\"counts\">", "</p>"), c.counts);
  }
}

// A run with settings gets a list of terms and values; a description that has a source folder and
// no settings gets one sentence instead, with no term at all.
TEST(ResultsPage, HeaderDescribesTheRunOrTheFolderAnOfflineIndexCameFrom) {
  struct Case {
    const char* what;
    RunDescription run;
    std::vector<std::string> shown;
    std::vector<std::string> absent;
  };
  const texts::Language english = texts::Language::English;
  RunDescription noConditions = ARun(english);
  noConditions.conditions.clear();
  // The last map size used here, shown as "Extra large"; together with the default of 1 it shows
  // that the name follows the index.
  noConditions.settings->mapSizeIndex = 3;
  RunDescription fast = ARun(english);
  fast.fast = true;
  RunDescription watched = ARun();
  // Watching adds to the mode's text and does not replace it, so it is tried on a full run here
  // and on a fast one below.
  watched.watch = true;
  RunDescription watchedFast = fast;
  watchedFast.watch = true;
  watchedFast.language = texts::Language::English;
  // Left without settings, which is what turns the list of terms off.
  RunDescription offline;
  offline.language = english;
  offline.source = "C:\\Games\\Res";
  offline.when = "2026-12-18 10:00";
  RunDescription russianOffline = offline;
  russianOffline.language = texts::Language::Russian;
  RunDescription russianFast = ARun();
  russianFast.fast = true;
  russianFast.conditions.clear();
  const Case cases[] = {
      {"a run", ARun(english),
       {"<html lang=\"en\">", "<title>Vetlomar results</title>", "<h1>Vetlomar results</h1>",
        "<dt>Hero</dt><dd>3</dd>", "<dt>Level-ups (N)</dt><dd>3</dd>",
        "<dt>Window title</dt><dd>Heroes of Might and Magic III</dd>",
        "<dt>Map size</dt><dd>Medium</dd>",
        "<dt>Conditions</dt><dd>stop: Мудрость Эксперт; never: Некромантия Базовый</dd>",
        "<dt>Ran</dt><dd>2026-12-17 05:12</dd>", "<dt>Mode</dt><dd>full: every path driven</dd>"},
       {"Built from"}},
      {"a Russian run", ARun(),
       {"<html lang=\"ru\">", "<title>Результаты Vetlomar</title>",
        "<h1>Результаты Vetlomar</h1>", "<dt>Герой</dt><dd>3</dd>",
        "<dt>Повышений уровня</dt><dd>3</dd>",
        "<dt>Заголовок окна</dt><dd>Heroes of Might and Magic III</dd>",
        "<dt>Размер карты</dt><dd>Средняя</dd>", "<dt>Запущен</dt><dd>2026-12-17 05:12</dd>",
        "<dt>Режим</dt><dd>полный: пройден каждый путь</dd>"},
       {"Собрано из"}},
      {"a Russian fast run with no condition", russianFast,
       {"<dt>Режим</dt><dd>быстрый: из двух путей", "<dt>Условия</dt><dd>нет</dd>"}, {}},
      {"Russian offline", russianOffline,
       {"Собрано из снимков в папке <span class=\"source\">C:\\Games\\Res</span>, "
        "2026-12-18 10:00."},
       {"<dt>"}},
      {"a fast run", fast,
       {"<dt>Mode</dt><dd>fast: of every last level-up&#39;s two paths the first is driven, the "
        "second derived from its dialog</dd>"},
       {"full: every path"}},
      {"a run that watched the game", watched,
       {"<dt>Режим</dt><dd>полный: пройден каждый путь; следя за игрой</dd>"}, {"watching the game"}},
      {"a fast run that watched the game, in English", watchedFast,
       {"second derived from its dialog; watching the game</dd>"}, {"следя"}},
      {"a run with no condition", noConditions,
       {"<dt>Conditions</dt><dd>none</dd>", "<dt>Map size</dt><dd>Extra large</dd>"}, {}},
      {"offline", offline,
       {"Built from the captures in <span class=\"source\">C:\\Games\\Res</span>, "
        "2026-12-18 10:00.",
        "<title>Vetlomar results</title>"},
       {"<dt>Hero</dt>", "<dt>Conditions</dt>", "<dt>Mode</dt>"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string page = ResultsPage(c.run, ThreeLevelUps(), testing::OurIconFiles());
    for (const std::string& text : c.shown) EXPECT_NE(page.find(text), std::string::npos) << text;
    // Absent means absent from the whole page, its script and data included, so a text listed here
    // may not occur in them either.
    for (const std::string& text : c.absent) EXPECT_EQ(page.find(text), std::string::npos) << text;
  }
}

// The icon warning follows the run's iconProblems alone: every case passes the same complete set
// of icon files. It also takes precedence, since unread icon files already explain why no cell has
// a name.
TEST(ResultsPage, WarnsOfUnreadIconFilesOrOfNoCellRecognised) {
  struct Case {
    const char* what;
    std::vector<std::string> problems;
    std::vector<PathEntry> paths;
    bool problemsWarning;
    bool noCellWarning;
  };
  // Two paths without a named skill, one with an unknown cell and one with no cell. This warrants
  // the warning, while an empty list of paths does not.
  const std::vector<PathEntry> unnamed = {Entry(0, "L", PathResult::Kept, {kUnknownIcon}),
                                          Entry(1, "R", PathResult::Kept, {})};
  const Case cases[] = {
      {"icon files missing", {"Cannot open file \"Data\\Skills\\44x44\\001.bmp\"."}, unnamed, true,
       false},
      {"no cell named", {}, unnamed, false, true},
      {"cells named", {}, ThreeLevelUps(), false, false},
      {"no path at all", {}, {}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RunDescription run = ARun(texts::Language::English);
    run.iconProblems = c.problems;
    const std::string page = ResultsPage(run, c.paths, testing::OurIconFiles());
    const std::string problems =
        Between(page, 0, "<div class=\"warning\" id=\"icon-problems\">", "</div>");
    // The block has text whenever it is written, so an empty result from Between means that there
    // is no warning.
    EXPECT_EQ(!problems.empty(), c.problemsWarning);
    if (c.problemsWarning) {
      EXPECT_NE(problems.find("<p>1 icon file could not be read, so no cell is named:</p>\n<ul>\n"
                              "<li>Cannot open file &quot;Data\\Skills\\44x44\\001.bmp&quot;."
                              "</li>"),
                std::string::npos)
          << problems;
    }
    EXPECT_EQ(page.find("No cell of any path was recognised") != std::string::npos,
              c.noCellWarning);
  }
}

// Rows follow the catalogue and not the counts: leadership with 2 paths stands before wisdom with
// 7. Dropped and stopped paths count too, as necromancy's only path, LLR, is a dropped one.
TEST(ResultsPage, TableCountsEachSkillOncePerPathWithItsFirstPath) {
  const std::string page = ResultsPage(ARun(), ThreeLevelUps(), testing::OurIconFiles());
  const std::string table = Between(page, 0, "<table id=\"skills\">", "</table>");
  // In the catalogue's order, "?" last; RLR shows wisdom twice and counts once.
  EXPECT_EQ(Values(table, "data-skill"),
            (std::vector<std::string>{"Лидерство  Базовый", "Мудрость Эксперт",
                                      "Некромантия Базовый", "?"}));
  const std::map<std::string, std::string> rows = {
      {"Лидерство  Базовый",
       "<td><span class=\"icon icon-018\"></span></td><td class=\"label\">Лидерство  "
       "Базовый</td><td class=\"count\">2</td><td><a href=\"#p-LLL\">LLL</a></td>"},
      {"Мудрость Эксперт", "<td class=\"count\">7</td><td><a href=\"#p-LLL\">LLL</a></td>"},
      {"Некромантия Базовый", "<td class=\"count\">1</td><td><a href=\"#p-LLR\">LLR</a></td>"},
      {"?", "<td></td><td class=\"label\">?</td><td class=\"count\">3</td><td><a "
            "href=\"#p-LRR\">LRR</a></td>"},
  };
  for (const auto& [label, cells] : rows) {
    // Takes one row by its label, so that a count or link found in another row cannot satisfy the
    // check.
    const std::string row = Between(table, 0, "data-skill=\"" + label + "\">", "</tr>");
    EXPECT_NE(row.find(cells), std::string::npos) << row;
  }
}

// Decodes by gathering 6 bits per digit and giving out a byte as soon as 8 are there. "QQ==" goes:
// Q is 16, so 6 bits; the second Q makes 16 * 64 + 16 = 1040 with 12 bits; 1040 >> 4 is 65, one
// byte, and 4 bits stay behind. The padding ends the loop and those spare bits are dropped.
std::vector<std::uint8_t> FromBase64(const std::string& text) {
  const std::string digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::vector<std::uint8_t> bytes;
  std::uint32_t bits = 0;
  int count = 0;
  for (const char c : text) {
    if (c == '=') break;
    bits = bits << 6 | static_cast<std::uint32_t>(digits.find(c));
    count += 6;
    // One byte per digit is enough, as at most 6 bits wait before a digit is added. Bits already
    // given out stay in `bits`, and the cast to 8 bits cuts them off.
    if (count >= 8) {
      count -= 8;
      bytes.push_back(static_cast<std::uint8_t>(bits >> count));
    }
  }
  return bytes;
}

// Wisdom appears in seven paths and leadership as both an exact and a near match, yet each picture
// may be in the page just once, as a style rule that the cells refer to by class.
TEST(ResultsPage, CarriesEachIconShownOnceAsTheIconFilesPicture) {
  skills::IconFiles icons = testing::OurIconFiles();
  icons.icons[static_cast<std::size_t>(kNecromancyBasic)].reset();  // not read: no icon shown
  const std::string page = ResultsPage(ARun(), ThreeLevelUps(), icons);
  const std::string style = Between(page, 0, "<style>", "</style>");
  std::vector<std::string> classes;
  for (std::size_t at = style.find("\n.icon-"); at != std::string::npos;
       at = style.find("\n.icon-", at + 1))
    classes.push_back(style.substr(at + 1, 9));
  EXPECT_EQ(classes, (std::vector<std::string>{".icon-018", ".icon-023"}));

  for (const int icon : {kLeadershipBasic, kWisdomExpert}) {
    SCOPED_TRACE(icon);
    const std::string name = icon == kWisdomExpert ? "icon-023" : "icon-018";
    const std::string uri =
        Between(style, 0, "." + name + "{background-image:url(data:image/bmp;base64,", ")}");
    // Turns the icon number back into skill and level, from which the fixture makes the file's
    // bytes; the page's picture must equal them byte for byte.
    const skills::TSkillRef ref = skills::SkillOfIcon(icon);
    EXPECT_EQ(FromBase64(uri), testing::IconFile(ref.skill, ref.level));
  }
  // The unread icon may leave neither a rule nor a cell that uses its class; its row keeps the
  // label beside an empty cell.
  EXPECT_EQ(page.find("icon-036"), std::string::npos);
  EXPECT_NE(page.find("<td></td><td class=\"label\">Некромантия Базовый</td>"), std::string::npos);
  EXPECT_EQ(page.find("src=\"Data"), std::string::npos) << "an icon file outside the page";
}

TEST(ResultsPage, EscapesEveryTextOfTheData) {
  // Holds all five characters that need escaping in markup: both angle brackets, the ampersand and
  // the two kinds of quote.
  const std::string hostile = "<script>alert('x')</script> & \"q\"";
  const std::string escaped = "&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt; &amp; &quot;q&quot;";
  RunDescription run = ARun();
  run.settings->windowTitle = hostile;
  run.conditions = {hostile};
  run.when = hostile;
  run.iconProblems = {hostile};
  RunDescription offline;
  offline.source = hostile;
  offline.when = hostile;
  std::vector<PathEntry> paths = ThreeLevelUps();
  // Path letters also stand inside attributes, so this one first closes the quote and the tag and
  // then opens a script.
  paths[0].letters = "L\"><script>x</script>";

  // The two descriptions take different ways through the header: one fills in terms and warnings,
  // the other the sentence with the source folder.
  for (const RunDescription& description : {run, offline}) {
    const std::string page = ResultsPage(description, paths, testing::OurIconFiles());
    EXPECT_NE(page.find(escaped), std::string::npos);
    EXPECT_EQ(page.find(hostile), std::string::npos);
    // The first and the last bare script tag must be the same one. The data's script does not
    // count, as its tag carries attributes.
    EXPECT_EQ(page.find("<script>"), page.rfind("<script>")) << "a script besides the page's";
    EXPECT_NE(page.find("<a href=\"#p-L&quot;&gt;&lt;script&gt;x&lt;/script&gt;\">"),
              std::string::npos);
  }
  // A reason of the tree is data of the page's script too: it cannot end it.
  ChoiceTree tree = BuildChoiceTree(paths, 3);
  tree.paths[0].check = hostile;
  const std::string page = ResultsPage(run, paths, tree, testing::OurIconFiles());
  const std::string data =
      Between(page, 0, "<script type=\"application/json\" id=\"page-data\">", "</script>");
  EXPECT_NE(data.find("\\u003cscript>alert('x')\\u003c/script> & \\\"q\\\""), std::string::npos)
      << data;
  EXPECT_EQ(page.find(hostile), std::string::npos);
}

// The paths driven again, in the words the English page has always had, and
// in Russian: what each was found to be, and what became of it.
TEST(ResultsPage, SaysWhatBecameOfEachPathDrivenAgain) {
  // The flag tells whether the second drive ended with the same skills, and the last text why the
  // path still does not fit. An empty last text means that it fits now, and its item then has no
  // warning class. The reasons are quoted as given, so they stay English on the Russian page.
  const std::vector<DrivenAgain> driven = {{5, "LRL", "the same skills as LLL", false, ""},
                                           {6, "RRL", "one level fewer", true, "one level fewer"}};
  struct Case {
    texts::Language language;
    std::string intro, first, second;
  };
  const Case cases[] = {
      {texts::Language::English,
       "<p>Driven again at the run's end, every wait twice as long, as they did not fit the tree "
       "of the other paths:</p>",
       "<li data-path=\"LRL\"><a href=\"#p-LRL\">LRL</a> (5): it was \u201cthe same skills as "
       "LLL\u201d; it ended with other skills, and now fits.</li>",
       "<li data-path=\"RRL\" class=\"warning\"><a href=\"#p-RRL\">RRL</a> (6): it was \u201cone "
       "level fewer\u201d; it ended with the same skills again, and still does not fit: one level "
       "fewer.</li>"},
      {texts::Language::Russian,
       "<p>Пройдены заново в конце прогона, с каждым ожиданием вдвое дольше, так как не "
       "укладывались в дерево остальных путей:</p>",
       "<li data-path=\"LRL\"><a href=\"#p-LRL\">LRL</a> (5): было: «the same skills as LLL»; "
       "закончился другими навыками, и теперь укладывается.</li>",
       "<li data-path=\"RRL\" class=\"warning\"><a href=\"#p-RRL\">RRL</a> (6): было: «one level "
       "fewer»; снова закончился теми же навыками, и всё ещё не укладывается: one level "
       "fewer.</li>"},
  };
  for (const Case& c : cases) {
    RunDescription run = ARun(c.language);
    run.drivenAgain = driven;
    const std::string page = ResultsPage(run, ThreeLevelUps(), testing::OurIconFiles());
    EXPECT_EQ(Between(page, 0, "<section id=\"driven-again\">", "</section>"),
              c.intro + "\n<ul>\n" + c.first + "\n" + c.second + "\n</ul>");
  }
}

// The words of a page that a reader sees: the markup's texts without its
// tags, the command in <code>, the page's data and its script.
std::string ReadText(std::string page) {
  // The order matters: scripts, styles and commands go together with their contents before single
  // tags are cut. Were "<" to ">" taken first, only the tags would go and the script's own words
  // would be left as text.
  for (const auto& [open, close] : {std::pair{"<script", "</script>"}, std::pair{"<style", "</style>"},
                                    std::pair{"<code>", "</code>"}, std::pair{"<", ">"}}) {
    for (std::size_t at = page.find(open); at != std::string::npos; at = page.find(open, at)) {
      const std::size_t end = page.find(close, at);
      // A blank takes the place of what is cut, so that words on both sides of a tag do not run
      // together. An element that is never closed is cut to the end of the page.
      page.replace(at, end == std::string::npos ? std::string::npos : end + std::strlen(close) - at, " ");
    }
  }
  return page;
}

// The Latin words of `text` but the path letters, "L", "R" and "LRRL", the
// program's name and file names ("Res\\index.csv.damaged-1").
std::vector<std::string> LatinWords(const std::string& text) {
  std::vector<std::string> words;
  std::istringstream tokens(text);
  for (std::string token; tokens >> token;) {
    // A token with a dot or slash anywhere is passed over whole. The folder of an earlier run
    // holds a blank, yet both its halves, "earlier/2026-12-18" and "06-30-12/index.html", contain
    // a slash.
    if (token.find_first_of("./\\") != std::string::npos) continue;
    std::string word;
    // The added blank ends a word that reaches to the end of the token; without it that word would
    // never be stored.
    for (const char c : token + " ") {
      // Cyrillic letters are bytes from 0x80 up in UTF-8, so they end a Latin word whatever the
      // locale says of them. The cast is needed because isalpha is undefined for negative values.
      if (std::isalpha(static_cast<unsigned char>(c)) && static_cast<unsigned char>(c) < 0x80) {
        word += c;
        continue;
      }
      // A word made of nothing but L and R counts as path letters, so "LRRL" is left out and "LRx"
      // is reported.
      if (!word.empty() && word != "Vetlomar" && word.find_first_not_of("LR") != std::string::npos)
        words.push_back(word);
      word.clear();
    }
  }
  return words;
}

// A Russian run's page with every note it can carry says each in Russian:
// no word of the markup's own is Latin. (The script's words are held to the
// same in tests/node/words.test.js.)
TEST(ResultsPage, ARussianRunsPageHasNoLatinWordOfItsOwn) {
  RunDescription run = ARun();
  // The title and the conditions are the run's data and appear as given, so they have to be
  // Russian here, or their own Latin words would be reported.
  run.settings->windowTitle = "Герои";
  run.conditions = {"стоп: Мудрость Эксперт"};
  run.fast = true;
  run.fastModeLeft = true;
  run.iconProblems = {"Не открыть файл Data\\Skills\\44x44\\001.bmp"};
  run.mended = "строка 3 без полей";
  run.damagedCopy = "Res\\index.csv.damaged-1";
  run.earlierRuns = {"earlier/2026-12-18 06-30-12/index.html"};
  run.drivenAgain = {{5, "LRL", "не тот", true, "всё ещё не тот"}, {6, "RRL", "не тот", false, ""}};
  ChoiceTree tree = BuildChoiceTree(ThreeLevelUps(), 3);
  tree.dialog = DialogRead::Unreadable;
  // Gives the odd paths 1, 3, 5 and 7 a Russian reason and clears the even ones, which also
  // removes any reason that the tree had found itself.
  for (PathFit& fit : tree.paths) fit.check = fit.number % 2 ? "не укладывается" : "";
  const std::string page = results::ResultsPage(run, ThreeLevelUps(), tree, testing::OurIconFiles());
  // Makes sure first that every note is on the page; otherwise the check for Latin words could
  // pass just because a note was missing.
  for (const char* id : {"icon-problems", "not-fitting", "driven-again", "dialog-unread",
                         "fast-mode-left", "index-mended", "earlier-runs", "skills"})
    EXPECT_NE(page.find(std::string("id=\"") + id + "\""), std::string::npos) << id;
  // Comparing with an empty list, and not just testing for emptiness, makes a failure print the
  // words that were found.
  EXPECT_EQ(LatinWords(ReadText(page)), std::vector<std::string>{});

  // No language is set, and the page is still held to Russian, so this also fixes which language a
  // description has by default.
  RunDescription offline;
  offline.source = "C:\\Игры\\Res";
  EXPECT_EQ(LatinWords(ReadText(results::ResultsPage(offline, ThreeLevelUps(), tree,
                                                     testing::OurIconFiles()))),
            std::vector<std::string>{});
}

}  // namespace
}  // namespace vetlomar::results
