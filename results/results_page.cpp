// The page's markup, part by part: the header, the paths that do not fit
// the tree, the shells of the views that the script fills from the page's
// data, and the skills table, worked out from path_groups; the text rules
// come from html_text.
#include "results/results_page.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "results/html_text.h"
#include "results/page_data.h"
#include "results/page_script.h"
#include "results/path_groups.h"
#include "skills/bmp_writer.h"
#include "run/choice_path.h"
#include "texts/page_texts.h"
#include "texts/window_texts.h"

namespace vetlomar::results {
namespace {

using texts::Filled;

// The page's own words as markup: they hold no tag, so only '&' and '<' are
// escaped, and the English page's apostrophes and quotes stay as they read.
std::string Text(std::string_view words) {
  std::string out;
  // One pass over the characters, so the ampersand that starts an escape just written is never
  // escaped a second time. The bytes of a Russian letter match neither case and go through one by
  // one, unchanged.
  for (const char c : words) out += c == '&' ? "&amp;" : c == '<' ? "&lt;" : std::string(1, c);
  return out;
}

// One of a text's three forms, as `count` takes it, with the count filled in.
std::string Counted(const std::array<const char*, 3>& forms, std::size_t count,
                    texts::Language language) {
  // CountForm picks the index into `forms`, so the three texts must stand in the order it counts
  // them. The result is still plain words: callers pass it through Text before it joins the
  // markup.
  return Filled(forms[texts::CountForm(count, language)], {std::to_string(count)});
}

std::string LabelOf(int skill, texts::Language language) {
  // The unknown skill has no name to look up, so it is answered before a cell is built for it. Any
  // other number is labelled as an exact match, which keeps the near-match mark out of the page's
  // table.
  if (skill == kUnknownSkill) return "?";
  return SkillLabel({CellName::Kind::Exact, skill}, language);
}

std::string MapSizeText(int index, texts::Language language) {
  // The second step's radio buttons, without their blanks.
  const auto& sizes = texts::WindowTextsOf(language).mapSizes;
  // An index outside the list of sizes is shown as its bare number, so a setting the texts do not
  // cover still leaves something readable on the page. The test also has to come before the cast
  // to an unsigned index below.
  if (index < 0 || index >= static_cast<int>(sizes.size())) return std::to_string(index);
  return Trimmed(sizes[static_cast<std::size_t>(index)]);
}

bool HasIcon(const skills::IconFiles& icons, int skill) {
  // The range test comes first because `skill` indexes the array on the next line; a negative
  // number would turn into a huge index there.
  if (skill < 0 || skill >= skills::kIconCount) return false;
  const auto& icon = icons.icons[static_cast<std::size_t>(skill)];
  // An icon that was not loaded, or one with another number of pixels than a full icon, counts as
  // none. IconStyles and IconSpan both rely on this one rule, so a span never names a class that
  // has no picture for want of pixels.
  return icon && icon->size() == skills::kIconPixels;
}

std::string IconClass(int skill) {
  std::string number = std::to_string(skill);
  // Pads the number to three digits: 7 gives "icon-007" and 45 gives "icon-045". The min keeps the
  // unsigned subtraction from wrapping round for a number of four or more digits, which would then
  // get no zeros. The style rule and the span both take their class from here, so they agree.
  return "icon-" + std::string(3 - std::min<std::size_t>(3, number.size()), '0') + number;
}

// Each icon the page shows, once, as a class: the page stays one file.
std::string IconStyles(const std::vector<int>& shown, const skills::IconFiles& icons) {
  std::string css;
  for (const int skill : shown) {
    // Dereferenced without a test: each skill in `shown` must have passed HasIcon. ResultsPage
    // removes the others from its list before it calls this.
    const auto& pixels = *icons.icons[static_cast<std::size_t>(skill)];
    css += "." + IconClass(skill) + "{background-image:url(" +
           DataUri("image/bmp", skills::EncodeBmp(skills::ImageFromColors(
                                    pixels, skills::kIconSide, skills::kIconSide, 24))) +
           ")}\n";
  }
  return css;
}

std::string IconSpan(int skill, const skills::IconFiles& icons) {
  // A skill without a usable icon gives empty markup, so its table cell stays blank while the
  // label beside it still names the skill.
  if (!HasIcon(icons, skill)) return "";
  return "<span class=\"icon " + IconClass(skill) + "\"></span>";
}

std::string Definition(const std::string& term, const std::string& text) {
  return "<dt>" + term + "</dt><dd>" + Escaped(text) + "</dd>\n";
}

std::string RunSection(const RunDescription& run, const texts::PageTexts& words) {
  // No settings means an index built offline from captures. There is no hero, map or mode to list
  // then, so one sentence naming the source folder, and the time if there is one, takes the place
  // of the whole list.
  if (!run.settings) {
    // The text is escaped before it is filled, and the source by itself. Filling first and
    // escaping the whole would turn the span's own tags into visible characters.
    return "<p class=\"run\">" +
           Filled(Text(words.builtFrom),
                  {"<span class=\"source\">" + Escaped(run.source) + "</span>"}) +
           (run.when.empty() ? "" : ", " + Escaped(run.when)) + ".</p>\n";
  }
  const run::TRunSettings& settings = *run.settings;
  std::string section = "<dl class=\"run\">\n";
  // The setting counts heroes from 0 and the page from 1, so index 0 is shown as 1. The journal's
  // "hero" line is shifted the same way.
  section += Definition(words.hero, std::to_string(settings.heroIndex + 1));
  section += Definition(words.levelUps, std::to_string(settings.levelCount));
  section += Definition(words.windowTitle, settings.windowTitle);
  section += Definition(words.mapSize, MapSizeText(settings.mapSizeIndex, run.language));
  // A run is either fast or full, and watching is a property on top of that, so it is appended
  // after a semicolon instead of replacing the mode.
  std::string mode = run.fast ? words.modeFast : words.modeFull;
  if (run.watch) mode += std::string("; ") + words.modeWatching;
  section += Definition(words.mode, mode);
  section += Definition(words.conditions,
                        run.conditions.empty() ? words.conditionsNone : Joined(run.conditions, "; "));
  section += Definition(words.ran, run.when);
  return section + "</dl>\n";
}

// `what` names the count for the page's checks, in both languages; `text`
// says it, its count filled in first.
std::string Count(const char* what, std::size_t count, const char* text,
                  const std::string& more = "") {
  // `more` is put in as markup, since only `text` goes through Text. CountsLine uses this to pass
  // a ready link, so a caller with plain words has to escape them itself.
  return "<span data-count=\"" + std::string(what) + "\">" +
         Filled(Text(text), {std::to_string(count), more}) + "</span>";
}

std::string CountsLine(const RunDescription& run, const std::vector<PathEntry>& paths,
                       const texts::PageTexts& words) {
  std::size_t kept = 0, derived = 0, dropped = 0, stopped = 0;
  const PathEntry* stoppedPath = nullptr;
  for (const PathEntry& path : paths) {
    // Each comparison adds 1 or 0, so a path is counted under one result only. Derived paths are
    // therefore not part of the kept figure, although the words shown for them may say they were
    // kept.
    kept += path.result == run::PathResult::Kept;
    derived += path.result == run::PathResult::Derived;
    dropped += path.result == run::PathResult::Dropped;
    stopped += path.result == run::PathResult::Stopped;
    // Remembers the first stopped path in the order of `paths`; later ones add to the count but do
    // not move the link.
    if (path.result == run::PathResult::Stopped && !stoppedPath) stoppedPath = &path;
  }
  // The test keeps the unsigned subtraction from wrapping. With 4096 paths in all and 100 in the
  // index, 3996 are left; with pathCount still at its default of 0, the answer is 0.
  const std::size_t left = run.pathCount > paths.size() ? run.pathCount - paths.size() : 0;
  std::string line = "<p class=\"counts\">" +
                     Text(Counted(words.paths, paths.size(), run.language)) + ": " +
                     Count("kept", kept, words.kept);
  // Kept too, but with no capture: told apart wherever there are any.
  if (derived > 0) line += Count("derived", derived, words.derived);
  // Dropped and left are printed even when they are 0, while derived and stopped appear only when
  // there is such a path. A reader of the data-count marks has to allow for those two being
  // absent.
  line += Count("dropped", dropped, words.dropped);
  // The path the run stopped at is what the player came for: one click away.
  if (stoppedPath) {
    const std::string letters = Escaped(stoppedPath->letters);
    line += Count("stopped", stopped, words.stoppedAt,
                  "<a href=\"#p-" + letters + "\">" + letters + "</a>");
  }
  return line + Count("left", left, words.left) + "</p>\n";
}

bool AnyCellNamed(const std::vector<PathEntry>& paths) {
  // One named cell in one path is enough, and the search ends there. An empty list gives false,
  // which is why Warnings tests for that case separately.
  return std::any_of(paths.begin(), paths.end(), [](const PathEntry& path) {
    return std::any_of(path.cells.begin(), path.cells.end(),
                       [](const CellName& cell) { return cell.Named(); });
  });
}

std::string Warnings(const RunDescription& run, const std::vector<PathEntry>& paths,
                     const texts::PageTexts& words) {
  // Unread icon files come first and end the function: without them no cell can be named, so the
  // second warning would only repeat the effect of the first.
  if (!run.iconProblems.empty()) {
    std::string block =
        "<div class=\"warning\" id=\"icon-problems\"><p>" +
        Text(Counted(words.iconFilesUnread, run.iconProblems.size(), run.language)) +
        "</p>\n<ul>\n";
    for (const std::string& problem : run.iconProblems)
      block += "<li>" + Escaped(problem) + "</li>\n";
    return block + "</ul></div>\n";
  }
  // An index with no paths has no named cell either, but that says nothing about the recognition,
  // so it gets no warning.
  if (!paths.empty() && !AnyCellNamed(paths)) {
    return "<div class=\"warning\" id=\"no-cell-named\"><p>" + Text(words.noCellNamed) +
           "</p></div>\n";
  }
  return "";
}

std::string SkillsTable(const std::vector<SkillSeen>& seen, const std::vector<PathEntry>& paths,
                        const skills::IconFiles& icons, texts::Language language) {
  const texts::PageTexts& words = texts::PageTextsOf(language);
  std::string table = "<h2 id=\"skills-seen\">" + Text(words.skillsHeading) +
                      "</h2>\n<table id=\"skills\">\n<tr><th></th><th>" +
                      Text(words.skillAndLevel) + "</th><th>" + Text(words.pathsColumn) +
                      "</th><th>" + Text(words.firstPath) + "</th></tr>\n";
  for (const SkillSeen& skill : seen) {
    const std::string label = Escaped(LabelOf(skill.skill, language));
    // `first` is a position in `paths`, not a path number. The table must therefore get the same
    // vector, in the same order, that SkillsSeenIn was given.
    const std::string first = Escaped(paths[skill.first].letters);
    table += "<tr class=\"skill\" data-skill=\"" + label + "\"><td>" +
             IconSpan(skill.skill, icons) + "</td><td class=\"label\">" + label +
             "</td><td class=\"count\">" + std::to_string(skill.paths) +
             "</td><td><a href=\"#p-" + first + "\">" + first + "</a></td></tr>\n";
  }
  return table + "</table>\n";
}

std::string PathLink(const std::string& letters) {
  // The fragment is "p-" and the path's letters. CountsLine and SkillsTable build the same form by
  // hand, so a change to it has to be made in all three.
  const std::string escaped = Escaped(letters);
  return "<a href=\"#p-" + escaped + "\">" + escaped + "</a>";
}

// The paths whose keys went wrong, and the ranges that drive them again.
std::string NotFitting(const PageData& data, texts::Language language) {
  const std::vector<run::PathRange> ranges = RerunRanges(data);
  // No range to drive again means no section at all, so a page whose paths all fit shows nothing
  // here.
  if (ranges.empty()) return "";
  std::size_t count = 0;
  // `checks` has an entry for each path, and an empty one stands for a path that fits. The count
  // therefore takes only the non-empty entries and is not the size of the list.
  for (const std::string& check : data.checks) count += !check.empty();
  std::string section = "<section class=\"warning\" id=\"not-fitting\"><p>";
  section += Text(Counted(texts::PageTextsOf(language).notFitting, count, language));
  section += "</p>\n<ul class=\"reruns\">\n";
  for (const run::PathRange& range : ranges) {
    section += "<li><code>vetlomar.exe --paths ";
    section += std::to_string(range.first) + "-" + std::to_string(range.last);
    section += "</code></li>\n";
  }
  section += "</ul>\n<ul class=\"checks\">\n";
  for (std::size_t i = 0; i < data.checks.size(); ++i) {
    if (data.checks[i].empty()) continue;
    // The page's data is read here by number, so the letters are worked out again from the number
    // and the level count. Entry i of `numbers` and entry i of `checks` belong to the same path.
    const std::string letters = run::LetterForm(run::BitForm(data.numbers[i], data.levelCount));
    section += "<li data-path=\"" + letters + "\">" + PathLink(letters) + " (";
    section += std::to_string(data.numbers[i]) + "): " + Escaped(data.checks[i]) + "</li>\n";
  }
  return section + "</ul></section>\n";
}

// The search box's example: Wisdom at Expert.
constexpr int kSearchExample = skills::IconIndexOf({8, 2});

// A warning paragraph of one text.
std::string WarningNote(const char* id, const char* text) {
  return std::string("<p class=\"warning\" id=\"") + id + "\">" + Text(text) + "</p>\n";
}

// The places of the views, which the script fills; it also sets the limit's
// largest value, N, from the data. The search box's example is in the run's
// language.
std::string Views(const texts::PageTexts& words, texts::Language language) {
  // Inside the lambda `words` is the single text passed in and hides the outer PageTexts; outside
  // it the name means the whole set again.
  const auto text = [](const char* words) { return Text(words); };
  std::string views = "<nav class=\"views\"><a href=\"#tree-view\">" + text(words.treeLink) +
                      "</a><a href=\"#routes\">" + text(words.routesLink) +
                      "</a><a href=\"#groups-view\">" + text(words.groupsLink) +
                      "</a><a href=\"#skills-seen\">" + text(words.skillsLink) + "</a></nav>\n";
  views += "<section class=\"view\" id=\"tree-view\"><h2>" + text(words.treeHeading) + "</h2>\n";
  views += "<p>" + text(words.treeIntro) + "</p>\n<div id=\"tree\"></div></section>\n";
  views += "<section class=\"view\" id=\"routes\"><h2>" + text(words.routesHeading) + "</h2>\n";
  views += "<p>" + text(words.routesIntro) + "</p>\n";
  // Both buttons are given the type "button" because a button inside a form submits it by default,
  // and that would reload the page and lose the choices made.
  views += "<form id=\"route-form\"><div id=\"wanted\"></div><button type=\"button\" "
           "id=\"add-want\">" + text(words.addWanted) + "</button><div id=\"unwanted\"></div>"
           "<button type=\"button\" id=\"add-not\">" + text(words.addUnwanted) +
           "</button><div><label>" + text(words.byLevelUp) +
           " <input id=\"by\" type=\"number\" min=\"1\"></label> " + text(words.byOf) +
           " <span id=\"by-last\"></span></div></form>\n";
  views += "<p id=\"route-count\" aria-live=\"polite\">" + text(words.askWanted) + "</p>\n";
  views += "<ol id=\"route-list\"></ol></section>\n";
  views += "<section class=\"view\" id=\"groups-view\"><h2>" + text(words.groupsHeading) + "</h2>\n";
  // The label is collapsed because a combo text may carry a trailing blank, which would leave two
  // blanks in the middle of the example.
  views += "<div class=\"search\"><label>" + text(words.findSkill) +
           " <input id=\"search\" type=\"search\" placeholder=\"" +
           Escaped(Collapsed(SkillLabel({CellName::Kind::Exact, kSearchExample}, language))) +
           "\" autocomplete=\"off\"></label> <span id=\"shown\" aria-live=\"polite\"></span></div>\n";
  views += "<div id=\"groups\"></div><button type=\"button\" id=\"more-groups\" hidden></button>"
           "</section>\n";
  return views;
}

// Said when the run went on from an index that had to be mended first.
std::string MendedNote(const RunDescription& run, const texts::PageTexts& words) {
  // The account of what was mended is always there, the sentence on the damaged copy only when a
  // copy was kept. Both values are escaped by themselves and filled into text already escaped.
  std::string note = "<p class=\"warning\" id=\"index-mended\">" +
                     Filled(Text(words.mended), {Escaped(run.mended)});
  if (!run.damagedCopy.empty())
    note += Filled(Text(words.damagedKept), {Escaped(run.damagedCopy)});
  return note + Text(words.mendedDriven) + "</p>\n";
}

// The paths that did not fit at the run's end and were driven again: what
// each was found to be, and what became of it.
std::string DrivenAgainNote(const std::vector<DrivenAgain>& paths, const texts::PageTexts& words) {
  std::string note = "<section id=\"driven-again\"><p>" + Text(words.drivenAgain) +
                     "</p>\n<ul>\n";
  for (const DrivenAgain& path : paths) {
    note += "<li data-path=\"" + path.letters + "\"";
    // `now` decides twice: a reason in it marks the item as a warning here and picks the closing
    // sentence below. Empty means the path fits after its second drive.
    if (!path.now.empty()) note += " class=\"warning\"";
    note += ">" + PathLink(path.letters) + " (" + std::to_string(path.number) + "): " +
            Filled(Text(words.itWas), {Escaped(path.before)});
    note += Text(path.sameSkills ? words.sameSkillsAgain : words.otherSkills);
    note += path.now.empty() ? Text(words.nowFits)
                             : Filled(Text(words.stillNotFitting), {Escaped(path.now)});
    note += "</li>\n";
  }
  return note + "</ul></section>\n";
}

// The earlier runs' pages, each named by its folder: "2026-12-18 06-30-12".
std::string EarlierRunsNote(const std::vector<std::string>& pages, const texts::PageTexts& words) {
  std::string note = "<p id=\"earlier-runs\">" + Text(words.earlierRuns);
  for (const std::string& page : pages) {
    std::string address;
    // A blank may not stand in a link's address, so it becomes %20 there, while the visible folder
    // name keeps it: "earlier/A B/index.html" links to "earlier/A%20B/index.html" and reads "A B".
    for (const char c : page) address += c == ' ' ? std::string("%20") : std::string(1, c);
    // Takes what lies between the first and the last slash. In "earlier/A B/index.html" these are
    // at 7 and 11, so 3 characters from position 8 are kept. With a single slash the length wraps
    // to the largest value and substr gives the whole rest.
    const std::string folder = page.substr(page.find('/') + 1, page.rfind('/') - page.find('/') - 1);
    note += " <a href=\"" + Escaped(address) + "\">" + Escaped(folder) + "</a>";
  }
  return note + "</p>\n";
}

}  // namespace

int LevelCountOf(const RunDescription& run, const std::vector<PathEntry>& paths) {
  if (run.settings) return run.settings->levelCount;
  // Offline the first path speaks for the others, and an empty index gives 0 levels.
  return paths.empty() ? 0 : static_cast<int>(paths.front().letters.size());
}

std::string ResultsPage(const RunDescription& run, const std::vector<PathEntry>& paths,
                        const ChoiceTree& tree, const skills::IconFiles& icons) {
  const texts::PageTexts& words = texts::PageTextsOf(run.language);
  const std::vector<SkillSeen> seen = SkillsSeenIn(paths);
  PageData data = MakePageData(paths, tree);
  // Has to run before the reserve and before IconStyles: the first counts these icons, and the
  // second dereferences each of them without a test.
  std::erase_if(data.icons, [&](int skill) { return !HasIcon(icons, skill); });

  std::string page;
  // An estimate, so that the long appends below seldom have to move the text. A wrong one costs
  // only time or memory, since the string still grows as needed. For 4096 paths of 12 levels and
  // 40 icons it comes to 16384 + 114688 + 320000 = 451072 bytes.
  page.reserve(16384 + paths.size() * (16 + static_cast<std::size_t>(tree.levelCount)) +
               data.icons.size() * 8000);
  page += std::string("<!DOCTYPE html>\n<html lang=\"") + words.htmlLanguage +
          "\">\n<head>\n<meta charset=\"utf-8\">\n"
          "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
          "<title>" + Text(words.title) + "</title>\n<style>";
  // Style text goes in as it is: a browser decodes no character escapes inside a style element, so
  // escaping it would break the rules. The same holds for the two script elements at the end.
  page += kPageStyle;
  page += IconStyles(data.icons, icons);
  page += "</style>\n</head>\n<body>\n<h1>" + Text(words.title) + "</h1>\n";
  page += RunSection(run, words);
  page += CountsLine(run, paths, words);
  page += Warnings(run, paths, words);
  // Works on `data`, not on `paths`, since the checks come from comparing the paths in the tree.
  // The notes that follow are each left out when the run has nothing to say on them.
  page += NotFitting(data, run.language);
  if (!run.drivenAgain.empty()) page += DrivenAgainNote(run.drivenAgain, words);
  if (tree.dialog == DialogRead::Unreadable) page += WarningNote("dialog-unread", words.dialogUnread);
  if (run.fastModeLeft) page += WarningNote("fast-mode-left", words.fastModeLeft);
  if (!run.mended.empty()) page += MendedNote(run, words);
  if (!run.earlierRuns.empty()) page += EarlierRunsNote(run.earlierRuns, words);
  page += Views(words, run.language);
  if (!seen.empty()) page += SkillsTable(seen, paths, icons, run.language);
  // The data and the empty places of the views come before the script, because an inline script
  // runs as soon as the browser reaches it and finds only what already stands above it.
  page += "<script type=\"application/json\" id=\"page-data\">";
  page += PageDataJson(data, run.language);
  page += "</script>\n<script>";
  page += kPageScript;
  page += "</script>\n</body>\n</html>\n";
  return page;
}

}  // namespace vetlomar::results
