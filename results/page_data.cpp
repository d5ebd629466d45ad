/*
 * Turns the parsed paths and the tree of choices into columns of one-character codes and writes
 * them as the JSON object the page carries. MakePageData walks the entries in path order beside
 * the tree's fits, then AddNodes walks the complete tree beside its known nodes, so that position
 * tells which path or node a code belongs to. PageCode and PageValue share one table, kCodes.
 * PageDataJson adds the labels and words of a language, and RerunRanges reads the numbers and
 * checks to name the paths to drive again.
 */
#include "results/page_data.h"

#include <algorithm>
#include <array>

#include "results/path_groups.h"
#include "run/choice_path.h"
#include "skills/catalogue.h"
#include "texts/page_texts.h"
#include "texts/skill_texts.h"

namespace vetlomar::results {
namespace {

// '#' to '~' without '\' and '<': 90 characters, for the 86 values.
constexpr std::string_view kCodes =
    "#$%&'()*+,-./0123456789:;=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[]^_`"
    "abcdefghijklmnopqrstuvwxyz{|}~";
// Values run from -1 to kUnknownSkill, which makes kUnknownSkill + 2 of them; with a shorter table
// PageCode could read past its end.
static_assert(kCodes.size() >= kUnknownSkill + 2);

int ValueOf(const CellName& cell) {
  if (cell.Named() && cell.icon >= 0 && cell.icon < skills::kIconCount) return cell.icon;
  return kUnknownSkill;
}

// The set as path_groups sorts it: an icon once per cell that shows it.
std::string SkillCodes(const PathEntry& path) {
  std::vector<int> skills;
  for (const CellName& cell : path.cells)
    if (cell.kind != CellName::Kind::Empty) skills.push_back(ValueOf(cell));
  // Sorting makes the codes a key: paths with the same skills in different cells get the same
  // string.
  std::sort(skills.begin(), skills.end());
  std::string codes;
  for (const int skill : skills) codes += PageCode(skill);
  return codes;
}

char ResultCode(run::PathResult result) {
  switch (result) {
    case run::PathResult::Kept: return 'k';
    case run::PathResult::Dropped: return 'd';
    case run::PathResult::Stopped: return 's';
    case run::PathResult::Derived: return 'v';
  }
  return 'k';
}

bool IsIcon(int value) { return value >= 0 && value < skills::kIconCount; }

// The nodes of the complete tree below `prefix`, in path order. The tree's
// own nodes come in that order too, some perhaps missing: `next` is the
// first of them not yet met.
void AddNodes(const ChoiceTree& tree, std::size_t& next, std::string& prefix, int levelCount,
              PageData& data) {
  if (static_cast<int>(prefix.size()) >= levelCount) return;
  const std::vector<LevelUpNode>& nodes = tree.nodes;
  const LevelUpNode* node = nullptr;
  DialogMark mark = DialogMark::NotSeen;
  // The walk meets prefixes in the order "", L, LL, LR, R, so comparing with one pending node is
  // enough. A node whose prefix had already been passed would hold `next` there and leave the
  // later ones partial.
  if (next < nodes.size() && nodes[next].prefix == prefix) {
    mark = tree.MarkOf(next);
    node = &nodes[next++];
  }
  const NodeKnown known = node ? node->known : NodeKnown::Partial;
  const bool offers = known == NodeKnown::Exact || known == NodeKnown::OneOffer;
  data.offers += PageCode(offers ? node->first : -1);
  data.offers += PageCode(offers ? node->second : -1);
  data.known += KnownCode(known);
  data.dialog += DialogCode(mark);
  // `next` already stands past the node, so next - 1 is its index. The recursion below moves
  // `next` on, so this has to come first.
  data.shape += node && tree.UnlikeTheGame(next - 1) ? 'x' : '-';
  for (const char letter : {'L', 'R'}) {
    prefix.push_back(letter);
    AddNodes(tree, next, prefix, levelCount, data);
    prefix.pop_back();
  }
}

std::string JsonString(std::string_view text) {
  std::string json = "\"";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      json += '\\';
      json += c;
    } else if (c == '<' || byte < 0x20) {
      static constexpr char kHex[] = "0123456789abcdef";
      json += "\\u00";
      json += kHex[byte >> 4];
      json += kHex[byte & 15];
    } else {
      json += c;
    }
  }
  return json + "\"";
}

// ["a","b"] of texts, or [1,2] of numbers.
std::string TextArray(const std::vector<std::string_view>& texts) {
  std::string json = "[";
  for (const std::string_view text : texts) json += (json.size() > 1 ? "," : "") + JsonString(text);
  return json + "]";
}

std::string NumberArray(const std::vector<std::uint32_t>& numbers) {
  std::string json = "[";
  for (const std::uint32_t number : numbers)
    json += (json.size() > 1 ? "," : "") + std::to_string(number);
  return json + "]";
}

}  // namespace

// Position 0 stands for -1, so 5 sits at 6 and gives ')'. Values out of range are clamped: below
// -1 to none, above kUnknownSkill to unknown.
char PageCode(int value) {
  const int at = std::clamp(value, -1, kUnknownSkill) + 1;
  return kCodes[static_cast<std::size_t>(at)];
}

int PageValue(char code) {
  const std::size_t at = kCodes.find(code);
  // kCodes is longer than the values need, so its unused tail is turned away along with characters
  // it lacks.
  if (at == std::string_view::npos || at > kUnknownSkill + 1) return -2;
  return static_cast<int>(at) - 1;
}

char DialogCode(DialogMark mark) {
  switch (mark) {
    case DialogMark::Agrees: return 'a';
    case DialogMark::Differs: return 'd';
    case DialogMark::Seen: return 's';
    case DialogMark::NotSeen: break;
  }
  return '-';
}

char KnownCode(NodeKnown known) {
  switch (known) {
    case NodeKnown::Exact: return 'e';
    case NodeKnown::OneOffer: return 'o';
    case NodeKnown::NoOffer: return 'n';
    case NodeKnown::Partial: return 'p';
  }
  return 'p';
}

PageData MakePageData(const std::vector<PathEntry>& paths, const ChoiceTree& tree) {
  PageData data;
  data.levelCount = tree.levelCount;
  const std::vector<PathFit>& fits = tree.paths;  // in path order

  std::array<bool, kUnknownSkill + 1> shown{};
  const auto levels = static_cast<std::size_t>(std::max(0, tree.levelCount));
  data.taken.reserve(paths.size() * levels);
  // Entries and fits both rise by number, so one forward pass pairs them. nextFit stays on a
  // match, so entries with the same number get the same fit.
  std::size_t nextFit = 0;
  for (const std::size_t at : InPathOrder(paths)) {
    const PathEntry* path = &paths[at];
    data.numbers.push_back(path->number);
    data.results += ResultCode(path->result);
    data.skills.push_back(SkillCodes(*path));
    for (const CellName& cell : path->cells)
      if (IsIcon(cell.icon) && cell.Named()) shown[static_cast<std::size_t>(cell.icon)] = true;
    while (nextFit < fits.size() && fits[nextFit].number < path->number) ++nextFit;
    const PathFit* fit =
        nextFit < fits.size() && fits[nextFit].number == path->number ? &fits[nextFit] : nullptr;
    for (std::size_t level = 0; level < levels; ++level) {
      const int skill = fit && level < fit->taken.size() ? fit->taken[level] : -1;
      // One code is written for each level even without a fit, so the codes of the path at
      // position i start at i * levels.
      data.taken += PageCode(IsIcon(skill) ? skill : -1);
      if (IsIcon(skill)) shown[static_cast<std::size_t>(skill)] = true;
    }
    data.checks.push_back(fit ? fit->check : "");
  }

  std::size_t next = 0;
  std::string prefix;
  data.offers.reserve(2 * run::PathCount(tree.levelCount));
  data.known.reserve(run::PathCount(tree.levelCount));
  data.dialog.reserve(run::PathCount(tree.levelCount));
  AddNodes(tree, next, prefix, tree.levelCount, data);
  // An icon that was offered but neither taken nor left in a cell is found only here.
  for (const char code : data.offers)
    if (IsIcon(PageValue(code))) shown[static_cast<std::size_t>(PageValue(code))] = true;
  for (int icon = 0; icon < skills::kIconCount; ++icon)
    if (shown[static_cast<std::size_t>(icon)]) data.icons.push_back(icon);
  return data;
}

std::vector<run::PathRange> RerunRanges(const PageData& data) {
  std::vector<run::PathRange> ranges;
  for (std::size_t i = 0; i < data.numbers.size(); ++i) {
    if (data.checks[i].empty()) continue;
    const std::uint32_t number = data.numbers[i];
    // Numbers 4, 5 and 9 with a check give the ranges 4-5 and 9-9. The join relies on ascending
    // numbers.
    if (!ranges.empty() && ranges.back().last + 1 == number)
      ranges.back().last = number;
    else
      ranges.push_back({number, number});
  }
  return ranges;
}

std::string ScriptWordsJson(texts::Language language) {
  std::string json = "{";
  for (const texts::ScriptWord& word : texts::PageTextsOf(language).script) {
    json += (json.size() > 1 ? "," : "") + JsonString(word.key) + ":";
    if (word.forms == 1) {
      json += JsonString(word.text[0]);
    } else {
      json += TextArray({word.text[0], word.text[1], word.text[2]});
    }
  }
  return json + "}";
}

std::string PageDataJson(const PageData& data, texts::Language language) {
  std::vector<std::string> labels;
  // Labels stand in icon order with "?" at kUnknownSkill, so a decoded value from 0 up is its
  // label's index.
  for (int icon = 0; icon < skills::kIconCount; ++icon)
    labels.push_back(SkillLabel({CellName::Kind::Exact, icon}, language));
  labels.push_back("?");
  // The numbers as steps from the one before: mostly 1, one digit each.
  std::vector<std::uint32_t> steps, icons(data.icons.begin(), data.icons.end());
  // Each step counts the numbers skipped since the one before: 4, 5, 8 gives 4, 0, 2. The numbers
  // have to rise, as the unsigned subtraction would wrap on an equal one.
  for (std::size_t i = 0; i < data.numbers.size(); ++i)
    steps.push_back(data.numbers[i] - (i > 0 ? data.numbers[i - 1] + 1 : 0));
  // Only paths with a check are written, keyed by their position in path order and not by their
  // number.
  std::string checks;
  for (std::size_t i = 0; i < data.checks.size(); ++i)
    if (!data.checks[i].empty())
      checks += (checks.empty() ? "\"" : ",\"") + std::to_string(i) + "\":" + JsonString(data.checks[i]);
  std::string sets;
  for (const std::string& set : data.skills) sets += (sets.empty() ? "" : " ") + set;
  std::string json = "{\"n\":" + std::to_string(data.levelCount);
  json += ",\"lang\":" + JsonString(texts::PageTextsOf(language).htmlLanguage);
  json += ",\"words\":" + ScriptWordsJson(language);
  json += ",\"codes\":" + JsonString(kCodes);
  json += ",\"labels\":" + TextArray({labels.begin(), labels.end()});
  const texts::SkillTexts& skillTexts = texts::SkillTextsOf(language);
  const texts::LevelTexts& levelTexts = texts::LevelTextsOf(language);
  json += ",\"skills\":" + TextArray({skillTexts.begin(), skillTexts.end()});
  json += ",\"levels\":" + TextArray({levelTexts.begin(), levelTexts.end()});
  json += ",\"icons\":" + NumberArray(icons);
  json += ",\"steps\":" + NumberArray(steps);
  json += ",\"results\":" + JsonString(data.results);
  json += ",\"sets\":" + JsonString(sets);
  json += ",\"taken\":" + JsonString(data.taken);
  json += ",\"checks\":{" + checks + "}";
  json += ",\"offers\":" + JsonString(data.offers);
  json += ",\"dialog\":" + JsonString(data.dialog);
  // The column is left out when no node is marked 'x', so a missing "shape" means the same as one
  // of '-' throughout.
  if (data.shape.find('x') != std::string::npos) json += ",\"shape\":" + JsonString(data.shape);
  json += ",\"known\":" + JsonString(data.known) + "}";
  return json;
}

}  // namespace vetlomar::results
