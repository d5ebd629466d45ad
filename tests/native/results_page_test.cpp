// The results page as text: which groups it makes and in which order, what
// it says of every path, the header's counts and warnings, the skills table,
// the icons it carries, and that no text of the data can open a tag. The
// page in a real browser is checked by tests/browser/results_page_check.py.
#include "results/results_page.h"

#include <gtest/gtest.h>

#include <map>

#include "tests/support/skill_fixtures.h"

namespace vetlomar::results {
namespace {

using Kind = CellName::Kind;
using run::PathResult;

constexpr int IconOf(int skill, int level) { return skills::IconIndexOf({skill, level}); }

// Leadership, whose text keeps its trailing blank; wisdom; necromancy.
constexpr int kLeadershipBasic = IconOf(7, 0);
constexpr int kWisdomExpert = IconOf(8, 2);
constexpr int kNecromancyBasic = IconOf(13, 0);

constexpr CellName kLeadership{Kind::Exact, kLeadershipBasic};
constexpr CellName kLeadershipNear{Kind::Near, kLeadershipBasic};
constexpr CellName kWisdom{Kind::Exact, kWisdomExpert};
constexpr CellName kNecromancy{Kind::Exact, kNecromancyBasic};
constexpr CellName kUnknownIcon{Kind::Unknown, -1};

PathEntry Entry(std::uint32_t number, std::string letters, PathResult result,
                std::vector<CellName> shown) {
  PathEntry entry{number, std::move(letters), result, {}};
  std::copy(shown.begin(), shown.end(), entry.cells.begin());
  return entry;
}

// A run of N = 3 whose paths end in five skill sets; the largest set's first
// path comes after the first path of the second largest, and sets of equal
// size follow their first paths.
std::vector<PathEntry> ThreeLevelUps() {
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

RunDescription ARun() {
  RunDescription run;
  run.settings = run::TRunSettings{.levelCount = 3,
                                   .heroIndex = 2,
                                   .windowTitle = "Heroes of Might and Magic III",
                                   .mapSizeIndex = 1};
  run.conditions = {"stop: Мудрость Эксперт", "never: Некромантия Базовый"};
  run.when = "2026-12-17 05:12";
  run.pathCount = 8;
  return run;
}

std::string Between(const std::string& text, std::size_t from, const std::string& open,
                    const std::string& close) {
  const std::size_t start = text.find(open, from);
  if (start == std::string::npos) return "";
  const std::size_t end = text.find(close, start + open.size());
  return text.substr(start + open.size(), end - start - open.size());
}

// Every value of the attribute in `text`, in order.
std::vector<std::string> Values(const std::string& text, const std::string& attribute) {
  std::vector<std::string> values;
  const std::string open = " " + attribute + "=\"";
  for (std::size_t at = text.find(open); at != std::string::npos; at = text.find(open, at + 1))
    values.push_back(Between(text, at, open, "\""));
  return values;
}

struct GroupSeen {
  std::string skills;
  std::vector<std::string> paths;
  friend bool operator==(const GroupSeen&, const GroupSeen&) = default;
};

std::ostream& operator<<(std::ostream& out, const GroupSeen& group) {
  out << "[" << group.skills << ":";
  for (const std::string& path : group.paths) out << " " << path;
  return out << "]";
}

std::vector<GroupSeen> GroupsOf(const std::string& page) {
  std::vector<GroupSeen> groups;
  const std::string open = "<section class=\"group\"";
  for (std::size_t at = page.find(open); at != std::string::npos; at = page.find(open, at + 1)) {
    const std::string section = open + Between(page, at, open, "</section>");
    groups.push_back({Values(section, "data-skills").at(0), Values(section, "data-path")});
  }
  return groups;
}

// The entry of one path, from its opening tag to its end.
std::string PathElement(const std::string& page, const std::string& letters) {
  const std::size_t at = page.find("id=\"p-" + letters + "\"");
  if (at == std::string::npos) return "";
  const std::size_t start = page.rfind('<', at);
  return page.substr(start, page.find("</li>", at) - start);
}

TEST(ResultsPage, GroupsPathsBySkillSetLargestFirstEachPathOnce) {
  const std::string page = ResultsPage(ARun(), ThreeLevelUps(), testing::OurIconFiles());
  // The near mark and the cells' order do not part LLL from LRL; a skill in
  // two cells is another set than the skill in one; no skill is a set too.
  const std::vector<GroupSeen> expected = {
      {"мудрость эксперт|?", {"LRR", "RLL", "RRR"}},
      {"лидерство базовый|мудрость эксперт", {"LLL", "LRL"}},
      {"мудрость эксперт|некромантия базовый", {"LLR"}},
      {"мудрость эксперт|мудрость эксперт", {"RLR"}},
      {"", {"RRL"}},
  };
  EXPECT_EQ(GroupsOf(page), expected);
  EXPECT_EQ(Values(page, "data-path").size(), 8u) << "a path outside its group";
  EXPECT_NE(page.find("<span id=\"shown\" aria-live=\"polite\">5 of 5 groups shown</span>"),
            std::string::npos);
}

TEST(ResultsPage, ShowsEachGroupsSkillsOnceWithTheirIconsAndLabelsAsTheCombosHaveThem) {
  const std::string page = ResultsPage(ARun(), ThreeLevelUps(), testing::OurIconFiles());
  const std::string firstGroup = Between(page, 0, "<section class=\"group\"", "</section>");
  EXPECT_NE(firstGroup.find("<ul class=\"skills\"><li><span class=\"icon icon-023\"></span><span "
                            "class=\"label\">Мудрость Эксперт</span></li><li><span class=\"label\" "
                            "title=\"an icon that none of the icon files is\">?</span></li></ul>"),
            std::string::npos)
      << firstGroup;
  const std::string secondGroup =
      Between(page, page.find("</section>"), "<section class=\"group\"", "</section>");
  EXPECT_NE(secondGroup.find("<span class=\"icon icon-018\"></span><span class=\"label\">"
                             "Лидерство  Базовый</span>"),
            std::string::npos)
      << secondGroup;
}

TEST(ResultsPage, TellsEveryPathsChoicesAndResultAndPicturesOnlyWrittenCaptures) {
  struct Case {
    std::string letters;
    std::string result;
    std::string choices;
    std::string note;
    bool picture;
  };
  const Case cases[] = {
      {"LLL", "kept", "1st 1st 1st", "kept", true},
      {"LLR", "dropped", "1st 1st 2nd", "a never condition showed", false},
      {"RLR", "kept", "2nd 1st 2nd", "kept", true},
      {"RRR", "stopped", "2nd 2nd 2nd", "a stop condition showed, the run ended here", true},
  };
  const std::string page = ResultsPage(ARun(), ThreeLevelUps(), testing::OurIconFiles());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.letters);
    const std::string element = PathElement(page, c.letters);
    ASSERT_NE(element, "");
    EXPECT_EQ(Values(element, "class").at(0), "path");
    EXPECT_EQ(Values(element, "data-path"), std::vector<std::string>{c.letters});
    EXPECT_EQ(Values(element, "data-result"), std::vector<std::string>{c.result});
    EXPECT_NE(element.find("<span class=\"choices\">" + c.choices + "</span>"), std::string::npos);
    EXPECT_NE(element.find(c.note), std::string::npos) << element;
    const std::string capture = "<a class=\"capture\" href=\"" + c.letters +
                                ".bmp\" aria-label=\"capture " + c.letters +
                                "\"><span style=\"background-image:url(&quot;" + c.letters +
                                ".bmp&quot;)\"></span></a>";
    EXPECT_EQ(element.find(capture) != std::string::npos, c.picture) << element;
    EXPECT_EQ(element.find(".bmp") == std::string::npos, !c.picture) << "a file for a dropped path";
  }
}

std::vector<PathEntry> WithResults(const std::vector<PathResult>& results) {
  std::vector<PathEntry> paths;
  for (std::size_t i = 0; i < results.size(); ++i)
    paths.push_back(
        Entry(static_cast<std::uint32_t>(i), std::string(i + 1, 'R'), results[i], {kWisdom}));
  return paths;
}

TEST(ResultsPage, CountsKeptDroppedStoppedAndLeftPaths) {
  struct Case {
    const char* what;
    std::vector<PathResult> results;
    std::uint32_t pathCount;
    std::string counts;
  };
  const auto kept = PathResult::Kept, dropped = PathResult::Dropped, stopped = PathResult::Stopped;
  const Case cases[] = {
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
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RunDescription run = ARun();
    run.pathCount = c.pathCount;
    const std::string page = ResultsPage(run, WithResults(c.results), testing::OurIconFiles());
    EXPECT_EQ(Between(page, 0, "<p class=\"counts\">", "</p>"), c.counts);
  }
}

TEST(ResultsPage, HeaderDescribesTheRunOrTheFolderAnOfflineIndexCameFrom) {
  struct Case {
    const char* what;
    RunDescription run;
    std::vector<std::string> shown;
    std::vector<std::string> absent;
  };
  RunDescription noConditions = ARun();
  noConditions.conditions.clear();
  noConditions.settings->mapSizeIndex = 3;
  RunDescription offline;
  offline.source = "C:\\Games\\Res";
  offline.when = "2026-12-18 10:00";
  const Case cases[] = {
      {"a run", ARun(),
       {"<title>Vetlomar results</title>", "<h1>Vetlomar results</h1>", "<dt>Hero</dt><dd>3</dd>",
        "<dt>Level-ups (N)</dt><dd>3</dd>",
        "<dt>Window title</dt><dd>Heroes of Might and Magic III</dd>",
        "<dt>Map size</dt><dd>Средняя</dd>",
        "<dt>Conditions</dt><dd>stop: Мудрость Эксперт; never: Некромантия Базовый</dd>",
        "<dt>Ran</dt><dd>2026-12-17 05:12</dd>"},
       {"Built from"}},
      {"a run with no condition", noConditions,
       {"<dt>Conditions</dt><dd>none</dd>", "<dt>Map size</dt><dd>Оч. большая</dd>"}, {}},
      {"offline", offline,
       {"Built from the captures in <span class=\"source\">C:\\Games\\Res</span>, "
        "2026-12-18 10:00.",
        "<title>Vetlomar results</title>"},
       {"<dt>Hero</dt>", "<dt>Conditions</dt>"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string page = ResultsPage(c.run, ThreeLevelUps(), testing::OurIconFiles());
    for (const std::string& text : c.shown) EXPECT_NE(page.find(text), std::string::npos) << text;
    for (const std::string& text : c.absent) EXPECT_EQ(page.find(text), std::string::npos) << text;
  }
}

TEST(ResultsPage, WarnsOfUnreadIconFilesOrOfNoCellRecognised) {
  struct Case {
    const char* what;
    std::vector<std::string> problems;
    std::vector<PathEntry> paths;
    bool problemsWarning;
    bool noCellWarning;
  };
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
    RunDescription run = ARun();
    run.iconProblems = c.problems;
    const std::string page = ResultsPage(run, c.paths, testing::OurIconFiles());
    const std::string problems =
        Between(page, 0, "<div class=\"warning\" id=\"icon-problems\">", "</div>");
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
    const std::string row = Between(table, 0, "data-skill=\"" + label + "\">", "</tr>");
    EXPECT_NE(row.find(cells), std::string::npos) << row;
  }
}

std::vector<std::uint8_t> FromBase64(const std::string& text) {
  const std::string digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::vector<std::uint8_t> bytes;
  std::uint32_t bits = 0;
  int count = 0;
  for (const char c : text) {
    if (c == '=') break;
    bits = bits << 6 | static_cast<std::uint32_t>(digits.find(c));
    count += 6;
    if (count >= 8) {
      count -= 8;
      bytes.push_back(static_cast<std::uint8_t>(bits >> count));
    }
  }
  return bytes;
}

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
    const skills::TSkillRef ref = skills::SkillOfIcon(icon);
    EXPECT_EQ(FromBase64(uri), testing::IconFile(ref.skill, ref.level));
  }
  EXPECT_EQ(page.find("icon-036"), std::string::npos);
  EXPECT_NE(page.find("<td></td><td class=\"label\">Некромантия Базовый</td>"), std::string::npos);
  EXPECT_EQ(page.find("src=\"Data"), std::string::npos) << "an icon file outside the page";
}

TEST(ResultsPage, EscapesEveryTextOfTheData) {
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
  paths[0].letters = "L\"><script>x</script>";

  for (const RunDescription& description : {run, offline}) {
    const std::string page = ResultsPage(description, paths, testing::OurIconFiles());
    EXPECT_NE(page.find(escaped), std::string::npos);
    EXPECT_EQ(page.find(hostile), std::string::npos);
    EXPECT_EQ(page.find("<script>"), page.rfind("<script>")) << "a script besides the page's";
    EXPECT_NE(page.find("id=\"p-L&quot;&gt;&lt;script&gt;x&lt;/script&gt;\""), std::string::npos);
  }
}

}  // namespace
}  // namespace vetlomar::results
