// The page's text rules on their own: what escaping leaves no tag in, that
// the search's folding agrees with the script's on the letters the labels
// use and leaves every other byte alone, and the data URI's padding.
#include "results/html_text.h"

#include <gtest/gtest.h>

namespace vetlomar::results {
namespace {

TEST(HtmlText, EscapesEveryCharacterThatCanOpenATagOrEndAnAttribute) {
  EXPECT_EQ(Escaped("<a href=\"x\" title='y'>&amp;</a>"),
            "&lt;a href=&quot;x&quot; title=&#39;y&#39;&gt;&amp;amp;&lt;/a&gt;");
  EXPECT_EQ(Escaped("Мудрость Эксперт, C:\\Res"), "Мудрость Эксперт, C:\\Res");
}

TEST(HtmlText, FoldsLabelsAsTheSearchFoldsWhatIsTyped) {
  struct Case {
    const char* text;
    const char* folded;  // Collapsed(LowerCased(text))
  };
  const Case cases[] = {
      {"Лидерство  Базовый", "лидерство базовый"},
      {"МУДРОСТЬ ЭКСПЕРТ", "мудрость эксперт"},
      {"ЁЖ Ѐ Џ", "ёж ѐ џ"},  // the letters before А, Ё among them
      {"Ascii ZZ", "ascii zz"},
      {" \t a \r\n\f b  ", "a b"},  // tabs and line breaks are blanks too; none at the ends
      {"   ", ""},
      {"€ 中", "€ 中"},  // longer sequences stay as they are
      {"z\xD0", "z\xD0"},  // a sequence cut short stays as it is
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Collapsed(LowerCased(c.text)), c.folded);
  }
}

TEST(HtmlText, CarriesBytesAsADataUriPaddedToWholeGroups) {
  struct Case {
    std::vector<std::uint8_t> bytes;
    const char* uri;
  };
  const Case cases[] = {
      {{}, "data:image/bmp;base64,"},
      {{'M'}, "data:image/bmp;base64,TQ=="},
      {{'M', 'a'}, "data:image/bmp;base64,TWE="},
      {{'M', 'a', 'n'}, "data:image/bmp;base64,TWFu"},
      {{0xFF, 0xFE, 0xFD, 0x00}, "data:image/bmp;base64,//79AA=="},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.uri);
    EXPECT_EQ(DataUri("image/bmp", c.bytes), c.uri);
  }
}

}  // namespace
}  // namespace vetlomar::results
