/*
 * Pins how a settings text is read and rewritten for two keys of its [Vetlomar] section, Language
 * and Watch. The readers take the whole text and fall back to Russian or to not watching; the
 * writers take a choice and the former text and give back the whole new text. What the writers
 * give goes back through the readers, so both sides must agree on sections, line ends and
 * encoding.
 */
#include "texts/language_setting.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace vetlomar::texts {
namespace {

TEST(LanguageSetting, OnlyTheVetlomarSectionsEnglishValueMeansEnglish) {
  struct Case {
    const char* text;
    Language expected;
  };
  // Section and key match in upper or lower case, and blanks around key and value do not count. Of
  // two Language lines the last decides, so en followed by xx is Russian. A header without its
  // closing bracket opens no section. The row with \0 is a const char*, so its text ends there,
  // one byte after the mark.
  const Case cases[] = {
      {"", Language::Russian},
      {"[Vetlomar]\r\nLanguage=en\r\n", Language::English},
      {"[vetlomar]\nlanguage = EN", Language::English},
      {"[Vetlomar]\r\nLanguage=ru\r\n", Language::Russian},
      {"[Vetlomar]\nLanguage=de\n", Language::Russian},
      {"[Vetlomar]\nLanguage=\n", Language::Russian},
      {"[Other]\nLanguage=en\n", Language::Russian},
      {"Language=en\n", Language::Russian},
      {"[Vetlomar\nLanguage=en\n", Language::Russian},
      {"[Vetlomar]\nLanguage=en\n[Other]\nLanguage=ru\n", Language::English},
      {"[Vetlomar]\nLanguage=en\nLanguage=xx\n", Language::Russian},
      {"\xff\xfe[\0V", Language::Russian},
      {"\xEF\xBB\xBF[Vetlomar]\r\nLanguage=en\r\n", Language::English},
      {"[Vetlomar]\rLanguage=en\r", Language::English},
      {"; notes\r[Vetlomar]\r\nLanguage=en\n[Other]\rLanguage=ru", Language::English},
  };
  for (const Case& c : cases)
    EXPECT_EQ(LanguageFromSetting(c.text), c.expected) << "\"" << c.text << "\"";
}

// UTF-16 as Notepad saves it: the mark, then two bytes a character.
std::string Utf16(std::string_view ascii, bool big) {
  std::string out = big ? "\xFE\xFF" : "\xFF\xFE";
  for (char c : ascii) {
    // An ASCII character fits in one byte, so the other byte of its pair is zero: L is 4C 00 in
    // little-endian order and 00 4C in big-endian.
    out += big ? '\0' : c;
    out += big ? c : '\0';
  }
  return out;
}

TEST(LanguageSetting, ReadsUtf16InEitherOrder) {
  for (bool big : {false, true}) {
    EXPECT_EQ(LanguageFromSetting(Utf16("[Vetlomar]\r\nLanguage=en\r\n", big)), Language::English);
    EXPECT_EQ(LanguageFromSetting(Utf16("[Vetlomar]\r\nLanguage=ru\r\n", big)), Language::Russian);
    // Taking off the two-byte mark and adding one byte leaves an odd length; the text says en, yet
    // must give the default.
    EXPECT_EQ(LanguageFromSetting(Utf16("[Vetlomar]\r\nLanguage=en\r\n", !big).substr(2) + "x"),
              Language::Russian) << "no mark: not taken for UTF-16";
  }
  // Other characters, a pair of surrogates among them, come out as UTF-8.
  EXPECT_EQ(IniText(std::string("\xFF\xFE\x1F\x04\x3D\xD8\x00\xDE\x00\xD8", 10)),
            "\xD0\x9F\xF0\x9F\x98\x80\xEF\xBF\xBD");
}

TEST(LanguageSetting, TheSwitchChangesItsOwnKeyAndKeepsEveryOtherLine) {
  struct Case {
    const char* what;
    std::string former;
    std::string written;  // with English chosen
  };
  // A key that is there is rewritten where it stands and loses its blanks; a missing one goes
  // right below the section's header. A missing section goes to the end, after a line end if the
  // last line lacks one. New line ends copy the file's own. Both of two Language lines change,
  // since the reader goes by the last.
  const Case cases[] = {
      {"no file", "", "[Vetlomar]\r\nLanguage=en\r\n"},
      {"ours", "[Vetlomar]\r\nLanguage=ru\r\n", "[Vetlomar]\r\nLanguage=en\r\n"},
      {"other lines and sections",
       "; mine\r\n[Window]\r\nLanguage=ru\r\n[vetlomar]\r\nWidth=3\r\n language = ru \r\nX=1",
       "; mine\r\n[Window]\r\nLanguage=ru\r\n[vetlomar]\r\nWidth=3\r\nLanguage=en\r\nX=1"},
      {"our section without the key, LF line ends", "[Vetlomar]\nWidth=3\n",
       "[Vetlomar]\nLanguage=en\nWidth=3\n"},
      {"no section of ours, no line end at the end", "[Other]\rA=1",
       "[Other]\rA=1\r[Vetlomar]\rLanguage=en\r"},
      {"the key twice", "[Vetlomar]\nLanguage=ru\nLanguage=xx\n",
       "[Vetlomar]\nLanguage=en\nLanguage=en\n"},
      {"UTF-8 with its mark", "\xEF\xBB\xBF[Vetlomar]\r\nLanguage=ru\r\n\xD0\xAF=1\r\n",
       "\xEF\xBB\xBF[Vetlomar]\r\nLanguage=en\r\n\xD0\xAF=1\r\n"},
      {"UTF-16 little-endian", Utf16("[A]\r\nB=1\r\n", false),
       Utf16("[A]\r\nB=1\r\n[Vetlomar]\r\nLanguage=en\r\n", false)},
      {"UTF-16 big-endian", Utf16("[Vetlomar]\nLanguage=ru\n", true),
       Utf16("[Vetlomar]\nLanguage=en\n", true)},
  };
  for (const Case& c : cases) {
    const std::string written = LanguageSetting(Language::English, c.former);
    EXPECT_EQ(written, c.written) << c.what;
    EXPECT_EQ(LanguageFromSetting(written), Language::English) << c.what;
    // The way back is compared with switching the former text straight to Russian, not with the
    // former text itself, whose blanks or missing key the first switch does not bring back.
    EXPECT_EQ(LanguageSetting(Language::Russian, written), LanguageSetting(Language::Russian, c.former))
        << c.what << ": back again";
  }
}

TEST(LanguageSetting, WhatIsWrittenReadsBack) {
  for (Language language : {Language::Russian, Language::English})
    EXPECT_EQ(LanguageFromSetting(LanguageSetting(language)), language);
  EXPECT_EQ(LanguageSetting(Language::English), "[Vetlomar]\r\nLanguage=en\r\n");
}

TEST(WatchSetting, OnlyTheVetlomarSectionsOneMeansWatching) {
  // The value must be 1: on, 0 and an empty value leave watching off. Key names are compared
  // whole, so Watching=1 does not count, and a Watch line above the section's header lies outside
  // it.
  const std::pair<const char*, bool> cases[] = {
      {"", false},
      {"[Vetlomar]\r\nWatch=1\r\n", true},
      {"[vetlomar]\nLanguage=en\n watch = 1 ", true},
      {"[Vetlomar]\nWatch=0\n", false},
      {"[Vetlomar]\nWatch=on\n", false},
      {"[Vetlomar]\nWatch=\n", false},
      {"[Other]\nWatch=1\n", false},
      {"Watch=1\n[Vetlomar]\nLanguage=en\n", false},
      {"[Vetlomar]\nWatch=1\nWatch=0\n", false},
      {"[Vetlomar]\nWatching=1\n", false},
  };
  for (const auto& [text, watch] : cases) EXPECT_EQ(WatchFromSetting(text), watch) << "\"" << text << "\"";
  for (bool big : {false, true})
    EXPECT_TRUE(WatchFromSetting(Utf16("[Vetlomar]\r\nWatch=1\r\n", big)));
}

// Each switch sets its own key and keeps the other's, the player's lines,
// the encoding and the line ends.
TEST(WatchSetting, TheSwitchKeepsTheLanguageAndEveryOtherLine) {
  struct Case {
    const char* what;
    std::string former;
    std::string written;  // with watching on
  };
  const Case cases[] = {
      {"no file", "", "[Vetlomar]\r\nWatch=1\r\n"},
      {"the language kept", "[Vetlomar]\r\nLanguage=en\r\n",
       "[Vetlomar]\r\nWatch=1\r\nLanguage=en\r\n"},
      {"the key set where it is, LF line ends", "; mine\n[Vetlomar]\nLanguage=en\nWatch=0\nX=1",
       "; mine\n[Vetlomar]\nLanguage=en\nWatch=1\nX=1"},
      {"another section's key left", "[Other]\rWatch=0\r", "[Other]\rWatch=0\r[Vetlomar]\rWatch=1\r"},
      {"UTF-8 with its mark", "\xEF\xBB\xBF[Vetlomar]\r\nLanguage=en\r\n\xD0\xAF=1\r\n",
       "\xEF\xBB\xBF[Vetlomar]\r\nWatch=1\r\nLanguage=en\r\n\xD0\xAF=1\r\n"},
      {"UTF-16 big-endian", Utf16("[Vetlomar]\nLanguage=en\n", true),
       Utf16("[Vetlomar]\nWatch=1\nLanguage=en\n", true)},
  };
  for (const Case& c : cases) {
    const std::string written = WatchSetting(true, c.former);
    EXPECT_EQ(written, c.written) << c.what;
    EXPECT_TRUE(WatchFromSetting(written)) << c.what;
    // Compared with what the former text gave, not with a fixed language, because some rows have
    // no Language line and stay on the default.
    EXPECT_EQ(LanguageFromSetting(written), LanguageFromSetting(c.former)) << c.what;
    const std::string off = WatchSetting(false, written);
    EXPECT_FALSE(WatchFromSetting(off)) << c.what;
    // The language switched over the watching's file keeps the watching.
    EXPECT_TRUE(WatchFromSetting(LanguageSetting(Language::English, written))) << c.what;
    EXPECT_EQ(SettingOf(LanguageSetting(Language::English, written), "Language"), "en") << c.what;
  }
}

}  // namespace
}  // namespace vetlomar::texts
