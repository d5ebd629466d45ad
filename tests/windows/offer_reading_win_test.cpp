// The level-up dialogs of a run against the training game in its own
// process, read in an 800 by 600 client and in the HD mod's default: every
// path's offers at every level-up are those the game's log shows, and the
// tree says every node was seen and agrees.
#include "run/offer_reading.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "skills/icon_set.h"
#include "tests/support/win32_training_runs.h"
#include "win32/text.h"

namespace vetlomar {
namespace {

using testing::ClientRun;
using testing::CsvLines;
using testing::Fields;
using testing::RunAgainst;

// "offers <hero> 23:1 8:0" of the game's log as the run names a dialog's offers.
run::DialogOffers OffersLogged(const std::string& line) {
  std::istringstream words(line);
  std::string word;
  words >> word >> word;  // "offers", the hero
  run::DialogOffers offers{run::kOfferNotNamed, run::kOfferNotNamed};
  for (int* offer : {&offers.first, &offers.second}) {
    if (!(words >> word)) break;
    *offer = skills::IconIndexOf({.skill = std::stoi(word.substr(0, word.find(':'))),
                                  .level = std::stoi(word.substr(word.find(':') + 1))});
  }
  return offers;
}

// A run of three level-ups against the training game, in an 800 by 600
// client and in the HD mod's default: every path read at every level-up
// the offers that the game's log says its dialog showed, and tree.csv says
// that every node was seen there and agrees.
TEST(DialogOffersRun, EveryLevelUpsOffersAreReadAsTheGameLogsThem) {
  for (const wchar_t* size : {L"", L"1180x664"}) {
    const std::optional<std::wstring> client =
        *size ? std::optional<std::wstring>(size) : std::nullopt;
    SCOPED_TRACE(client ? win32::WideToUtf8(*client) : "800x600");
    const ClientRun run = RunAgainst(client, {}, 3);
    ASSERT_EQ(run.end, run::RunEnd::Completed);
    std::vector<run::DialogOffers> logged;
    for (const std::string& line : run.log)
      if (line.rfind("offers ", 0) == 0) logged.push_back(OffersLogged(line));
    ASSERT_EQ(run.paths.size(), 8u);
    ASSERT_EQ(logged.size(), 24u);
    for (std::size_t j = 0; j < run.paths.size(); ++j) {
      ASSERT_EQ(run.paths[j].offers.size(), 3u) << run.paths[j].letters;
      for (std::size_t level = 0; level < 3; ++level) {
        EXPECT_EQ(run.paths[j].offers[level], logged[3 * j + level]) << run.paths[j].letters << ", level " << level + 1;
        EXPECT_GE(run.paths[j].offers[level].second, 0) << "two offers at every level-up of this hero";
      }
    }
    const std::vector<std::string> lines = CsvLines({run.tree.begin(), run.tree.end()});
    ASSERT_EQ(lines.size(), 8u);
    for (std::size_t n = 1; n < lines.size(); ++n) {
      const std::vector<std::string> fields = Fields(lines[n]);
      ASSERT_EQ(fields.size(), 7u) << lines[n];
      EXPECT_EQ(fields[5] + "," + fields[6], "yes,yes") << lines[n];
    }
  }
}

}  // namespace
}  // namespace vetlomar
