#include "texts/language_setting.h"

#include <gtest/gtest.h>

#include <string>

namespace vetlomar::texts {
namespace {

TEST(LanguageSetting, OnlyTheVetlomarSectionsEnglishValueMeansEnglish) {
  struct Case {
    const char* text;
    Language expected;
  };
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
  };
  for (const Case& c : cases)
    EXPECT_EQ(LanguageFromSetting(c.text), c.expected) << "\"" << c.text << "\"";
}

TEST(LanguageSetting, WhatIsWrittenReadsBack) {
  for (Language language : {Language::Russian, Language::English})
    EXPECT_EQ(LanguageFromSetting(LanguageSetting(language)), language);
  EXPECT_EQ(LanguageSetting(Language::English), "[Vetlomar]\r\nLanguage=en\r\n");
}

}  // namespace
}  // namespace vetlomar::texts
