#include "results/path_index.h"

#include "run/choice_path.h"
#include "skills/catalogue.h"
#include "skills/icon_set.h"
#include "texts/skill_texts.h"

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

// The fields of a line that IndexLine wrote: no field before the check is
// ever quoted. A spreadsheet that saves the file again may quote any field,
// and separate them by `separator`: such quotes are taken off.
std::vector<std::string_view> Fields(std::string_view line, char separator = ',') {
  std::vector<std::string_view> fields;
  for (std::size_t start = 0;;) {
    const std::size_t comma = line.find(separator, start);
    std::string_view field = line.substr(start, comma - start);
    if (separator != ',' && field.size() >= 2 && field.front() == '"' && field.back() == '"' &&
        field.find('"', 1) == field.size() - 1)
      field = field.substr(1, field.size() - 2);
    fields.push_back(field);
    if (comma == std::string_view::npos) return fields;
    start = comma + 1;
  }
}

std::optional<CellName> ParseCell(std::string_view field) {
  if (field.empty()) return CellName{};
  if (field == "?") return CellName{CellName::Kind::Unknown, -1};
  CellName::Kind kind = CellName::Kind::Exact;
  if (field.size() > 2 && field.substr(field.size() - 2) == " ~") {
    kind = CellName::Kind::Near;
    field.remove_suffix(2);
  }
  for (const auto language : {texts::Language::Russian, texts::Language::English})
    for (int icon = 0; icon < skills::kIconCount; ++icon)
      if (SkillLabel({CellName::Kind::Exact, icon}, language) == field) return CellName{kind, icon};
  return std::nullopt;
}

// "kept", "dropped", "stopped" or "derived".
std::optional<run::PathResult> ParseResult(std::string_view field) {
  for (const auto result : {run::PathResult::Kept, run::PathResult::Dropped, run::PathResult::Stopped,
                            run::PathResult::Derived})
    if (field == ResultText(result)) return result;
  return std::nullopt;
}

// A line with the check after the cells, or of an index written before
// there was one, without it. The check is the one field that may be quoted,
// and it is worked out anew whenever the index is written whole.
std::optional<PathEntry> ParseLine(std::string_view line, bool withCheck, char separator = ',') {
  constexpr std::size_t kFields = 3 + skills::kCellCount;
  std::vector<std::string_view> fields = Fields(line, separator);
  bool outOfStep = false;
  if (withCheck) {
    if (fields.size() < kFields + 1) return std::nullopt;
    std::string_view check = fields[kFields];
    if (!check.empty() && check.front() == '"') check.remove_prefix(1);
    outOfStep = check.substr(0, std::string_view(kOutOfStepCheck).size()) == kOutOfStepCheck;
    fields.resize(kFields);
  }
  if (fields.size() != kFields) return std::nullopt;
  PathEntry entry;
  entry.outOfStep = outOfStep;
  entry.letters = std::string(fields[0]);
  if (!run::IsLetterForm(entry.letters)) return std::nullopt;
  entry.number = run::PathIndexOf(entry.letters);
  if (fields[1] != std::to_string(entry.number)) return std::nullopt;
  const auto result = ParseResult(fields[2]);
  if (!result) return std::nullopt;
  entry.result = *result;
  for (std::size_t cell = 0; cell < entry.cells.size(); ++cell) {
    const auto name = ParseCell(fields[3 + cell]);
    if (!name) return std::nullopt;
    entry.cells[cell] = *name;
  }
  return entry;
}

// The header without its note: "path,number,result,cell1,...,cell8".
std::string CellsHeader() {
  std::string header = "path,number,result";
  for (int cell = 1; cell <= skills::kCellCount; ++cell) header += ",cell" + std::to_string(cell);
  return header;
}

}  // namespace

const char* ResultText(run::PathResult result) {
  switch (result) {
    case run::PathResult::Kept: return "kept";
    case run::PathResult::Dropped: return "dropped";
    case run::PathResult::Stopped: return "stopped";
    case run::PathResult::Derived: return "derived";
  }
  return "kept";
}

std::string SkillLabel(const CellName& cell, texts::Language language) {
  switch (cell.kind) {
    case CellName::Kind::Empty: return "";
    case CellName::Kind::Unknown: return "?";
    case CellName::Kind::Exact:
    case CellName::Kind::Near: break;
  }
  const skills::TSkillRef ref = skills::SkillOfIcon(cell.icon);
  return std::string(texts::SkillTextsOf(language)[static_cast<std::size_t>(ref.skill - 1)]) +
         " " + std::string(texts::LevelTextsOf(language)[static_cast<std::size_t>(ref.level)]);
}

std::string CellField(const CellName& cell, texts::Language language) {
  return SkillLabel(cell, language) + (cell.kind == CellName::Kind::Near ? " ~" : "");
}

std::string IndexStart(const std::vector<std::string>& iconProblems) {
  std::string start = "\xEF\xBB\xBF" + CellsHeader() + ",check";
  if (!iconProblems.empty()) start += "," + CsvField(ProblemsNote(iconProblems));
  return start + kLineEnd;
}

std::optional<std::vector<PathEntry>> ParseIndex(std::string_view text) {
  const std::string_view bom = "\xEF\xBB\xBF";
  if (text.substr(0, bom.size()) != bom) return std::nullopt;
  text.remove_prefix(bom.size());
  // The header, maybe with the check column, maybe with the last column
  // that names icon files not read.
  const std::size_t headerEnd = text.find(kLineEnd);
  if (headerEnd == std::string_view::npos) return std::nullopt;
  std::string_view header = text.substr(0, headerEnd);
  const std::string cells = CellsHeader();
  if (header.substr(0, cells.size()) != cells) return std::nullopt;
  header.remove_prefix(cells.size());
  const std::string_view check = ",check";
  const bool withCheck = header.substr(0, check.size()) == check &&
                         (header.size() == check.size() || header[check.size()] == ',');
  if (withCheck) header.remove_prefix(check.size());
  if (!header.empty() && header[0] != ',') return std::nullopt;
  text.remove_prefix(headerEnd + 2);
  std::vector<PathEntry> entries;
  while (!text.empty()) {
    const std::size_t end = text.find(kLineEnd);
    if (end == std::string_view::npos) return std::nullopt;
    auto entry = ParseLine(text.substr(0, end), withCheck);
    if (!entry) return std::nullopt;
    entries.push_back(std::move(*entry));
    text.remove_prefix(end + 2);
  }
  return entries;
}

std::optional<PathEntry> ParseIndexLine(std::string_view line, char separator) {
  constexpr std::size_t kFields = 3 + skills::kCellCount;
  return ParseLine(line, Fields(line, separator).size() > kFields, separator);
}

std::string IndexLine(const PathEntry& entry, const std::string& check,
                      texts::Language language) {
  std::string line = entry.letters + "," + std::to_string(entry.number) + "," +
                     ResultText(entry.result);
  for (const CellName& cell : entry.cells) line += "," + CsvField(CellField(cell, language));
  std::string checks = check;
  if (entry.outOfStep) checks = kOutOfStepCheck + (check.empty() ? "" : "; " + check);
  return line + "," + CsvField(checks) + kLineEnd;
}

}  // namespace vetlomar::results
