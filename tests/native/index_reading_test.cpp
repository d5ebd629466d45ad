// An index that a run goes on from, read whatever became of it, and what
// was mended of it as the page says it, in the run's language.
#include "results/index_reading.h"

#include <gtest/gtest.h>

#include <string>

namespace vetlomar::results {
namespace {

std::string Line(const char* letters, std::uint32_t number, run::PathResult result) {
  return IndexLine({number, letters, result, {CellName{CellName::Kind::Exact, 20}}});
}

// Each fault of a damaged file counted once, in the forms of its count: one
// of each in the first, a few and many in the second.
TEST(IndexReading, WhatWasMendedIsSaidInTheRunsLanguage) {
  const std::string ll = Line("LL", 0, run::PathResult::Kept), lr = Line("LR", 1, run::PathResult::Kept);
  const std::string lrDropped = Line("LR", 1, run::PathResult::Dropped);
  const auto lf = [](std::string line) { return line.erase(line.size() - 2, 1); };
  std::string unended = Line("RL", 2, run::PathResult::Kept);
  unended.resize(unended.size() - 2);
  struct Case {
    const char* what;
    std::string text;
    std::size_t entries;
    const char* english;
    const char* russian;
  };
  const Case cases[] = {
      {"whole", IndexStart({}) + ll + lr, 2, "", ""},
      {"a bad line, a line twice, the last one unended", IndexStart({}) + ll + "x,y\r\n" + lr + lr + unended, 3,
       "1 line that could not be read, 1 line that stood twice, the last line without its line end",
       "1 строка, которую не прочесть, 1 строка, стоявшая дважды, последняя строка без конца строки"},
      {"resaved with LF, five bad lines, out of order, a path twice otherwise",
       lf(lr) + "a\nb\nc\nd\ne\n" + lf(ll) + lf(lrDropped) + lf(ll) +
           lf(ll),
       1,
       "5 lines that could not be read, 2 lines that stood twice, 1 path with two different lines, "
       "lines out of path order, the file saved in another form",
       "5 строк, которые не прочесть, 2 строки, стоявшие дважды, 1 путь с двумя разными строками, "
       "строки не в порядке путей, файл сохранён в другом виде"},
  };
  for (const Case& c : cases) {
    const IndexReading reading = ReadIndexLines(c.text, 2, run::AllPaths(2));
    EXPECT_EQ(reading.entries.size(), c.entries) << c.what;
    EXPECT_EQ(MendedText(reading, texts::Language::English), c.english) << c.what;
    EXPECT_EQ(MendedText(reading, texts::Language::Russian), c.russian) << c.what;
  }
}

}  // namespace
}  // namespace vetlomar::results
