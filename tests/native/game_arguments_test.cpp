// The training game's command line: the timing options and the rules read
// as the model takes them, and a wrong value named with what it should be.
#include "training/game_arguments.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vetlomar::training {
namespace {

TEST(GameArguments, TimingAndRulesReachTheModel) {
  std::string error;
  // The seed is 2^64 - 1, the largest unsigned 64-bit value, so reading it as a signed number or
  // through a double would fail the check below.
  const auto arguments = ParseGameArguments(
      {"--pace", "150", "--map-size", "3", "--seed", "18446744073709551615", "--rules", "hota",
       "--log", "game.log"},
      error);
  // A failed parse gives an empty result, and the lines below dereference it, so the test has to
  // stop here rather than go on.
  ASSERT_TRUE(arguments) << error;
  EXPECT_EQ(arguments->model.pace, 150u);
  EXPECT_EQ(arguments->model.mapSize, 3);
  EXPECT_EQ(arguments->model.seed, 18446744073709551615ull);
  EXPECT_EQ(arguments->model.rules, Rules::Hota);
  EXPECT_EQ(arguments->logPath, "game.log");

  const auto plain = ParseGameArguments({}, error);
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->model.pace, 0u) << "the instant game unless asked";
  EXPECT_EQ(plain->model.rules, Rules::Plain);
  EXPECT_EQ(ParseGameArguments({"--rules", "plain"}, error)->model.rules, Rules::Plain);
}

// 1001, map size 4 and seed 2^64 lie one past the top of their ranges. The others break the form:
// a sign, a trailing character, empty text, the wrong letter case, a missing height. An option
// with no value after it gets a message of its own, and an unknown one is quoted together with its
// value.
TEST(GameArguments, AWrongValueIsNamedWithWhatItShouldBe) {
  const struct {
    std::vector<std::string> argv;
    std::string error;
  } cases[] = {
      {{"--pace", "1001"}, "--pace takes a percent from 0 to 1000, not \"1001\""},
      {{"--pace", "-5"}, "--pace takes a percent from 0 to 1000, not \"-5\""},
      {{"--pace", "30%"}, "--pace takes a percent from 0 to 1000, not \"30%\""},
      {{"--pace", ""}, "--pace takes a percent from 0 to 1000, not \"\""},
      {{"--map-size", "4"}, "--map-size takes a map size index from 0 to 3, not \"4\""},
      {{"--seed", "18446744073709551616"},
       "--seed takes a whole number from 0, not \"18446744073709551616\""},
      {{"--rules", "HotA"}, "--rules takes plain or hota, not \"HotA\""},
      {{"--client", "800x"}, "--client takes <width>x<height>, each 1 to 4096, not \"800x\""},
      {{"--seed"}, "--seed wants a value"},
      {{"--speed", "30"}, "does not know --speed 30"},
  };
  for (const auto& c : cases) {
    // Declared inside the loop so that a message left by the case before cannot pass for this
    // one's.
    std::string error;
    EXPECT_FALSE(ParseGameArguments(c.argv, error)) << c.error;
    EXPECT_EQ(error, c.error);
  }
}

}  // namespace
}  // namespace vetlomar::training
