// The window's controls as its layout gives them: positions, sizes,
// captions, items, and the handlers that each control's events call.
#include <string>
#include <vector>

#include "game/game_titles.h"
#include "texts/language_setting.h"
#include "ui/control_ids.h"
#include "ui/main_form.h"

namespace vetlomar::ui {
namespace {

// Both ends are included, and first above last gives an empty list. Item i reads first + i, so in
// a list that starts at 1 the number is the index plus one: RestoreCutShortRun selects levelCount
// - 1 for this reason.
std::vector<std::string> Numbers(int first, int last) {
  std::vector<std::string> items;
  for (int n = first; n <= last; ++n) items.push_back(std::to_string(n));
  return items;
}

// The player's choices in vetlomar.ini. No file, or one that cannot be read:
// Russian, as the window was before it had a choice, and no watching.
std::string SettingsIn(files::FilePort& files) {
  return files::ReadText(files, texts::kLanguageSettingFile, kLargestLanguageSetting).value_or("");
}

}  // namespace

// Members are constructed in the header's order, which puts every panel and group box before the
// controls that take its address as parent. The body then works in stages: the Build methods set
// places, handlers and states that don't depend on the language, ApplyTexts fills in captions and
// translated items, and the selections come last because they need items to point at.
TFMain::TFMain(FormServices& services, SoundPlayer& sound, game::GamePort& port,
               run::CaptureStore& store, files::FilePort& files,
               const skills::Picture& defaultPicture)
    : Form("FMain", 0),
      Panel1("Panel1", ids::kPanel1, this),
      Memo1("Memo1", ids::kMemo1, &Panel1),
      Label7("Label7", ids::kLabel7, &Panel1),
      Panel2("Panel2", ids::kPanel2, this),
      Label1("Label1", ids::kLabel1, &Panel2),
      Label2("Label2", ids::kLabel2, &Panel2),
      Label3("Label3", ids::kLabel3, &Panel2),
      Label4("Label4", ids::kLabel4, &Panel2),
      Label8("Label8", ids::kLabel8, &Panel2),
      CB_hero("CB_hero", ids::kCB_hero, &Panel2),
      CB_urov("CB_urov", ids::kCB_urov, &Panel2),
      Edit1("Edit1", ids::kEdit1, &Panel2),
      CB_HV("CB_HV", ids::kCB_HV, &Panel2),
      RG_Size("RG_Size", ids::kRG_Size, &Panel2),
      GB_1("GB_1", ids::kGB_1, &Panel2),
      GB_2("GB_2", ids::kGB_2, &Panel2),
      GB_3("GB_3", ids::kGB_3, &Panel2),
      CB_Stop1("CB_Stop1", ids::kCB_Stop1, &GB_1),
      CB_Skill_Type1("CB_Skill_Type1", ids::kCB_Skill_Type1, &GB_1),
      CB_Skill1("CB_Skill1", ids::kCB_Skill1, &GB_1),
      I_Skill1("I_Skill1", ids::kI_Skill1, &GB_1),
      CB_Stop2("CB_Stop2", ids::kCB_Stop2, &GB_2),
      CB_Skill_Type2("CB_Skill_Type2", ids::kCB_Skill_Type2, &GB_2),
      CB_Skill2("CB_Skill2", ids::kCB_Skill2, &GB_2),
      I_Skill2("I_Skill2", ids::kI_Skill2, &GB_2),
      CB_Stop3("CB_Stop3", ids::kCB_Stop3, &GB_3),
      CB_Skill_Type3("CB_Skill_Type3", ids::kCB_Skill_Type3, &GB_3),
      CB_Skill3("CB_Skill3", ids::kCB_Skill3, &GB_3),
      I_Skill3("I_Skill3", ids::kI_Skill3, &GB_3),
      Panel3("Panel3", ids::kPanel3, this),
      Label5("Label5", ids::kLabel5, &Panel3),
      GroupBox2("GroupBox2", ids::kGroupBox2, &Panel3),
      GroupBox3("GroupBox3", ids::kGroupBox3, &Panel3),
      GroupBox4("GroupBox4", ids::kGroupBox4, &Panel3),
      CB_Not1("CB_Not1", ids::kCB_Not1, &GroupBox2),
      CB_Disable_Skill_Type1("CB_Disable_Skill_Type1", ids::kCB_Disable_Skill_Type1, &GroupBox2),
      CB_Disable_Skill1("CB_Disable_Skill1", ids::kCB_Disable_Skill1, &GroupBox2),
      I_Disable_Skill1("I_Disable_Skill1", ids::kI_Disable_Skill1, &GroupBox2),
      CB_Not2("CB_Not2", ids::kCB_Not2, &GroupBox3),
      CB_Disable_Skill_Type2("CB_Disable_Skill_Type2", ids::kCB_Disable_Skill_Type2, &GroupBox3),
      CB_Disable_Skill2("CB_Disable_Skill2", ids::kCB_Disable_Skill2, &GroupBox3),
      I_Disable_Skill2("I_Disable_Skill2", ids::kI_Disable_Skill2, &GroupBox3),
      CB_Not3("CB_Not3", ids::kCB_Not3, &GroupBox4),
      CB_Disable_Skill_Type3("CB_Disable_Skill_Type3", ids::kCB_Disable_Skill_Type3, &GroupBox4),
      CB_Disable_Skill3("CB_Disable_Skill3", ids::kCB_Disable_Skill3, &GroupBox4),
      I_Disable_Skill3("I_Disable_Skill3", ids::kI_Disable_Skill3, &GroupBox4),
      SB_Prev("SB_Prev", ids::kSB_Prev, this),
      SB_Next("SB_Next", ids::kSB_Next, this),
      Label6("Label6", ids::kLabel6, this),
      MediaPlayer1(sound),
      services_(services),
      port_(port),
      store_(store),
      files_(files),
      slots_(defaultPicture),
      runUser_(services, sound, *this, SB_Next, [this] { return std::string(StepCaption()); }) {
  SetClientSize(kClientWidth, kClientHeight);
  const std::string settings = SettingsIn(files_);
  // Set before ApplyTexts, whose texts all come from words() and so from language_.
  language_ = texts::LanguageFromSetting(settings);
  BuildPanels();
  BuildStep1();
  BuildStep2Settings();
  BuildSlotRows();
  BuildButtonsAndMenu();
  // After BuildButtonsAndMenu, which assigns WatchMode1 as a whole and would wipe the mark, and
  // before ApplyTexts, which picks the item's caption by it.
  WatchMode1.checked = texts::WatchFromSetting(settings);
  ApplyTexts();
  // The lists' first selections, once they hold their items.
  CB_hero.SetItemIndex(0);
  // Index 1 of the numbers 1 to 20, so the window starts with 2 levels.
  CB_urov.SetItemIndex(1);
  CB_HV.SetItemIndex(0);
  RG_Size.SetItemIndex(3);
  // ApplyTexts skips the estimate while CB_urov has no selection, so the first one is made here,
  // once hero, levels and map size are all chosen.
  ShowEstimate();
  // Only the selections are set: SlotComboChange isn't called, so this loop loads no icon file and
  // changes no slot.
  for (std::size_t i = 0; i < kRowWiring.size(); ++i) {
    Row(i).level.SetItemIndex(0);
    Row(i).skill.SetItemIndex(0);
  }
}

// The heights are those of the closed state. Step 2 takes 158 + 20 = 178, so like step 1's 180 it
// ends above the buttons at 184. Panel3's 20 holds just the link; opening it adds
// kNeverPanelOpening, giving 81, which covers the first never row ending at 17 + 58 = 75.
void TFMain::BuildPanels() {
  // The memo's 97 and "before you start" below it, up to the buttons.
  Panel1.SetHeight(180);
  Panel2.SetHeight(158);
  Panel2.SetVisible(false);
  Panel3.SetHeight(20);
  Panel3.SetVisible(false);
  // Alignment to the top stacks the visible panels. When a stop row makes Panel2 taller, Panel3
  // moves down by itself; SlotBoxClick shifts only the buttons and the status line.
  for (Panel* panel : {&Panel1, &Panel2, &Panel3}) panel->SetAlign(Align::Top);
}

void TFMain::BuildStep1() {
  Memo1.SetBounds(1, 1, 580, 95);
  // Read-only and out of the tab order, but enabled: a disabled one draws
  // its text grey on grey.
  Memo1.SetFont(Font{.height = 12, .bold = true});
  Label7.SetBounds(8, 102, 0, 0);
}

void TFMain::BuildStep2Settings() {
  Label1.SetBounds(6, 6, 0, 0);
  Label2.SetBounds(6, 26, 0, 0);
  Label3.SetBounds(6, 50, 0, 0);
  Label4.SetBounds(6, 74, 0, 0);
  // Right of the hero's number, where the line has room up to the map size.
  Label8.SetBounds(180, 6, 0, 0);

  CB_hero.SetBounds(123, 3, 44, 21);
  CB_hero.SetItems(Numbers(1, 8));
  CB_urov.SetBounds(243, 23, 44, 21);
  CB_urov.SetItems(Numbers(1, 20));
  // Past the reference layout's 288: Label3 reaches that far in the fonts
  // that stand in for the reference one.
  Edit1.SetBounds(302, 47, 94, 21);
  // Set here and left alone by ApplyTexts, so the text is the same in both languages; the disabled
  // box keeps the player from editing it.
  Edit1.SetCaption("chit");
  Edit1.SetEnabled(false);
  Edit1.SetFont(Font{.bold = true});
  CB_HV.SetBounds(132, 70, 168, 21);
  // These titles aren't translated with the window. RestoreCutShortRun looks for the journal's
  // window title among them by exact text, and keeps the current selection when none matches.
  CB_HV.SetItems({game::kRussianGameTitle, game::kEnglishGameTitle});
  // Five wider than the reference layout, for " Оч. большая " at 144 DPI.
  RG_Size.SetBounds(440, 2, 108, 90);
  // What the estimate rests on.
  CB_hero.onChange = [this] { ShowEstimate(); };
  CB_urov.onChange = [this] { ShowEstimate(); };
  // The radio group reports through onClick, not onChange, and RestoreCutShortRun calls it by hand
  // after selecting a size. CB_HV has no handler here, as the game's title doesn't change the
  // estimate.
  RG_Size.onClick = [this] { ShowEstimate(); };
}

// The tops given here fit the closed panels. Later changes are relative, through MoveButtons and
// Label5Click, so each opening must be undone by the same number of pixels or the row drifts away
// from the panels.
void TFMain::BuildButtonsAndMenu() {
  SB_Prev.SetBounds(200, 184, 65, 25);
  // The window opens on step 1, which has no step before it.
  SB_Prev.SetEnabled(false);
  SB_Prev.onClick = [this] { SB_PrevClick(); };
  SB_Next.SetBounds(272, 184, 65, 25);
  SB_Next.onClick = [this] { SB_NextClick(); };
  Label6.SetBounds(344, 184, 0, 0);

  // Captions stay empty until ApplyTexts, as they depend on the language and, for the two modes,
  // on the check mark.
  N1 = MenuItem{.name = "N1", .id = ids::kN1, .caption = {}, .onClick = [this] { N1Click(); }};
  Exit1 = MenuItem{.name = "Exit1",
                   .id = ids::kExit1,
                   .caption = {},
                   .ctrlShortCut = true,
                   .shortCutKey = 'Q',
                   .onClick = [this] { Exit1Click(); }};
  Results1 = MenuItem{
      .name = "Results1", .id = ids::kResults1, .caption = {}, .onClick = [this] { Results1Click(); }};
  Language1 = MenuItem{
      .name = "Language1", .id = ids::kLanguage1, .caption = {}, .onClick = [this] { Language1Click(); }};
  FastMode1 = MenuItem{
      .name = "FastMode1", .id = ids::kFastMode1, .caption = {}, .onClick = [this] { FastMode1Click(); }};
  WatchMode1 = MenuItem{
      .name = "WatchMode1", .id = ids::kWatchMode1, .caption = {}, .onClick = [this] { WatchMode1Click(); }};
  // The menu points at the form's own items, so a caption or mark changed in a member needs no new
  // list.
  MainMenu1.items = {&N1, &Exit1, &Results1, &Language1, &FastMode1, &WatchMode1};

  Timer1.onTimer = [this] { Timer1Timer(); };
}

// Can run again at any time: captions that depend on state are worked out from the present step,
// status, panel and check marks, so a change of language doesn't reset them.
void TFMain::ApplyTexts() {
  const texts::WindowTexts& w = words();
  SetCaption(StepCaption());
  Memo1.SetLines({w.instructions.begin(), w.instructions.end()});
  Label7.SetCaption(w.beforeYouStart);
  // status_ is a function of the texts, not a finished string, so a message already on show is
  // made anew in the current language.
  Label6.SetCaption(status_ ? status_(w) : "");
  // False during construction, when the lists have no selection yet for the estimate to read.
  if (CB_urov.itemIndex() >= 0) ShowEstimate();
  Label1.SetCaption(w.heroLabel);
  Label2.SetCaption(w.levelsLabel);
  Label3.SetCaption(w.cheatSaveLabel);
  Label4.SetCaption(w.titleLabel);
  RG_Size.SetCaption(w.mapSizeCaption);
  RG_Size.SetItems({w.mapSizes.begin(), w.mapSizes.end()});
  // Must choose as Label5Click does: the never panel counts as open while its first row is
  // visible.
  Label5.SetCaption(GroupBox2.visible() ? w.neverPanelOpen : w.neverPanelClosed);
  for (std::size_t i = 0; i < kRowWiring.size(); ++i)
    ApplyRowTexts(Row(i), kRowWiring[i].kind == skills::SlotKind::Stop ? w.stopBox : w.neverBox);
  SB_Prev.SetCaption(w.back);
  SB_Next.SetCaption(w.next);
  N1.caption = w.aboutCommand;
  Exit1.caption = w.exitCommand;
  Results1.caption = w.resultsCommand;
  Language1.caption = w.otherLanguageCommand;
  FastMode1.caption = FastMode1.checked ? w.fastModeOn : w.fastModeOff;
  WatchMode1.caption = WatchMode1.checked ? w.watchModeOn : w.watchModeOff;
  // Told once, after all six captions are in place; with no listener set the call is skipped.
  if (MainMenu1.onCaptionsChanged) MainMenu1.onCaptionsChanged();
  // The run's user and the icon offer are handed the language here, so a switch that bypassed
  // ApplyTexts would leave them without the new one.
  runUser_.SetTexts(w);
  gameIcons_.SetLanguage(language_);
}

}  // namespace vetlomar::ui
