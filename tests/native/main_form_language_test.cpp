// The window in each of its languages: every text of every control from the
// one table of its language, the switch of the menu and what it keeps, the
// choice read from vetlomar.ini at the start and written there, and the
// run's boxes and caption in the run's language.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "files/native_file_port.h"
#include "run/game_icons_offer.h"
#include "run/run_driver.h"
#include "tests/support/form_fakes.h"
#include "tests/support/run_fakes.h"
#include "tests/support/skill_fixtures.h"
#include "tests/support/temp_directory.h"
#include "texts/language_setting.h"
#include "texts/skill_texts.h"
#include "training/simulated_desktop.h"
#include "ui/control_ids.h"
#include "ui/main_form.h"
#include "ui/progress_caption.h"

namespace vetlomar::ui {
namespace {

using texts::Language;
using texts::WindowTexts;

constexpr Language kBoth[] = {Language::Russian, Language::English};

// Every text that a control or the menu shows, in tab order: captions, the
// memo's lines, the lists' items.
void CollectTexts(const Container& container, std::vector<std::string>& out) {
  for (const Control* c : container.children()) {
    // The status line and the estimate tell figures; their own tests hold
    // their words.
    if (c->name() == "Label6" || c->name() == "Label8") continue;
    out.push_back(c->caption());
    if (const auto* memo = dynamic_cast<const Memo*>(c))
      out.insert(out.end(), memo->lines().begin(), memo->lines().end());
    if (const auto* list = dynamic_cast<const ItemList*>(c))
      out.insert(out.end(), list->items().begin(), list->items().end());
    if (const auto* inner = dynamic_cast<const Container*>(c)) CollectTexts(*inner, out);
  }
}

std::vector<std::string> TextsOf(const TFMain& form) {
  std::vector<std::string> texts{form.caption()};
  CollectTexts(form, texts);
  for (const MenuItem* item : form.MainMenu1.items) texts.push_back(item->caption);
  return texts;
}

// What the controls may show in a language: the entries of its table that
// controls show, its skills and levels, and what no language changes (the
// numbers, the game's titles, the cheat save's suffix, empty captions).
std::set<std::string> ShownIn(Language language) {
  const WindowTexts& w = texts::WindowTextsOf(language);
  std::set<std::string> shown = {
      w.otherLanguageCommand, w.step1Caption, w.step2Caption, w.heroLabel, w.levelsLabel,
      w.cheatSaveLabel, w.titleLabel, w.mapSizeCaption, w.stopBox, w.neverBox,
      w.neverPanelClosed, w.neverPanelOpen, w.back, w.next, w.aboutCommand, w.exitCommand,
      w.resultsCommand, w.fastModeOff, w.fastModeOn, w.watchModeOff, w.watchModeOn,
      game::kRussianGameTitle, game::kEnglishGameTitle, "chit", ""};
  shown.insert(w.instructions.begin(), w.instructions.end());
  shown.insert(w.beforeYouStart);
  shown.insert(w.mapSizes.begin(), w.mapSizes.end());
  for (const auto text : texts::SkillTextsOf(language)) shown.emplace(text);
  for (const auto text : texts::LevelTextsOf(language)) shown.emplace(text);
  for (int n = 1; n <= 20; ++n) shown.insert(std::to_string(n));
  return shown;
}

Language Other(Language language) {
  return language == Language::English ? Language::Russian : Language::English;
}

class WindowLanguage : public ::testing::Test {
 protected:
  TFMain& Make(std::optional<std::string> setting = std::nullopt) {
    if (setting) folder.Write(texts::kLanguageSettingFile, files::BytesOf(*setting));
    form.emplace(services, sound, desktop, store, files, defaultPicture);
    return *form;
  }

  void ToStep2() {
    form->SB_Next.UserClick();
    ASSERT_TRUE(form->Panel2.visible());
  }

  void Switch() { form->MainMenu1.UserCommand(ids::kLanguage1); }

  // Every property of every control but its texts, and every slot: what the
  // switch must keep.
  std::string State() const {
    std::ostringstream out;
    out << form->width() << "x" << form->height() << "\n";
    Describe(*form, out);
    const skills::ConditionSlots& slots = form->slots();
    for (int k = 1; k <= 3; ++k) {
      for (const skills::TConditionSlot* slot : {&slots.stop(k), &slots.never(k)})
        out << slot->active << " " << slot->selection.level << " " << slot->selection.skill << " "
            << std::hash<std::string_view>{}(std::string_view(
                   reinterpret_cast<const char*>(slot->picture.pixels.data()),
                   slot->picture.pixels.size() * sizeof slot->picture.pixels[0]))
            << " " << (slot->skillTemplate.elements == skills::TSkillTemplate{}.elements) << "\n";
    }
    return out.str();
  }

  static void Describe(const Container& container, std::ostringstream& out) {
    for (const Control* c : container.children()) {
      out << c->name() << " v" << c->visible() << " e" << c->enabled() << " " << c->left() << ","
          << c->top() << " " << c->width() << "x" << c->height() << " " << c->font().color;
      if (const auto* list = dynamic_cast<const ItemList*>(c))
        out << " #" << list->itemIndex() << "/" << list->items().size();
      if (const auto* box = dynamic_cast<const CheckBox*>(c)) out << " c" << box->checked();
      if (const auto* image = dynamic_cast<const Image*>(c))
        out << " p" << image->picture().pixels.size();
      out << "\n";
      if (const auto* inner = dynamic_cast<const Container*>(c)) Describe(*inner, out);
    }
  }

  // Every text shown is one the language's table gives: none is left of
  // the other language, none is written apart from the table.
  void ExpectEveryTextIn(Language language) {
    const std::set<std::string> own = ShownIn(language);
    for (const std::string& text : TextsOf(*form))
      EXPECT_TRUE(own.count(text) != 0) << "not of its language's table: '" << text << "'";
  }

  testing::TempDirectory folder{"language"};
  testing::FakeFormServices services;
  testing::FakeSound sound;
  training::SimulatedDesktop desktop;
  testing::CountingStore store;
  files::NativeFilePort files{folder.path()};
  skills::Picture defaultPicture = testing::DefaultPicture();
  std::optional<TFMain> form;
};

// The window as the start shows it in its language, and as the switch
// leaves it at both steps with the never panel open and closed: all from
// the language's table, and the same whichever way it got there.
TEST_F(WindowLanguage, EveryControlShowsItsLanguagesTexts) {
  for (const Language start : kBoth) {
    SCOPED_TRACE(start == Language::English ? "English at the start" : "Russian at the start");
    Make(texts::LanguageSetting(start));
    EXPECT_EQ(form->Language(), start);
    const WindowTexts& w = texts::WindowTextsOf(start);
    EXPECT_EQ(form->caption(), w.step1Caption);
    EXPECT_EQ(form->Memo1.lines(),
              std::vector<std::string>(w.instructions.begin(), w.instructions.end()));
    EXPECT_EQ(form->CB_Skill1.items()[27], texts::SkillTextsOf(start)[27]);
    EXPECT_EQ(form->MainMenu1.items[3]->caption, w.otherLanguageCommand);
    ExpectEveryTextIn(start);
    const std::vector<std::string> step1 = TextsOf(*form);

    ToStep2();
    form->Label5Click();
    EXPECT_EQ(form->Label5.caption(), w.neverPanelOpen);
    ExpectEveryTextIn(start);
    Switch();
    EXPECT_EQ(form->Language(), Other(start));
    EXPECT_EQ(form->caption(), texts::WindowTextsOf(Other(start)).step2Caption);
    EXPECT_EQ(form->Label5.caption(), texts::WindowTextsOf(Other(start)).neverPanelOpen);
    ExpectEveryTextIn(Other(start));
    form->Label5Click();
    form->SB_PrevClick();
    ExpectEveryTextIn(Other(start));
    Switch();
    EXPECT_EQ(TextsOf(*form), step1) << "back again: the texts of the start exactly";
  }
}

TEST_F(WindowLanguage, SwitchingBothWaysGivesTodaysWindowBack) {
  Make();
  const std::vector<std::string> textsBefore = TextsOf(*form);
  const std::string state = State();
  Switch();
  const std::vector<std::string> english = TextsOf(*form);
  EXPECT_NE(english, textsBefore);
  Switch();
  EXPECT_EQ(TextsOf(*form), textsBefore);
  EXPECT_EQ(State(), state);

  Make(texts::LanguageSetting(Language::English));
  EXPECT_EQ(TextsOf(*form), english) << "an English start shows what the switch shows";
}

// Rows checked and unchecked, combos moved, the never panel open, the
// settings changed: the switch changes no selection, no row, no slot and no
// picture, and the window keeps its geometry.
TEST_F(WindowLanguage, TheSwitchKeepsEverySelectionAndEverySlot) {
  testing::WriteOurIconFiles(folder);
  Make();
  ToStep2();
  form->CB_hero.UserSelect(3);
  form->CB_urov.UserSelect(9);
  form->CB_HV.UserSelect(1);
  form->RG_Size.UserSelect(0);
  form->CB_Stop1.UserClick();
  form->CB_Skill_Type1.UserSelect(2);
  form->CB_Skill1.UserSelect(27);
  form->CB_Stop2.UserClick();
  form->CB_Skill2.UserSelect(6);
  form->Label5Click();
  form->CB_Not1.UserClick();
  form->CB_Disable_Skill_Type1.UserSelect(1);
  form->CB_Disable_Skill1.UserSelect(12);
  ASSERT_TRUE(services.boxes.empty()) << services.boxes.front();
  const std::string state = State();
  Switch();
  EXPECT_EQ(State(), state);
  EXPECT_EQ(form->CB_Skill1.text(), "First Aid");
  EXPECT_EQ(form->CB_Skill_Type1.text(), "Expert");
  EXPECT_EQ(form->RG_Size.text(), " Small  ");
  EXPECT_EQ(form->WindowTitle(), game::kEnglishGameTitle);
  EXPECT_EQ(form->LevelCount(), 10);
  Switch();
  EXPECT_EQ(State(), state);
  EXPECT_EQ(form->CB_Skill1.text(), "Лечение");
  EXPECT_TRUE(services.boxes.empty()) << services.boxes.front();
}

struct SettingCase {
  const char* what;
  std::optional<std::string> text;  // vetlomar.ini's bytes; none: no file
  Language language;
};

class StartLanguage : public WindowLanguage, public ::testing::WithParamInterface<SettingCase> {};

TEST_P(StartLanguage, TheWindowSpeaksWhatVetlomarIniSays) {
  Make(GetParam().text);
  EXPECT_EQ(form->Language(), GetParam().language);
  EXPECT_EQ(form->caption(), texts::WindowTextsOf(GetParam().language).step1Caption);
  EXPECT_TRUE(services.boxes.empty()) << "a setting that cannot be read is no error";
}

INSTANTIATE_TEST_SUITE_P(
    Settings, StartLanguage,
    ::testing::Values(
        SettingCase{"missing", std::nullopt, Language::Russian},
        SettingCase{"empty", "", Language::Russian},
        SettingCase{"damaged", std::string("\xff\xfe[\0V\x01=en\n", 11), Language::Russian},
        SettingCase{"another_language", "[Vetlomar]\r\nLanguage=de\r\n", Language::Russian},
        SettingCase{"russian", "[Vetlomar]\r\nLanguage=ru\r\n", Language::Russian},
        SettingCase{"too_large", "[Vetlomar]\r\nLanguage=en\r\n" + std::string(70000, ';'),
                    Language::Russian},
        SettingCase{"english", "[Vetlomar]\r\nLanguage=en\r\n", Language::English}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(WindowLanguage, AnUnreadableSettingIsRussian) {
  std::filesystem::create_directories(folder.path() / texts::kLanguageSettingFile);
  Make();
  EXPECT_EQ(form->Language(), Language::Russian);
  EXPECT_TRUE(services.boxes.empty());
}

std::string FileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(WindowLanguage, TheChoiceIsKeptInVetlomarIni) {
  Make();
  Switch();
  EXPECT_EQ(FileText(folder.path() / texts::kLanguageSettingFile),
            texts::LanguageSetting(Language::English));
  Make(std::nullopt);
  EXPECT_EQ(form->Language(), Language::English) << "the next start";
  Switch();
  EXPECT_EQ(FileText(folder.path() / texts::kLanguageSettingFile),
            texts::LanguageSetting(Language::Russian));
  EXPECT_TRUE(services.boxes.empty());
}

// Notepad's way of saving, a mark and lines of the player's own: read, and
// kept by the switch but for its own key.
TEST_F(WindowLanguage, TheSwitchKeepsTheFilesOtherLines) {
  const std::string former = "\xEF\xBB\xBF; mine\r\n[Vetlomar]\r\nLanguage=en\r\nWidth=3\r\n";
  Make(former);
  EXPECT_EQ(form->Language(), Language::English);
  Switch();
  EXPECT_EQ(FileText(folder.path() / texts::kLanguageSettingFile),
            "\xEF\xBB\xBF; mine\r\n[Vetlomar]\r\nLanguage=ru\r\nWidth=3\r\n");
}

// The switch is done all the same; the error box says why it is not kept.
TEST_F(WindowLanguage, AChoiceThatCannotBeKeptIsToldAndStillMade) {
  files::NativeFilePort missing{folder.path() / "no such folder"};
  form.emplace(services, sound, desktop, store, missing, defaultPicture);
  Switch();
  EXPECT_EQ(form->Language(), Language::English);
  EXPECT_EQ(form->caption(), "Vetlomar: Step 1");
  ASSERT_EQ(services.boxes.size(), 1u);
  EXPECT_TRUE(services.boxes[0].starts_with("error: Cannot create file \"")) << services.boxes[0];
  EXPECT_NE(services.boxes[0].find("vetlomar.ini"), std::string::npos) << services.boxes[0];
}

// Chosen in an event-loop pass of a run, the switch changes nothing until
// the run is over; the run's texts stay those of its start.
TEST_F(WindowLanguage, DuringARunTheSwitchWaitsForTheRunsEnd) {
  Make();
  ToStep2();
  // The caption shows the run's progress meanwhile, in the run's language.
  const auto controlTexts = [&] {
    std::vector<std::string> texts = TextsOf(*form);
    texts[0] = form->caption().substr(0, form->caption().find(" — путь "));
    return texts;
  };
  const std::vector<std::string> russian = controlTexts();
  std::vector<bool> sameInPasses;
  services.onProcessMessages = [&] {
    if (sameInPasses.empty()) Switch();
    sameInPasses.push_back(controlTexts() == russian && form->Language() == Language::Russian);
  };
  form->SB_Next.UserClick();
  EXPECT_EQ(sameInPasses, std::vector<bool>(4, true));
  EXPECT_EQ(form->Language(), Language::English);
  EXPECT_EQ(form->caption(), "Vetlomar: Step 2");
  ExpectEveryTextIn(Language::English);
  EXPECT_EQ(form->Label6.caption(), "Run finished, paths: 4\nkept 4, dropped 0");
  EXPECT_EQ(FileText(folder.path() / texts::kLanguageSettingFile),
            texts::LanguageSetting(Language::English));
}

// The window's own boxes and the run's speak the window's language.
TEST_F(WindowLanguage, TheBoxesSpeakTheWindowsLanguage) {
  Make(texts::LanguageSetting(Language::English));
  form->MainMenu1.UserCommand(ids::kResults1);
  form->MainMenu1.UserCommand(ids::kN1);
  services.escapeDown = true;
  services.answerYes = true;
  form->Timer1Timer();
  services.escapeDown = false;
  form->CB_HV.UserSelect(1);  // the simulated game has the Russian title
  ToStep2();
  form->SB_Next.UserClick();
  EXPECT_EQ(services.boxes,
            (std::vector<std::string>{
                std::string("message: ") + texts::kEnglishWindowTexts.noResults,
                "message: " + AboutText(texts::kEnglishWindowTexts),
                "confirm: Pause the run?",
                "message: Program was cancelled!",
                "message: The Heroes 3 window is not found!",
            }));
}

TEST(RunTexts, TheRunsBoxesSpeakTheRunsLanguage) {
  for (const Language language : kBoth) {
    training::SimulatedDesktop desktop;
    run::FixedSettings settings({.windowTitle = game::kEnglishGameTitle, .language = language});
    testing::RecordingUser user;
    testing::CountingStore store;
    const skills::ConditionSlots slots(testing::DefaultPicture());
    run::ExecuteRun(desktop, {settings, user, store, slots});
    EXPECT_EQ(user.Visible(), std::vector<std::string>{
                                  std::string("message: ") +
                                  texts::WindowTextsOf(language).windowMissing});
  }
}

TEST(RunTexts, TheQuestionsAndTheCaptionInEnglish) {
  const WindowTexts& english = texts::kEnglishWindowTexts;
  EXPECT_EQ(ProgressCaption("Vetlomar: Step 2", {37, 1024, 130 * 60'000}, english),
            "Vetlomar: Step 2 — path 37 of 1024, about 2 h 10 min left");
  EXPECT_EQ(TimeLeftText(45 * 60'000, english), "45 min");
  EXPECT_EQ(TimeLeftText(120 * 60'000, english), "2 h");
  EXPECT_EQ(ResumeQuestion(6, 4, english), "Go on with the run cut short, from path LRRL (7 of 16)?");
  EXPECT_EQ(ResumeQuestion(6, 4), "Продолжить прерванный прогон с пути LRRL (7 из 16)?");
  EXPECT_EQ(run::GameIconsQuestion("C:\\Games\\Data\\H3sprite.lod", "Data\\Skills\\44x44-former-1",
                                         Language::English),
            "The skill icons in the folder Data\\Skills\\44x44 differ from the game's or are "
            "missing: with them the conditions find no skills on the game's screen.\n\nTake the "
            "icons from the game's archive\nC:\\Games\\Data\\H3sprite.lod?\n\nThe former files "
            "will be kept in the folder Data\\Skills\\44x44-former-1.");
}

}  // namespace
}  // namespace vetlomar::ui
