#include "results/script_squeeze.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace vetlomar::results {
namespace {

std::string Squeezed(std::string_view source) {
  std::string out(Squeeze(source, nullptr), '\0');
  EXPECT_EQ(Squeeze(source, out.data()), out.size());
  return out;
}

// What the squeezing may drop and what it must keep, for a script to mean
// the same after it.
TEST(ScriptSqueeze, DropsOnlyWhatCannotChangeTheScript) {
  const struct {
    const char* source;
    const char* squeezed;
  } cases[] = {
      {"  var a = b + c;\n", "var a=b+c;"},                  // blanks beside + go
      {"  x = a + +b + c++ + d;\n", "x=a+ +b+c++ +d;"},       // but not between two
      {"  return -1 + 'x';\n", "return-1+'x';"},             // a word ends before a sign
      {"  s = 'a + b' + c;\n", "s='a + b'+c;"},               // a + in a string keeps its blanks
      {"  // a comment\n  x();\n", "x();"},                   // comment lines go
      {"if (a) {\n  go();\n}\n", "if(a){go();}"},             // joined where a line cannot end
      {"  s = 'a , b' ;\n", "s='a , b';"},                    // blanks in a string stay
      {"  return a\n  f()\n", "return a\nf()\n"},             // a line that may end a statement
      {"  x = a - -b;\n", "x=a- -b;"},                        // - stays apart from -
      {"\n\n   \n", ""},                                      // blank lines go
      {"  x(); // don't\n  y();\n", "x();y();"},               // a comment after code goes
      {"  a = b // c;\n  f()\n", "a=b\nf()\n"},                // and ends no line early
      {"  s = 'a // b';\n", "s='a // b';"},                   // but not from a string
  };
  for (const auto& c : cases) EXPECT_EQ(Squeezed(c.source), c.squeezed) << c.source;
}

}  // namespace
}  // namespace vetlomar::results
