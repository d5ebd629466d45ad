#include "results/path_index.h"

#include "skills/catalogue.h"
#include "skills/icon_set.h"

namespace vetlomar::results {
namespace {

constexpr const char* kLineEnd = "\r\n";

// A field as RFC 4180 has it: quoted, with its quotes doubled, only when it
// holds a separator, a quote or a line break.
std::string CsvField(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + '"';
}

// The count and the first few reasons: the header stays one readable line.
std::string ProblemsNote(const std::vector<std::string>& problems) {
  constexpr std::size_t kNamed = 3;
  std::string note = std::to_string(problems.size()) + " of the " +
                     std::to_string(skills::kIconCount) +
                     " icon files could not be read, so no cell is named:";
  for (std::size_t i = 0; i < problems.size() && i < kNamed; ++i) note += " " + problems[i];
  if (problems.size() > kNamed) note += " (and " + std::to_string(problems.size() - kNamed) + " more)";
  return note;
}

}  // namespace

const char* ResultText(run::PathResult result) {
  switch (result) {
    case run::PathResult::Kept: return "kept";
    case run::PathResult::Dropped: return "dropped";
    case run::PathResult::Stopped: return "stopped";
  }
  return "kept";
}

std::string SkillLabel(const CellName& cell) {
  switch (cell.kind) {
    case CellName::Kind::Empty: return "";
    case CellName::Kind::Unknown: return "?";
    case CellName::Kind::Exact:
    case CellName::Kind::Near: break;
  }
  const skills::TSkillRef ref = skills::SkillOfIcon(cell.icon);
  return std::string(skills::kSkillTexts[static_cast<std::size_t>(ref.skill - 1)]) + " " +
         std::string(skills::kLevelTexts[static_cast<std::size_t>(ref.level)]);
}

std::string CellField(const CellName& cell) {
  return SkillLabel(cell) + (cell.kind == CellName::Kind::Near ? " ~" : "");
}

std::string IndexStart(const std::vector<std::string>& iconProblems) {
  std::string start = "\xEF\xBB\xBF" "path,number,result";
  for (int cell = 1; cell <= skills::kCellCount; ++cell) start += ",cell" + std::to_string(cell);
  if (!iconProblems.empty()) start += "," + CsvField(ProblemsNote(iconProblems));
  return start + kLineEnd;
}

std::string IndexLine(const PathEntry& entry) {
  std::string line = entry.letters + "," + std::to_string(entry.number) + "," +
                     ResultText(entry.result);
  for (const CellName& cell : entry.cells) line += "," + CsvField(CellField(cell));
  return line + kLineEnd;
}

}  // namespace vetlomar::results
