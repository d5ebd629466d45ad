#include "results/dialog_check.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

#include "run/choice_path.h"
#include "texts/check_texts.h"
#include "texts/window_texts.h"

namespace vetlomar::results {
namespace {

using run::DialogOffers;
using run::kOfferNotNamed;

// What the dialog of `node` shows when the final skills are right.
DialogOffers Implied(const LevelUpNode& node) {
  switch (node.known) {
    case NodeKnown::Exact: return {node.first, node.second};
    case NodeKnown::OneOffer: return {node.first, kOfferNotNamed};
    case NodeKnown::NoOffer: return {kOfferNotNamed, kOfferNotNamed};
    case NodeKnown::Partial: break;
  }
  return {};
}

std::string Label(int icon, texts::Language language) {
  return icon < 0 ? std::string("?") : SkillLabel({CellName::Kind::Exact, icon}, language);
}

DialogRead ReadOf(const std::vector<const PathEntry*>& ordered) {
  DialogRead read = DialogRead::NotRead;
  for (const PathEntry* entry : ordered)
    for (const DialogOffers& offers : entry->offers) {
      if (offers.AnyNamed()) return DialogRead::Read;
      if (offers.Read()) read = DialogRead::Unreadable;
    }
  return read;
}

// The readings at depth `depth` of the paths [from, to), which all pass
// through one node: the commonest; on a tie the one the final skills imply
// (`implied`), else the first of those in path order; nothing when none of
// them read it.
DialogOffers Commonest(const std::vector<const PathEntry*>& ordered,
                       const std::vector<bool>& outOfStep, std::size_t from, std::size_t to,
                       std::size_t depth, const DialogOffers& implied) {
  std::vector<std::pair<DialogOffers, int>> counts;
  for (const bool counted : {false, true}) {
    for (std::size_t i = from; i < to; ++i) {
      const PathEntry& entry = *ordered[i];
      if (outOfStep[i] != counted || depth >= entry.offers.size() || !entry.offers[depth].Read()) continue;
      const auto found = std::find_if(counts.begin(), counts.end(),
                                      [&](const auto& c) { return c.first == entry.offers[depth]; });
      if (found == counts.end()) counts.emplace_back(entry.offers[depth], 1);
      else ++found->second;
    }
    if (!counts.empty()) break;
  }
  const auto most = std::max_element(counts.begin(), counts.end(),
                                     [](const auto& a, const auto& b) { return a.second < b.second; });
  if (most == counts.end()) return {};
  for (const auto& [offers, count] : counts)
    if (count == most->second && offers == implied) return offers;
  return most->first;
}

// Two paths through a node that read it, and read other offers: one of
// them went out of step, and nothing tells which. Both are named, together.
bool NameTiedPair(const std::vector<const PathEntry*>& ordered, std::vector<bool>& outOfStep,
                  std::size_t from, std::size_t to, std::size_t depth,
                  std::vector<std::string>& checks, const texts::CheckTexts& words) {
  std::vector<std::size_t> readers;
  for (std::size_t i = from; i < to; ++i) {
    const auto& offers = ordered[i]->offers;
    if (!outOfStep[i] && depth < offers.size() && offers[depth].Read()) readers.push_back(i);
  }
  if (readers.size() != 2) return false;
  const PathEntry& a = *ordered[readers[0]];
  const PathEntry& b = *ordered[readers[1]];
  if (a.offers[depth] == b.offers[depth] || !checks[readers[0]].empty() || !checks[readers[1]].empty())
    return false;
  const std::string why =
      texts::Filled(words.offeredOther, {a.letters, b.letters, std::to_string(depth + 1)});
  for (const std::size_t i : readers) {
    checks[i] = why;
    outOfStep[i] = true;
  }
  return true;
}

}  // namespace

std::string OffersText(const DialogOffers& offers, texts::Language language) {
  const texts::CheckTexts& words = texts::CheckTextsOf(language);
  if (!offers.AnyNamed()) return words.offersNothing;
  if (offers.second == kOfferNotNamed)
    return texts::Filled(words.offersAlone, {Label(offers.first, language)});
  return texts::Filled(words.offersBoth, {Label(offers.first, language), Label(offers.second, language)});
}

void CheckWithDialog(const std::vector<const PathEntry*>& ordered, ChoiceTree& tree,
                     texts::Language language) {
  tree.dialog = ReadOf(ordered);
  const int levels = tree.levelCount;
  if (tree.dialog != DialogRead::Read || levels < 1 || levels > run::kMaxLevelCount ||
      tree.paths.size() != ordered.size() || tree.nodes.size() + 1 != std::size_t{1} << levels)
    return;
  // The nodes by depth and place: a node's paths are those whose numbers
  // begin with its prefix's bits, consecutive in path order.
  tree.dialogs.assign(tree.nodes.size(), {});
  std::vector<std::vector<std::size_t>> at(static_cast<std::size_t>(levels));
  for (std::size_t d = 0; d < at.size(); ++d) at[d].resize(std::size_t{1} << d, tree.nodes.size());
  for (std::size_t n = 0; n < tree.nodes.size(); ++n) {
    std::size_t place = 0;
    for (const char letter : tree.nodes[n].prefix) place = place * 2 + (letter == 'R');
    at[tree.nodes[n].prefix.size()][place] = n;
  }
  // The paths the final skills found wrong; a path whose dialog showed
  // other offers than its node's is out of step below it, and is counted
  // there only where no other path read the dialog, as those are.
  std::vector<bool> wrong(ordered.size());
  for (std::size_t i = 0; i < ordered.size(); ++i) wrong[i] = !tree.paths[i].check.empty();
  std::vector<bool> outOfStep = wrong;

  const texts::CheckTexts& words = texts::CheckTextsOf(language);
  std::vector<std::string> dialogChecks(ordered.size());
  for (std::size_t d = 0; d < at.size(); ++d) {
    const int below = levels - static_cast<int>(d);
    for (std::size_t from = 0; from < ordered.size();) {
      const std::uint32_t place = ordered[from]->number >> below;
      std::size_t to = from;
      while (to < ordered.size() && ordered[to]->number >> below == place) ++to;
      const std::size_t n = place < at[d].size() ? at[d][place] : tree.nodes.size();
      const DialogOffers implied = n < tree.nodes.size() ? Implied(tree.nodes[n]) : DialogOffers{};
      const DialogOffers seen = Commonest(ordered, outOfStep, from, to, d, implied);
      if (n < tree.nodes.size() && seen.Read()) {
        const LevelUpNode& node = tree.nodes[n];
        const DialogMark mark = node.known == NodeKnown::Partial ? DialogMark::Seen
                                : seen == implied                ? DialogMark::Agrees
                                                                 : DialogMark::Differs;
        tree.dialogs[n] = {mark, seen};
        if (NameTiedPair(ordered, outOfStep, from, to, d, dialogChecks, words)) {
          from = to;
          continue;
        }
        // Every path through the node saw its one dialog: the paths that
        // read other offers than most of them are out of step, whatever the
        // final skills imply of the node.
        for (std::size_t i = from; i < to; ++i) {
          const auto& offers = ordered[i]->offers;
          if (!dialogChecks[i].empty() || d >= offers.size() || !offers[d].Read() || offers[d] == seen)
            continue;
          dialogChecks[i] = texts::Filled(words.dialogOffered,
                                          {OffersText(offers[d], language), std::to_string(d + 1)});
          outOfStep[i] = true;
        }
      }
      from = to;
    }
  }
  // A path the final skills already found wrong keeps that reason: its
  // dialogs went out of step with it, and would only say so again.
  for (std::size_t i = 0; i < ordered.size(); ++i)
    if (!wrong[i]) tree.paths[i].check = std::move(dialogChecks[i]);
}

}  // namespace vetlomar::results
