#include "results/page_data.h"

#include <algorithm>
#include <map>
#include <set>

#include "results/path_groups.h"
#include "skills/catalogue.h"

namespace vetlomar::results {
namespace {

// '#' to '~' without '\' and '<': 90 characters, for the 86 values.
constexpr std::string_view kCodes =
    "#$%&'()*+,-./0123456789:;=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[]^_`"
    "abcdefghijklmnopqrstuvwxyz{|}~";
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
  }
  return 'k';
}

bool IsIcon(int value) { return value >= 0 && value < skills::kIconCount; }

// The nodes of the complete tree below `prefix`, in path order.
void AddNodes(const std::map<std::string, const LevelUpNode*>& nodes, std::string& prefix,
              int levelCount, PageData& data) {
  if (static_cast<int>(prefix.size()) >= levelCount) return;
  const auto found = nodes.find(prefix);
  const LevelUpNode* node = found == nodes.end() ? nullptr : found->second;
  const NodeKnown known = node ? node->known : NodeKnown::Partial;
  const bool offers = known == NodeKnown::Exact || known == NodeKnown::OneOffer;
  data.offers += PageCode(offers ? node->first : -1);
  data.offers += PageCode(offers ? node->second : -1);
  data.known += KnownCode(known);
  for (const char letter : {'L', 'R'}) {
    prefix.push_back(letter);
    AddNodes(nodes, prefix, levelCount, data);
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

template <typename Item, typename Write>
std::string JsonArray(const std::vector<Item>& items, Write write) {
  std::string json = "[";
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) json += ',';
    json += write(items[i]);
  }
  return json + "]";
}

std::string Text(std::string_view text) { return JsonString(text); }

}  // namespace

char PageCode(int value) {
  const int at = std::clamp(value, -1, kUnknownSkill) + 1;
  return kCodes[static_cast<std::size_t>(at)];
}

int PageValue(char code) {
  const std::size_t at = kCodes.find(code);
  if (at == std::string_view::npos || at > kUnknownSkill + 1) return -2;
  return static_cast<int>(at) - 1;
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
  std::vector<const PathEntry*> ordered;
  for (const PathEntry& path : paths) ordered.push_back(&path);
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const PathEntry* a, const PathEntry* b) { return a->number < b->number; });
  std::map<std::uint32_t, const PathFit*> fits;
  for (const PathFit& fit : tree.paths) fits.emplace(fit.number, &fit);

  std::set<int> icons;
  const auto levels = static_cast<std::size_t>(std::max(0, tree.levelCount));
  data.taken.reserve(ordered.size() * levels);
  for (const PathEntry* path : ordered) {
    data.numbers.push_back(path->number);
    data.results += ResultCode(path->result);
    data.skills.push_back(SkillCodes(*path));
    for (const CellName& cell : path->cells)
      if (IsIcon(cell.icon) && cell.Named()) icons.insert(cell.icon);
    const auto fit = fits.find(path->number);
    for (std::size_t level = 0; level < levels; ++level) {
      const bool known = fit != fits.end() && level < fit->second->taken.size();
      const int skill = known ? fit->second->taken[level] : -1;
      data.taken += PageCode(IsIcon(skill) ? skill : -1);
    }
    data.checks.push_back(fit != fits.end() ? fit->second->check : "");
  }

  std::map<std::string, const LevelUpNode*> nodes;
  for (const LevelUpNode& node : tree.nodes) nodes.emplace(node.prefix, &node);
  std::string prefix;
  AddNodes(nodes, prefix, tree.levelCount, data);
  for (const char code : data.offers)
    if (IsIcon(PageValue(code))) icons.insert(PageValue(code));
  for (const char code : data.taken)
    if (IsIcon(PageValue(code))) icons.insert(PageValue(code));
  data.icons.assign(icons.begin(), icons.end());
  return data;
}

std::vector<run::PathRange> RerunRanges(const PageData& data) {
  std::vector<run::PathRange> ranges;
  for (std::size_t i = 0; i < data.numbers.size(); ++i) {
    if (data.checks[i].empty()) continue;
    const std::uint32_t number = data.numbers[i];
    if (!ranges.empty() && ranges.back().last + 1 == number)
      ranges.back().last = number;
    else
      ranges.push_back({number, number});
  }
  return ranges;
}

std::string PageDataJson(const PageData& data) {
  std::vector<std::string> labels;
  for (int icon = 0; icon < skills::kIconCount; ++icon)
    labels.push_back(SkillLabel({CellName::Kind::Exact, icon}));
  labels.push_back("?");
  // The numbers as steps from the one before: mostly 1, one digit each.
  std::vector<std::uint32_t> steps;
  for (std::size_t i = 0; i < data.numbers.size(); ++i)
    steps.push_back(data.numbers[i] - (i > 0 ? data.numbers[i - 1] + 1 : 0));
  std::string checks = "{";
  for (std::size_t i = 0; i < data.checks.size(); ++i) {
    if (data.checks[i].empty()) continue;
    if (checks.size() > 1) checks += ',';
    checks += "\"" + std::to_string(i) + "\":" + JsonString(data.checks[i]);
  }
  checks += "}";
  const auto number = [](auto value) { return std::to_string(value); };
  std::string skillSets;
  for (const std::string& set : data.skills) skillSets += (skillSets.empty() ? "" : " ") + set;
  return std::string("{\"n\":") + std::to_string(data.levelCount) +
         ",\"codes\":" + JsonString(kCodes) +
         ",\"labels\":" + JsonArray(labels, Text) +
         ",\"skills\":" + JsonArray(std::vector<std::string_view>(skills::kSkillTexts.begin(), skills::kSkillTexts.end()), Text) +
         ",\"levels\":" + JsonArray(std::vector<std::string_view>(skills::kLevelTexts.begin(), skills::kLevelTexts.end()), Text) +
         ",\"icons\":" + JsonArray(data.icons, number) +
         ",\"steps\":" + JsonArray(steps, number) +
         ",\"results\":" + JsonString(data.results) +
         ",\"sets\":" + JsonString(skillSets) +
         ",\"taken\":" + JsonString(data.taken) +
         ",\"checks\":" + checks +
         ",\"offers\":" + JsonString(data.offers) +
         ",\"known\":" + JsonString(data.known) + "}";
}

}  // namespace vetlomar::results
