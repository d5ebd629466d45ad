/*
 * Rebuilds the list of finished paths from index text that may be damaged, words what was mended,
 * and finds where a run picks up again. ReadIndexLines gathers the lines it can parse by path
 * number, drops numbers whose lines disagree, then lays the journal's entries over the rest. Its
 * entries come out ascending, one per number, as FirstMissing needs them, while its counts and
 * flags feed MendedText.
 */
#include "results/index_reading.h"

#include <algorithm>
#include <map>
#include <optional>

#include "texts/check_texts.h"
#include "texts/window_texts.h"

namespace vetlomar::results {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Whether `line` is the header, in any of its forms.
bool IsHeader(std::string_view line) {
  // `line` is a copy of the view, so cutting the mark off leaves the caller's line whole.
  if (line.substr(0, kByteOrderMark.size()) == kByteOrderMark) line.remove_prefix(kByteOrderMark.size());
  return line.substr(0, 5) == "path," || line.substr(0, 5) == "path;";
}

}  // namespace

IndexReading ReadIndexLines(std::string_view text, int levelCount, const run::PathRange& range,
                            const std::vector<std::string>& journalLines) {
  IndexReading reading;
  // An empty text sets neither this flag nor the next, so a file with nothing in it does not count
  // as mended.
  reading.reformed = !text.empty() && text.substr(0, kByteOrderMark.size()) != kByteOrderMark;
  reading.unended = !text.empty() && text.back() != '\n';
  std::map<std::uint32_t, std::vector<PathEntry>> byPath;
  std::optional<std::uint32_t> previous;
  bool first = true;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (!line.empty() && line.back() == '\r') {
      line.remove_suffix(1);
    } else if (end != std::string_view::npos) {
      reading.reformed = true;  // LF alone
    }
    const bool header = first && IsHeader(line);
    first = false;
    if (header || line.empty()) continue;
    std::optional<PathEntry> entry = ParseIndexLine(line, ',');
    if (!entry && (entry = ParseIndexLine(line, ';'))) reading.reformed = true;
    if (!entry || static_cast<int>(entry->letters.size()) != levelCount ||
        entry->number < range.first || entry->number > range.last) {
      ++reading.unreadable;
      continue;
    }
    // An equal number is a repeat, not a disorder: 4, 4, 5 leaves the flag alone, 4, 6, 5 sets it.
    if (previous && entry->number < *previous) reading.reordered = true;
    previous = entry->number;
    byPath[entry->number].push_back(std::move(*entry));
  }
  for (auto& [number, lines] : byPath) {
    const bool alike = std::all_of(lines.begin(), lines.end(),
                                   [&](const PathEntry& line) { return line == lines.front(); });
    if (!alike) {
      ++reading.conflicting;
      continue;
    }
    reading.repeated += lines.size() - 1;
    reading.entries.push_back(std::move(lines.front()));
  }
  std::map<std::uint32_t, PathEntry> newer;
  for (const std::string& line : journalLines) {
    auto entry = ParseIndexLine(line);
    if (entry && static_cast<int>(entry->letters.size()) == levelCount &&
        entry->number >= range.first && entry->number <= range.last)
      newer[entry->number] = std::move(*entry);
  }
  if (newer.empty()) return reading;
  // emplace leaves a number already there alone, so the journal's entry wins over the file's. A
  // path dropped above as conflicting comes back if the journal has it.
  for (PathEntry& entry : reading.entries) newer.emplace(entry.number, std::move(entry));
  reading.entries.clear();
  for (auto& [number, entry] : newer) reading.entries.push_back(std::move(entry));
  return reading;
}

std::string MendedText(const IndexReading& reading, texts::Language language) {
  const texts::CheckTexts& words = texts::CheckTextsOf(language);
  std::vector<std::string> parts;
  const auto counted = [&](std::size_t count, const std::array<const char*, 3>& forms) {
    if (count > 0)
      parts.push_back(texts::Filled(forms[texts::CountForm(count, language)], {std::to_string(count)}));
  };
  counted(reading.unreadable, words.unreadableLines);
  counted(reading.repeated, words.repeatedLines);
  counted(reading.conflicting, words.conflictingPaths);
  if (reading.unended) parts.push_back(words.unended);
  if (reading.reordered) parts.push_back(words.reordered);
  if (reading.reformed) parts.push_back(words.reformed);
  std::string text;
  for (const std::string& part : parts) text += (text.empty() ? "" : ", ") + part;
  return text;
}

std::uint32_t FirstMissing(const std::vector<PathEntry>& entries, const run::PathRange& range,
                           std::uint32_t limit, bool fast) {
  std::uint32_t next = range.first;
  for (const PathEntry& entry : entries) {
    // The first gap ends the count: from range.first 0, entries 0, 1, 3 give 2.
    if (entry.number != next || next >= limit) break;
    ++next;
  }
  next = std::min(next, limit);
  // With range.first 0, limit 8 and entries 0 to 2, next is 3, the second of the pair 2 and 3, so
  // a fast run goes back to 2. At range.first or at limit it stays put.
  if (fast && next < limit && next % 2 == 1 && next > range.first) --next;
  return next;
}

}  // namespace vetlomar::results
