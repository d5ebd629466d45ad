// The page's markup, part by part: the header, the paths that do not fit
// the tree, the shells of the views that the script fills from the page's
// data, and the skills table, worked out from path_groups; the text rules
// come from html_text.
#include "results/results_page.h"

#include <algorithm>
#include <array>

#include "results/html_text.h"
#include "results/page_data.h"
#include "results/page_script.h"
#include "results/path_groups.h"
#include "skills/bmp_writer.h"
#include "run/choice_path.h"
#include "texts/window_texts.h"

namespace vetlomar::results {
namespace {

std::string LabelOf(int skill, texts::Language language) {
  if (skill == kUnknownSkill) return "?";
  return SkillLabel({CellName::Kind::Exact, skill}, language);
}

std::string MapSizeText(int index, texts::Language language) {
  // The second step's radio buttons, without their blanks.
  const auto& sizes = texts::WindowTextsOf(language).mapSizes;
  if (index < 0 || index >= static_cast<int>(sizes.size())) return std::to_string(index);
  return Trimmed(sizes[static_cast<std::size_t>(index)]);
}

// The header's name of a run that watched the game, in the run's language.
const char* WatchingText(texts::Language language) {
  return language == texts::Language::English ? "watching the game" : "следя за игрой";
}

bool HasIcon(const skills::IconFiles& icons, int skill) {
  if (skill < 0 || skill >= skills::kIconCount) return false;
  const auto& icon = icons.icons[static_cast<std::size_t>(skill)];
  return icon && icon->size() == skills::kIconPixels;
}

std::string IconClass(int skill) {
  std::string number = std::to_string(skill);
  return "icon-" + std::string(3 - std::min<std::size_t>(3, number.size()), '0') + number;
}

// Each icon the page shows, once, as a class: the page stays one file.
std::string IconStyles(const std::vector<int>& shown, const skills::IconFiles& icons) {
  std::string css;
  for (const int skill : shown) {
    const auto& pixels = *icons.icons[static_cast<std::size_t>(skill)];
    css += "." + IconClass(skill) + "{background-image:url(" +
           DataUri("image/bmp", skills::EncodeBmp(skills::ImageFromColors(
                                    pixels, skills::kIconSide, skills::kIconSide, 24))) +
           ")}\n";
  }
  return css;
}

std::string IconSpan(int skill, const skills::IconFiles& icons) {
  if (!HasIcon(icons, skill)) return "";
  return "<span class=\"icon " + IconClass(skill) + "\"></span>";
}

std::string Definition(const std::string& term, const std::string& text) {
  return "<dt>" + term + "</dt><dd>" + Escaped(text) + "</dd>\n";
}

std::string RunSection(const RunDescription& run) {
  if (!run.settings) {
    return "<p class=\"run\">Built from the captures in <span class=\"source\">" +
           Escaped(run.source) + "</span>" + (run.when.empty() ? "" : ", " + Escaped(run.when)) +
           ".</p>\n";
  }
  const run::TRunSettings& settings = *run.settings;
  std::string section = "<dl class=\"run\">\n";
  section += Definition("Hero", std::to_string(settings.heroIndex + 1));
  section += Definition("Level-ups (N)", std::to_string(settings.levelCount));
  section += Definition("Window title", settings.windowTitle);
  section += Definition("Map size", MapSizeText(settings.mapSizeIndex, run.language));
  std::string mode = run.fast ? "fast: of every last level-up's two paths the first is driven, "
                                "the second derived from its dialog"
                              : "full: every path driven";
  if (run.watch) mode += std::string("; ") + WatchingText(run.language);
  section += Definition("Mode", mode);
  section +=
      Definition("Conditions", run.conditions.empty() ? "none" : Joined(run.conditions, "; "));
  section += Definition("Ran", run.when);
  return section + "</dl>\n";
}

std::string Count(const char* what, std::size_t count, const std::string& more = "") {
  return "<span data-count=\"" + std::string(what) + "\">" + std::to_string(count) + " " + what +
         more + "</span>";
}

std::string CountsLine(const RunDescription& run, const std::vector<PathEntry>& paths) {
  std::size_t kept = 0, derived = 0, dropped = 0, stopped = 0;
  const PathEntry* stoppedPath = nullptr;
  for (const PathEntry& path : paths) {
    kept += path.result == run::PathResult::Kept;
    derived += path.result == run::PathResult::Derived;
    dropped += path.result == run::PathResult::Dropped;
    stopped += path.result == run::PathResult::Stopped;
    if (path.result == run::PathResult::Stopped && !stoppedPath) stoppedPath = &path;
  }
  const std::size_t left = run.pathCount > paths.size() ? run.pathCount - paths.size() : 0;
  std::string line = "<p class=\"counts\">" + Plural(paths.size(), "path", "paths") + ": " +
                     Count("kept", kept);
  // Kept too, but with no capture: told apart wherever there are any.
  if (derived > 0) line += Count("derived", derived);
  line += Count("dropped", dropped);
  // The path the run stopped at is what the player came for: one click away.
  if (stoppedPath) {
    const std::string letters = Escaped(stoppedPath->letters);
    line += Count("stopped", stopped, " at <a href=\"#p-" + letters + "\">" + letters + "</a>");
  }
  return line + Count("left", left) + "</p>\n";
}

bool AnyCellNamed(const std::vector<PathEntry>& paths) {
  return std::any_of(paths.begin(), paths.end(), [](const PathEntry& path) {
    return std::any_of(path.cells.begin(), path.cells.end(),
                       [](const CellName& cell) { return cell.Named(); });
  });
}

std::string Warnings(const RunDescription& run, const std::vector<PathEntry>& paths) {
  if (!run.iconProblems.empty()) {
    std::string block = "<div class=\"warning\" id=\"icon-problems\"><p>" +
                        Plural(run.iconProblems.size(), "icon file", "icon files") +
                        " could not be read, so no cell is named:</p>\n<ul>\n";
    for (const std::string& problem : run.iconProblems)
      block += "<li>" + Escaped(problem) + "</li>\n";
    return block + "</ul></div>\n";
  }
  if (!paths.empty() && !AnyCellNamed(paths)) {
    return "<div class=\"warning\" id=\"no-cell-named\"><p>No cell of any path was recognised: "
           "are the icon files those of this game?</p></div>\n";
  }
  return "";
}

std::string SkillsTable(const std::vector<SkillSeen>& seen, const std::vector<PathEntry>& paths,
                        const skills::IconFiles& icons, texts::Language language) {
  std::string table =
      "<h2 id=\"skills-seen\">Every skill seen</h2>\n<table id=\"skills\">\n"
      "<tr><th></th><th>Skill and level</th><th>Paths</th><th>First path</th></tr>\n";
  for (const SkillSeen& skill : seen) {
    const std::string label = Escaped(LabelOf(skill.skill, language));
    const std::string first = Escaped(paths[skill.first].letters);
    table += "<tr class=\"skill\" data-skill=\"" + label + "\"><td>" +
             IconSpan(skill.skill, icons) + "</td><td class=\"label\">" + label +
             "</td><td class=\"count\">" + std::to_string(skill.paths) +
             "</td><td><a href=\"#p-" + first + "\">" + first + "</a></td></tr>\n";
  }
  return table + "</table>\n";
}

std::string PathLink(const std::string& letters) {
  const std::string escaped = Escaped(letters);
  return "<a href=\"#p-" + escaped + "\">" + escaped + "</a>";
}

// The paths whose keys went wrong, and the ranges that drive them again.
std::string NotFitting(const PageData& data) {
  const std::vector<run::PathRange> ranges = RerunRanges(data);
  if (ranges.empty()) return "";
  std::size_t count = 0;
  for (const std::string& check : data.checks) count += !check.empty();
  std::string section = "<section class=\"warning\" id=\"not-fitting\"><p>";
  section += Plural(count, "path does", "paths do");
  section += " not fit the tree of the other paths: its keys went wrong during the run. "
             "Run them again with</p>\n<ul class=\"reruns\">\n";
  for (const run::PathRange& range : ranges) {
    section += "<li><code>vetlomar.exe --paths ";
    section += std::to_string(range.first) + "-" + std::to_string(range.last);
    section += "</code></li>\n";
  }
  section += "</ul>\n<ul class=\"checks\">\n";
  for (std::size_t i = 0; i < data.checks.size(); ++i) {
    if (data.checks[i].empty()) continue;
    const std::string letters = run::LetterForm(run::BitForm(data.numbers[i], data.levelCount));
    section += "<li data-path=\"" + letters + "\">" + PathLink(letters) + " (";
    section += std::to_string(data.numbers[i]) + "): " + Escaped(data.checks[i]) + "</li>\n";
  }
  return section + "</ul></section>\n";
}

// The search box's example: Wisdom at Expert.
constexpr int kSearchExample = skills::IconIndexOf({8, 2});

// Said once, when the run read the level-up dialog and named nothing at its
// offer places on any path.
constexpr const char* kDialogUnread =
    "<p class=\"warning\" id=\"dialog-unread\">The level-up dialog could not be read: no icon "
    "was named at its offer places on any path, so the tree rests on the final skills "
    "alone.</p>\n";

// Said when a fast run had to drive every path from some point on.
constexpr const char* kFastModeLeft =
    "<p class=\"warning\" id=\"fast-mode-left\">Fast mode ended: three level-up dialogs could not "
    "be read, so the run drove every path after them.</p>\n";

// The places of the views, which the script fills; it also sets the limit's
// largest value, N, from the data. The search box's example, in the run's
// language, goes between the two parts.
constexpr const char* kViews =
    "<nav class=\"views\"><a href=\"#tree-view\">the tree of choices</a><a "
    "href=\"#routes\">find a route</a><a href=\"#groups-view\">the paths by final "
    "skills</a><a href=\"#skills-seen\">every skill seen</a></nav>\n"
    "<section class=\"view\" id=\"tree-view\"><h2>The tree of choices</h2>\n"
    "<p>Each level-up's two offers, the skill each key gave; open one for the next. L: the "
    "first offer, key 1; R: the second, key 2.</p>\n"
    "<div id=\"tree\"></div></section>\n"
    "<section class=\"view\" id=\"routes\"><h2>Find a route</h2>\n"
    "<p>The paths that hold every wanted skill at least at its level after the level-up "
    "of the limit, and no unwanted skill at any level then, the fastest first: by the "
    "level-up at which the last wanted skill arrived (0 when the hero had them all), "
    "then by the fewest other skills held after the limit, then in path order. The "
    "address keeps the question.</p>\n"
    "<form id=\"route-form\"><div id=\"wanted\"></div><button type=\"button\" "
    "id=\"add-want\">add a wanted skill</button><div id=\"unwanted\"></div><button "
    "type=\"button\" id=\"add-not\">add an unwanted skill</button><div><label>by level-up "
    "<input id=\"by\" type=\"number\" min=\"1\"></label> of <span id=\"by-last\"></span>"
    "</div></form>\n"
    "<p id=\"route-count\" aria-live=\"polite\">Add a wanted skill.</p>\n"
    "<ol id=\"route-list\"></ol></section>\n"
    "<section class=\"view\" id=\"groups-view\"><h2>The paths by final skills</h2>\n"
    "<div class=\"search\"><label>Find a skill: <input id=\"search\" type=\"search\" "
    "placeholder=\"";
constexpr const char* kViewsAfterExample =
    "\" autocomplete=\"off\"></label> "
    "<span id=\"shown\" aria-live=\"polite\"></span></div>\n"
    "<div id=\"groups\"></div><button type=\"button\" id=\"more-groups\" hidden></button>"
    "</section>\n";

// Said when the run went on from an index that had to be mended first.
std::string MendedNote(const RunDescription& run) {
  std::string note = "<p class=\"warning\" id=\"index-mended\">The index this run went on from "
                     "was mended: " + Escaped(run.mended) + ".";
  if (!run.damagedCopy.empty())
    note += " The file as it was is kept as " + Escaped(run.damagedCopy) + ".";
  return note + " Every path without a good line was driven again.</p>\n";
}

// The paths that did not fit at the run's end and were driven again: what
// each was found to be, and what became of it.
std::string DrivenAgainNote(const std::vector<DrivenAgain>& paths) {
  std::string note = "<section id=\"driven-again\"><p>Driven again at the run's end, every wait "
                     "twice as long, as they did not fit the tree of the other paths:</p>\n<ul>\n";
  for (const DrivenAgain& path : paths) {
    note += "<li data-path=\"" + path.letters + "\"";
    if (!path.now.empty()) note += " class=\"warning\"";
    note += ">" + PathLink(path.letters) + " (" + std::to_string(path.number) + "): it was \u201c" +
            Escaped(path.before) + "\u201d; ";
    note += path.sameSkills ? "it ended with the same skills again" : "it ended with other skills";
    note += path.now.empty() ? ", and now fits."
                             : ", and still does not fit: " + Escaped(path.now) + ".";
    note += "</li>\n";
  }
  return note + "</ul></section>\n";
}

// The earlier runs' pages, each named by its folder: "2026-12-18 06-30-12".
std::string EarlierRunsNote(const std::vector<std::string>& pages) {
  std::string note = "<p id=\"earlier-runs\">Earlier runs in this folder:";
  for (const std::string& page : pages) {
    std::string address;
    for (const char c : page) address += c == ' ' ? std::string("%20") : std::string(1, c);
    const std::string folder = page.substr(page.find('/') + 1, page.rfind('/') - page.find('/') - 1);
    note += " <a href=\"" + Escaped(address) + "\">" + Escaped(folder) + "</a>";
  }
  return note + "</p>\n";
}

}  // namespace

int LevelCountOf(const RunDescription& run, const std::vector<PathEntry>& paths) {
  if (run.settings) return run.settings->levelCount;
  return paths.empty() ? 0 : static_cast<int>(paths.front().letters.size());
}

std::string ResultsPage(const RunDescription& run, const std::vector<PathEntry>& paths,
                        const ChoiceTree& tree, const skills::IconFiles& icons) {
  const std::vector<SkillSeen> seen = SkillsSeenIn(paths);
  PageData data = MakePageData(paths, tree);
  std::erase_if(data.icons, [&](int skill) { return !HasIcon(icons, skill); });

  std::string page;
  page.reserve(16384 + paths.size() * (16 + static_cast<std::size_t>(tree.levelCount)) +
               data.icons.size() * 8000);
  page += "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
          "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
          "<title>Vetlomar results</title>\n<style>";
  page += kPageStyle;
  page += IconStyles(data.icons, icons);
  page += "</style>\n</head>\n<body>\n<h1>Vetlomar results</h1>\n";
  page += RunSection(run);
  page += CountsLine(run, paths);
  page += Warnings(run, paths);
  page += NotFitting(data);
  if (!run.drivenAgain.empty()) page += DrivenAgainNote(run.drivenAgain);
  if (tree.dialog == DialogRead::Unreadable) page += kDialogUnread;
  if (run.fastModeLeft) page += kFastModeLeft;
  if (!run.mended.empty()) page += MendedNote(run);
  if (!run.earlierRuns.empty()) page += EarlierRunsNote(run.earlierRuns);
  page += kViews;
  page += Escaped(Collapsed(SkillLabel({CellName::Kind::Exact, kSearchExample}, run.language)));
  page += kViewsAfterExample;
  if (!seen.empty()) page += SkillsTable(seen, paths, icons, run.language);
  page += "<script type=\"application/json\" id=\"page-data\">";
  page += PageDataJson(data, run.language);
  page += "</script>\n<script>";
  page += kPageScript;
  page += "</script>\n</body>\n</html>\n";
  return page;
}

}  // namespace vetlomar::results
