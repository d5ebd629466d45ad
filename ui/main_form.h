// The main window `FMain`: a two-step wizard whose second step holds the run
// settings, with the menu bar, the Ctrl+Q hot key, the Escape timer and the
// end-of-run sound. The step is whichever panel is visible; handlers read and
// change the controls directly. A run executes inside SB_NextClick, with the
// form as its settings and FormRunUser as its user.
//
// The form's rooms: main_form_layout.cpp builds the controls, main_form_slots.cpp
// holds the condition slot rows, and main_form.cpp the steps and handlers.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "files/file_port.h"
#include "game/game_port.h"
#include "game/game_titles.h"
#include "run/game_icons_offer.h"
#include "results/run_records.h"
#include "run/path_range.h"
#include "run/run_services.h"
#include "skills/condition_slots.h"
#include "texts/window_texts.h"
#include "ui/form_run_user.h"
#include "ui/form_services.h"
#include "ui/run_tally.h"
#include "ui/widgets.h"

namespace vetlomar::ui {

// The Russian table's texts of the window (texts/window_texts.h), the
// window's language unless the player chose English.
inline constexpr const char* kStep2Caption = texts::kRussianWindowTexts.step2Caption;
inline constexpr const char* kNoResultsText = texts::kRussianWindowTexts.noResults;

// "Продолжить прерванный прогон с пути LRRL (6 из 16)?"
std::string ResumeQuestion(std::uint32_t path, int levelCount,
                           const texts::WindowTexts& words = texts::kRussianWindowTexts);
// The same for the run that goes on as `plan` says; a fast one counts the
// paths it drives, as its caption will: "… LRRL (4 из 8)?" at N = 4. One
// that starts past the range's last only drives paths again, and says so.
std::string ResumeQuestion(const run::RunPlan& plan, int levelCount,
                           const texts::WindowTexts& words);
// The about box's text, with VETLOMAR_VERSION, the project's version that
// the build gives.
std::string AboutText(const texts::WindowTexts& words);

// The largest vetlomar.ini that is read at all: ours is two lines, but the
// file keeps the other lines it may hold, which the switches write back.
inline constexpr std::uint64_t kLargestLanguageSetting = 64 * 1024;

inline constexpr int kClientWidth = 582;
inline constexpr int kClientHeight = 214;
// One slot row, and what the first never row adds to the closed panel's strip.
inline constexpr int kRowHeight = 58;
inline constexpr int kNeverPanelOpening = 61;

class TFMain final : public Form, public run::RunSettingsSource {
 public:
  // `files` holds the slots' icon files. Every slot shows `defaultPicture`
  // until its first load.
  TFMain(FormServices& services, SoundPlayer& sound, game::GamePort& port,
         run::CaptureStore& store, files::FilePort& files,
         const skills::Picture& defaultPicture);

  // Start-up once every control is set: opens the sound, then FormCreate.
  // False when the program has to end (the error box has been shown).
  bool Start();

  void FormCreate();
  void SB_NextClick();
  void SB_PrevClick();
  void N1Click();
  void Exit1Click();
  void Results1Click();  // opens the results page of the runs in the browser
  // Every text of the window in the other language, the choice kept in
  // vetlomar.ini; during a run, once the run is over.
  void Language1Click();
  // Fast mode on or off, for the runs started from now on; off at every
  // start. A run that goes on where one was cut short keeps that run's mode.
  void FastMode1Click();
  // Watching the game on or off, for the runs started from now on, the
  // choice kept in vetlomar.ini. A run that goes on where one was cut short
  // keeps that run's choice.
  void WatchMode1Click();
  void Timer1Timer();
  void WMHotKey(int id);
  void CloseBoxClick();  // the window's close box

  void CB_Stop1Click();
  void CB_Stop2Click();
  void CB_Stop3Click();
  void CB_Not1Click();
  void CB_Not2Click();
  void CB_Not3Click();
  void Label5Click();
  void Label5MouseMove();
  void Label5MouseLeave();
  void CB_Skill_Type1Change();
  void CB_Skill1Change();
  void CB_Skill_Type2Change();
  void CB_Skill2Change();
  void CB_Skill_Type3Change();
  void CB_Skill3Change();
  void CB_Disable_Skill_Type1Change();
  void CB_Disable_Skill1Change();
  void CB_Disable_Skill_Type2Change();
  void CB_Disable_Skill2Change();
  void CB_Disable_Skill_Type3Change();
  void CB_Disable_Skill3Change();

  // The six slots that the checks of every run read.
  const skills::ConditionSlots& slots() const { return slots_; }
  // What keeps the runs' results and journal besides their captures, and
  // tells where a run that was cut short goes on; nothing by default.
  void SetRecords(results::RunRecords& records) { records_ = &records; }
  // Step 2 shows the settings and slots of the run the journal says was cut
  // short, so that Next asks to go on with it; at the start.
  void RestoreCutShortRun();
  // The paths every run drives, from the command line; all of them without.
  void SetPathRange(run::PathRangeText range) {
    pathRange_ = std::move(range);
    ShowEstimate();
  }

  // The window's standard error box, for the failures of its handlers: like
  // every box of the window, closed at once after a quit request.
  void ShowError(const std::string& text) { runUser_.ShowError(text); }

  bool runInProgress() const { return runUser_.running(); }
  bool quitRequested() const { return runUser_.quitRequested(); }

  // RunSettingsSource: the step-2 controls, read at each call.
  int LevelCount() override;
  int HeroIndex() override;
  std::string WindowTitle() override;
  int MapSizeIndex() override;
  // The window's language, read from vetlomar.ini at the start.
  texts::Language Language() override { return language_; }
  const texts::WindowTexts& words() const { return texts::WindowTextsOf(language_); }

  Panel Panel1;
  Memo Memo1;
  Label Label7;  // "before you start", below the memo
  Panel Panel2;
  Label Label1;
  Label Label2;
  Label Label3;
  Label Label4;
  // What the run will cost: "8 путей, около 1 мин 20 с".
  Label Label8;
  ComboBox CB_hero;
  ComboBox CB_urov;
  Edit Edit1;
  ComboBox CB_HV;
  RadioGroup RG_Size;
  GroupBox GB_1;
  GroupBox GB_2;
  GroupBox GB_3;
  CheckBox CB_Stop1;
  ComboBox CB_Skill_Type1;
  ComboBox CB_Skill1;
  Image I_Skill1;
  CheckBox CB_Stop2;
  ComboBox CB_Skill_Type2;
  ComboBox CB_Skill2;
  Image I_Skill2;
  CheckBox CB_Stop3;
  ComboBox CB_Skill_Type3;
  ComboBox CB_Skill3;
  Image I_Skill3;
  Panel Panel3;
  Label Label5;
  GroupBox GroupBox2;
  GroupBox GroupBox3;
  GroupBox GroupBox4;
  CheckBox CB_Not1;
  ComboBox CB_Disable_Skill_Type1;
  ComboBox CB_Disable_Skill1;
  Image I_Disable_Skill1;
  CheckBox CB_Not2;
  ComboBox CB_Disable_Skill_Type2;
  ComboBox CB_Disable_Skill2;
  Image I_Disable_Skill2;
  CheckBox CB_Not3;
  ComboBox CB_Disable_Skill_Type3;
  ComboBox CB_Disable_Skill3;
  Image I_Disable_Skill3;
  SpeedButton SB_Prev;
  SpeedButton SB_Next;
  // The status line beside the buttons: what the last run came to.
  Label Label6;
  MenuItem N1;
  MenuItem Exit1;
  MenuItem Results1;
  MenuItem Language1;
  MenuItem FastMode1;
  MenuItem WatchMode1;
  MainMenu MainMenu1;
  Timer Timer1;
  SoundPlayer& MediaPlayer1;

 private:
  void StartRun();
  std::optional<run::RunPlan> PlanRun();
  const char* StepCaption() const;
  void SwitchLanguage();
  // vetlomar.ini as `setting` makes it of the file's former bytes; the error
  // box says why when it cannot be written.
  void KeepSetting(const std::function<std::string(std::string_view former)>& setting);
  // Every text of every control in the window's language; the lists keep
  // their selections.
  void ApplyTexts();

  // One slot's row: its controls, and the row and panel that its box grows.
  struct SlotRow {
    skills::TConditionSlot& slot;
    CheckBox& box;
    ComboBox& level;
    ComboBox& skill;
    Image& image;
    Panel& panel;
    GroupBox* nextRow;  // null for the third slot of a kind
    CheckBox* nextBox;
  };
  // Where a row's controls and handlers are, by member.
  struct RowWiring {
    skills::SlotKind kind;
    int number;  // 1 to 3 within its kind
    GroupBox TFMain::*group;
    CheckBox TFMain::*box;
    ComboBox TFMain::*level;
    ComboBox TFMain::*skill;
    Image TFMain::*image;
    Panel TFMain::*panel;
    void (TFMain::*boxClick)();
    void (TFMain::*levelChange)();
    void (TFMain::*skillChange)();
  };
  static const std::array<RowWiring, 6> kRowWiring;
  SlotRow Row(std::size_t index);  // kRowWiring's order

  void BuildPanels();
  void BuildStep1();
  void BuildStep2Settings();
  void BuildSlotRows();
  void BuildButtonsAndMenu();
  void BuildRow(const SlotRow& row);
  void ApplyRowTexts(const SlotRow& row, const char* boxCaption);
  void SlotBoxClick(const SlotRow& row);
  void SlotComboChange(const SlotRow& row);
  // Every slot's picture and template loaded again from its icon file.
  void ReloadSlotIcons();
  void GrowWindow(int pixels);
  void MoveButtons(int pixels);
  // The quit request of Exit, the hot key and the close box: during a run
  // the status line says the program waits for its end.
  void RequestQuit();
  // The estimate of step 2 for the settings and the mode as they are now.
  void ShowEstimate();
  // The status line, in the window's language whenever it changes; none:
  // empty.
  void ShowStatus(std::function<std::string(const texts::WindowTexts&)> status);

  FormServices& services_;
  game::GamePort& port_;
  run::CaptureStore& store_;
  files::FilePort& files_;
  skills::ConditionSlots slots_;
  FormRunUser runUser_;
  run::GameIconsOffer gameIcons_{port_, files_, [this] { ReloadSlotIcons(); }};
  results::RunRecords* records_ = nullptr;
  std::optional<run::PathRangeText> pathRange_;
  texts::Language language_ = texts::Language::Russian;
  bool languageSwitchWaiting_ = false;  // chosen during the run that goes on
  std::function<std::string(const texts::WindowTexts&)> status_;
};

}  // namespace vetlomar::ui
