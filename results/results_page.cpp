// The page's markup, part by part: the groups and the skills table come
// worked out from path_groups, the text rules from html_text.
#include "results/results_page.h"

#include <algorithm>

#include "results/html_text.h"
#include "results/path_groups.h"
#include "run/bmp_file.h"

namespace vetlomar::results {
namespace {

constexpr const char* kUnknownTitle = "an icon that none of the icon files is";

std::string LabelOf(int skill) {
  if (skill == kUnknownSkill) return "?";
  return SkillLabel({CellName::Kind::Exact, skill});
}

bool HasIcon(const skills::IconFiles& icons, int skill) {
  if (skill < 0 || skill >= skills::kIconCount) return false;
  const auto& icon = icons.icons[static_cast<std::size_t>(skill)];
  return icon && icon->size() == skills::kIconPixels;
}

// Groups and captures far from the screen are neither laid out nor painted
// (content-visibility): a page of 1,024 paths has hundreds of groups, and
// laid out whole it took a browser here over a second to load, against about
// half a second so.
constexpr const char* kStyle = R"(
body{font:15px/1.4 system-ui,"Segoe UI",sans-serif;margin:1.5em;color:#1d1d1d;background:#fafaf7}
h1{margin:0 0 .3em}
dl.run{display:grid;grid-template-columns:max-content auto;gap:.1em 1em;margin:.5em 0}
dl.run dt{font-weight:600}
dl.run dd{margin:0}
.counts span{margin-right:1em}
.warning{border:2px solid #b00020;background:#fde7ea;padding:.6em 1em;margin:1em 0}
.label{white-space:pre-wrap}
.icon{display:inline-block;width:44px;height:44px;vertical-align:middle;margin-right:.4em}
.path,#skills-seen{scroll-margin-top:4em}
.search{position:sticky;top:0;background:#fafaf7;padding:.6em 0;border-bottom:1px solid #ccc}
#search{font-size:16px;width:24em;padding:.3em}
[hidden]{display:none!important}
section.group{border-top:3px solid #5b6b7b;margin:1.2em 0;padding-top:.4em;
content-visibility:auto;contain-intrinsic-size:auto 420px}
section.group h2{font-size:1.1em;margin:.2em 0}
ul.skills{list-style:none;padding:0;margin:.3em 0;display:flex;flex-wrap:wrap;gap:.3em 1.2em}
ul.skills li{display:flex;align-items:center;min-height:44px}
ol.paths{list-style:none;padding:0;margin:.5em 0;display:flex;flex-wrap:wrap;
align-items:flex-start;gap:.8em}
.path{width:295px;box-sizing:border-box;border:1px solid #ccc;background:#fff;padding:4px}
.path p{margin:0 0 4px}
a.capture{display:block;width:285px;height:190px;background:#333;
content-visibility:auto;contain-intrinsic-size:285px 190px}
a.capture span{display:block;height:100%;background-repeat:no-repeat;image-rendering:pixelated;
print-color-adjust:exact;-webkit-print-color-adjust:exact}
.path[data-result="dropped"]{background:#eee;color:#555}
.path[data-result="stopped"]{outline:3px solid #b00020;background:#fde7ea}
.path[data-result="stopped"] .result{color:#b00020;font-weight:700}
.choices{color:#555}
table#skills{border-collapse:collapse;margin:.5em 0}
table#skills th,table#skills td{border:1px solid #ccc;padding:2px 8px;text-align:left}
table#skills td.count{text-align:right}
)";

// The script only hides and shows groups, so the page needs none to be read;
// at load it reads no path and touches a group only for a search in the URL.
constexpr const char* kScript = R"(
(function () {
  var box = document.getElementById('search');
  var shown = document.getElementById('shown');
  var groups = document.querySelectorAll('section.group');
  function normal(text) { return text.toLowerCase().replace(/\s+/g, ' ').trim(); }
  function holds(group, wanted) {
    return group.getAttribute('data-skills').split('|').some(function (skill) {
      return skill.indexOf(wanted) >= 0;
    });
  }
  function filter() {
    var wanted = normal(box.value), count = 0;
    for (var i = 0; i < groups.length; i++) {
      var keep = wanted === '' || holds(groups[i], wanted);
      groups[i].hidden = !keep;
      if (keep) count++;
    }
    shown.textContent =
        count + ' of ' + groups.length + (groups.length === 1 ? ' group' : ' groups') + ' shown';
  }
  function fromAddress() {
    var hash = location.hash;
    if (hash.indexOf('#search=') === 0) {
      var text = hash.slice(8);
      try { text = decodeURIComponent(text); } catch (e) {}
      box.value = text;
      filter();
      return;
    }
    // A link to a path of a group the search hides shows every group again.
    var target = hash.length > 1 && document.getElementById(hash.slice(1));
    if (target && target.closest('section.group[hidden]')) {
      box.value = '';
      filter();
      target.scrollIntoView();
    }
  }
  box.addEventListener('input', filter);
  window.addEventListener('hashchange', fromAddress);
  fromAddress();
})();
)";

std::string IconClass(int skill) {
  std::string number = std::to_string(skill);
  return "icon-" + std::string(3 - std::min<std::size_t>(3, number.size()), '0') + number;
}

// Each icon the page shows, once, as a class: the page stays one file.
std::string IconStyles(const std::vector<SkillSeen>& seen, const skills::IconFiles& icons) {
  std::string css;
  for (const SkillSeen& skill : seen) {
    if (!HasIcon(icons, skill.skill)) continue;
    const auto& pixels = *icons.icons[static_cast<std::size_t>(skill.skill)];
    css += "." + IconClass(skill.skill) + "{background-image:url(" +
           DataUri("image/bmp", run::EncodeBmp(run::ImageFromColors(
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
  const bool knownSize = settings.mapSizeIndex >= 0 &&
                         settings.mapSizeIndex < static_cast<int>(run::kMapSizeTexts.size());
  std::string section = "<dl class=\"run\">\n";
  section += Definition("Hero", std::to_string(settings.heroIndex + 1));
  section += Definition("Level-ups (N)", std::to_string(settings.levelCount));
  section += Definition("Window title", settings.windowTitle);
  section += Definition(
      "Map size", knownSize ? Trimmed(run::kMapSizeTexts[static_cast<std::size_t>(
                                  settings.mapSizeIndex)])
                            : std::to_string(settings.mapSizeIndex));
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
  std::size_t kept = 0, dropped = 0, stopped = 0;
  const PathEntry* stoppedPath = nullptr;
  for (const PathEntry& path : paths) {
    kept += path.result == run::PathResult::Kept;
    dropped += path.result == run::PathResult::Dropped;
    stopped += path.result == run::PathResult::Stopped;
    if (path.result == run::PathResult::Stopped && !stoppedPath) stoppedPath = &path;
  }
  const std::size_t left = run.pathCount > paths.size() ? run.pathCount - paths.size() : 0;
  std::string line = "<p class=\"counts\">" + Plural(paths.size(), "path", "paths") + ": " +
                     Count("kept", kept) + Count("dropped", dropped);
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

std::string Choices(const std::string& letters) {
  std::string choices;
  for (const char letter : letters) {
    if (!choices.empty()) choices += ' ';
    choices += letter == 'L' ? "1st" : letter == 'R' ? "2nd" : "?";
  }
  return choices;
}

std::string ResultNote(run::PathResult result) {
  switch (result) {
    case run::PathResult::Kept: return "kept";
    case run::PathResult::Dropped: return "dropped: a never condition showed, no capture";
    case run::PathResult::Stopped: return "stopped: a stop condition showed, the run ended here";
  }
  return "";
}

// The capture is a background inside a link to its file, not an <img>: a
// browser that opens the page from the disk fetches every <img> at once,
// loading="lazy" or not, and a thousand captures then hold the page back for
// seconds. The browser skips the inside of a link of fixed size while it is
// far from the screen (content-visibility), and so fetches the capture only
// when it comes near; the page needs no script for it, and nothing moves.
std::string Capture(const std::string& letters) {
  return "<a class=\"capture\" href=\"" + letters + ".bmp\" aria-label=\"capture " + letters +
         "\"><span style=\"background-image:url(&quot;" + letters + ".bmp&quot;)\"></span></a>";
}

std::string PathItem(const PathEntry& path) {
  const std::string letters = Escaped(path.letters);
  std::string item = "<li class=\"path\" id=\"p-" + letters + "\" data-path=\"" + letters +
                     "\" data-result=\"" + ResultText(path.result) + "\"><p><b>" + letters +
                     "</b> <span class=\"choices\">" + Choices(path.letters) +
                     "</span><br><span class=\"result\">" + ResultNote(path.result) + "</span></p>";
  if (path.result != run::PathResult::Dropped) item += Capture(letters);
  return item + "</li>\n";
}

std::string SkillItem(int skill, const skills::IconFiles& icons) {
  if (skill == kUnknownSkill)
    return "<li><span class=\"label\" title=\"" + std::string(kUnknownTitle) + "\">?</span></li>";
  return "<li>" + IconSpan(skill, icons) + "<span class=\"label\">" + Escaped(LabelOf(skill)) +
         "</span></li>";
}

// The group's labels as the search compares them.
std::string SearchKey(const SkillSet& skills) {
  std::vector<std::string> labels;
  for (const int skill : skills) labels.push_back(Collapsed(LowerCased(LabelOf(skill))));
  return Joined(labels, "|");
}

std::string GroupSection(const PathGroup& group, const std::vector<PathEntry>& paths,
                         const skills::IconFiles& icons) {
  std::string section = "<section class=\"group\" data-skills=\"" +
                        Escaped(SearchKey(group.skills)) + "\">\n<h2>" +
                        Plural(group.paths.size(), "path ends", "paths end") + " with " +
                        (group.skills.empty() ? "no skill" : "these skills") + "</h2>\n";
  if (!group.skills.empty()) {
    section += "<ul class=\"skills\">";
    for (const int skill : group.skills) section += SkillItem(skill, icons);
    section += "</ul>\n";
  }
  section += "<ol class=\"paths\">\n";
  for (const std::size_t path : group.paths) section += PathItem(paths[path]);
  return section + "</ol>\n</section>\n";
}

std::string SearchBar(std::size_t groups) {
  return "<div class=\"search\"><label>Find a skill: <input id=\"search\" type=\"search\" "
         "placeholder=\"Мудрость Эксперт\" autocomplete=\"off\"></label> "
         "<span id=\"shown\" aria-live=\"polite\">" +
         std::to_string(groups) + " of " + Plural(groups, "group", "groups") +
         " shown</span> <a href=\"#skills-seen\">every skill seen</a></div>\n";
}

std::string SkillsTable(const std::vector<SkillSeen>& seen, const std::vector<PathEntry>& paths,
                        const skills::IconFiles& icons) {
  std::string table =
      "<h2 id=\"skills-seen\">Every skill seen</h2>\n<table id=\"skills\">\n"
      "<tr><th></th><th>Skill and level</th><th>Paths</th><th>First path</th></tr>\n";
  for (const SkillSeen& skill : seen) {
    const std::string label = Escaped(LabelOf(skill.skill));
    const std::string first = Escaped(paths[skill.first].letters);
    table += "<tr class=\"skill\" data-skill=\"" + label + "\"><td>" +
             IconSpan(skill.skill, icons) + "</td><td class=\"label\">" + label +
             "</td><td class=\"count\">" + std::to_string(skill.paths) +
             "</td><td><a href=\"#p-" + first + "\">" + first + "</a></td></tr>\n";
  }
  return table + "</table>\n";
}

}  // namespace

std::string ResultsPage(const RunDescription& run, const std::vector<PathEntry>& paths,
                        const skills::IconFiles& icons) {
  const PathGroups shown = GroupPaths(paths);

  std::string page;
  page.reserve(4096 + paths.size() * 400 + shown.skills.size() * 8000);
  page += "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
          "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
          "<title>Vetlomar results</title>\n<style>";
  page += kStyle;
  page += IconStyles(shown.skills, icons);
  page += "</style>\n</head>\n<body>\n<h1>Vetlomar results</h1>\n";
  page += RunSection(run);
  page += CountsLine(run, paths);
  page += Warnings(run, paths);
  page += SearchBar(shown.groups.size());
  if (paths.empty()) page += "<p>No path in this index.</p>\n";
  for (const PathGroup& group : shown.groups) page += GroupSection(group, paths, icons);
  if (!shown.skills.empty()) page += SkillsTable(shown.skills, paths, icons);
  page += "<script>";
  page += kScript;
  page += "</script>\n</body>\n</html>\n";
  return page;
}

}  // namespace vetlomar::results
