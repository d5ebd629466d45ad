#include "ui/main_form.h"

#include <array>
#include <charconv>
#include <string_view>
#include <utility>
#include <variant>

#include "results/path_index.h"
#include "run/choice_path.h"
#include "ui/control_ids.h"
#include "ui/progress_caption.h"

namespace vetlomar::ui {

namespace {

std::vector<std::string> Numbers(int first, int last) {
  std::vector<std::string> items;
  for (int n = first; n <= last; ++n) items.push_back(std::to_string(n));
  return items;
}

// Sets a flag for as long as it lives, also when the scope is left by an
// exception.
class ScopedFlag {
 public:
  explicit ScopedFlag(bool& flag) : flag_(flag) { flag_ = true; }
  ~ScopedFlag() { flag_ = false; }
  ScopedFlag(const ScopedFlag&) = delete;
  ScopedFlag& operator=(const ScopedFlag&) = delete;

 private:
  bool& flag_;
};

Picture ImageOf(const skills::Picture& picture) {
  return Picture{picture.width, picture.height,
                 std::vector<Color>(picture.pixels.begin(), picture.pixels.end())};
}

template <std::size_t N>
std::vector<std::string> Texts(const std::array<std::string_view, N>& texts) {
  return std::vector<std::string>(texts.begin(), texts.end());
}

// The services of one slot's load: the image takes the new picture before the
// load's event-loop pass, so that the pass repaints it; the error box is the
// window's own, like every other box.
class SlotLoadServices final : public skills::SlotIconServices {
 public:
  SlotLoadServices(skills::SlotIconServices& icons, run::RunUser& boxes,
                   const skills::TConditionSlot& slot, Image& image)
      : icons_(icons), boxes_(boxes), slot_(slot), image_(image) {}
  std::variant<std::vector<std::uint8_t>, std::string> ReadIconFile(
      const std::string& relativeName) override {
    return icons_.ReadIconFile(relativeName);
  }
  void ShowError(const std::string& text) override { boxes_.ShowError(text); }
  void ProcessMessages() override {
    image_.SetPicture(ImageOf(slot_.picture));
    icons_.ProcessMessages();
  }

 private:
  skills::SlotIconServices& icons_;
  run::RunUser& boxes_;
  const skills::TConditionSlot& slot_;
  Image& image_;
};

}  // namespace

TFMain::TFMain(FormServices& services, SoundPlayer& sound, game::GamePort& port,
               run::CaptureStore& store, skills::SlotIconServices& icons,
               const skills::Picture& defaultPicture)
    : Form("FMain", 0),
      Panel1("Panel1", ids::kPanel1, this),
      Memo1("Memo1", ids::kMemo1, &Panel1),
      Panel2("Panel2", ids::kPanel2, this),
      Label1("Label1", ids::kLabel1, &Panel2),
      Label2("Label2", ids::kLabel2, &Panel2),
      Label3("Label3", ids::kLabel3, &Panel2),
      Label4("Label4", ids::kLabel4, &Panel2),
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
      MediaPlayer1(sound),
      services_(services),
      port_(port),
      store_(store),
      icons_(icons),
      slots_(defaultPicture) {
  SetCaption(kStep1Caption);
  SetClientSize(kClientWidth, kClientHeight);
  BuildPanels();
  BuildStep1();
  BuildStep2Settings();
  BuildSlotRows();
  BuildButtonsAndMenu();
}

void TFMain::BuildPanels() {
  Panel1.SetHeight(97);
  Panel2.SetHeight(158);
  Panel2.SetVisible(false);
  Panel3.SetHeight(20);
  Panel3.SetVisible(false);
  for (Panel* panel : {&Panel1, &Panel2, &Panel3}) panel->SetAlign(Align::Top);
}

void TFMain::BuildStep1() {
  Memo1.SetBounds(1, 1, 580, 95);
  Memo1.SetEnabled(false);
  Memo1.SetFont(Font{.height = 12, .bold = true});
  Memo1.SetLines({
      "",
      " 1. Запустите Герои III (Heroes III).",
      "",
      " 2. Загрузите сэйв той игры, в которой нужно получить дерево прокачки героя.",
      "",
      " 3. Нажмите кнопку \"Далее\".",
  });
}

void TFMain::BuildStep2Settings() {
  Label1.SetBounds(6, 6, 0, 0);
  Label1.SetCaption("Задайте номер героя");
  Label2.SetBounds(6, 26, 0, 0);
  Label2.SetCaption("Задайте количество уровней прокачки героя");
  Label3.SetBounds(6, 50, 0, 0);
  Label3.SetCaption("Сохранять временный чит-сэйв как <Исходное имя> +");
  Label4.SetBounds(6, 74, 0, 0);
  Label4.SetCaption("Заголовок окна Героев");

  CB_hero.SetBounds(123, 3, 44, 21);
  CB_hero.SetItems(Numbers(1, 8));
  CB_hero.SetItemIndex(0);
  CB_urov.SetBounds(243, 23, 44, 21);
  CB_urov.SetItems(Numbers(1, 20));
  CB_urov.SetItemIndex(1);
  Edit1.SetBounds(288, 47, 94, 21);
  Edit1.SetCaption("chit");
  Edit1.SetEnabled(false);
  Edit1.SetFont(Font{.bold = true});
  CB_HV.SetBounds(132, 70, 168, 21);
  CB_HV.SetItems({game::kRussianGameTitle, game::kEnglishGameTitle});
  CB_HV.SetItemIndex(0);
  RG_Size.SetBounds(440, 2, 103, 90);
  RG_Size.SetCaption(" Размер карты ");
  RG_Size.SetItems({run::kMapSizeTexts.begin(), run::kMapSizeTexts.end()});
  RG_Size.SetItemIndex(3);
}

void TFMain::BuildSlotRows() {
  GB_1.SetBounds(6, 95, 571, kRowHeight);
  GB_2.SetBounds(6, 95 + kRowHeight, 571, kRowHeight);
  GB_2.SetVisible(false);
  GB_3.SetBounds(6, 95 + 2 * kRowHeight, 571, kRowHeight);
  GB_3.SetVisible(false);

  Label5.SetBounds(8, 4, 0, 0);
  Label5.SetCaption(kNeverPanelClosedCaption);
  Label5.SetFont(Font{.bold = true, .color = clBlue});
  Label5.SetVisible(false);
  Label5.cursor = Cursor::HandPoint;
  Label5.onClick = [this] { Label5Click(); };
  Label5.onMouseMove = [this] { Label5MouseMove(); };
  Label5.onMouseLeave = [this] { Label5MouseLeave(); };

  GroupBox2.SetBounds(6, 17, 571, kRowHeight);
  GroupBox3.SetBounds(6, 17 + kRowHeight, 571, kRowHeight);
  GroupBox4.SetBounds(6, 17 + 2 * kRowHeight, 571, kRowHeight);
  for (GroupBox* row : {&GroupBox2, &GroupBox3, &GroupBox4}) row->SetVisible(false);

  for (std::size_t i = 0; i < kRowWiring.size(); ++i) {
    const RowWiring& wiring = kRowWiring[i];
    BuildRow(Row(i), wiring.kind == skills::SlotKind::Stop ? kStopBoxCaption : kNeverBoxCaption);
    (this->*wiring.box).onClick = [this, handler = wiring.boxClick] { (this->*handler)(); };
    (this->*wiring.level).onChange = [this, handler = wiring.levelChange] { (this->*handler)(); };
    (this->*wiring.skill).onChange = [this, handler = wiring.skillChange] { (this->*handler)(); };
  }
}

void TFMain::BuildButtonsAndMenu() {
  SB_Prev.SetBounds(200, 184, 65, 25);
  SB_Prev.SetCaption("<< Назад");
  SB_Prev.SetEnabled(false);
  SB_Prev.onClick = [this] { SB_PrevClick(); };
  SB_Next.SetBounds(272, 184, 65, 25);
  SB_Next.SetCaption("Далее >>");
  SB_Next.onClick = [this] { SB_NextClick(); };

  N1 = MenuItem{.name = "N1", .id = ids::kN1, .caption = "?", .onClick = [this] { N1Click(); }};
  Exit1 = MenuItem{.name = "Exit1",
                   .id = ids::kExit1,
                   .caption = "Exit - <Ctrl+Q>",
                   .ctrlShortCut = true,
                   .shortCutKey = 'Q',
                   .onClick = [this] { Exit1Click(); }};
  Results1 = MenuItem{.name = "Results1",
                      .id = ids::kResults1,
                      .caption = kResultsCaption,
                      .onClick = [this] { Results1Click(); }};
  MainMenu1.items = {&N1, &Exit1, &Results1};

  Timer1.onTimer = [this] { Timer1Timer(); };
}

// Each row's controls and handlers by their names, stop rows first; a row
// grows the panel it lies in and shows the row after it of its kind.
const std::array<TFMain::RowWiring, 6> TFMain::kRowWiring = {{
    {skills::SlotKind::Stop, 1, &TFMain::GB_1, &TFMain::CB_Stop1, &TFMain::CB_Skill_Type1,
     &TFMain::CB_Skill1, &TFMain::I_Skill1, &TFMain::Panel2, &TFMain::CB_Stop1Click,
     &TFMain::CB_Skill_Type1Change, &TFMain::CB_Skill1Change},
    {skills::SlotKind::Stop, 2, &TFMain::GB_2, &TFMain::CB_Stop2, &TFMain::CB_Skill_Type2,
     &TFMain::CB_Skill2, &TFMain::I_Skill2, &TFMain::Panel2, &TFMain::CB_Stop2Click,
     &TFMain::CB_Skill_Type2Change, &TFMain::CB_Skill2Change},
    {skills::SlotKind::Stop, 3, &TFMain::GB_3, &TFMain::CB_Stop3, &TFMain::CB_Skill_Type3,
     &TFMain::CB_Skill3, &TFMain::I_Skill3, &TFMain::Panel2, &TFMain::CB_Stop3Click,
     &TFMain::CB_Skill_Type3Change, &TFMain::CB_Skill3Change},
    {skills::SlotKind::Never, 1, &TFMain::GroupBox2, &TFMain::CB_Not1,
     &TFMain::CB_Disable_Skill_Type1, &TFMain::CB_Disable_Skill1, &TFMain::I_Disable_Skill1,
     &TFMain::Panel3, &TFMain::CB_Not1Click, &TFMain::CB_Disable_Skill_Type1Change,
     &TFMain::CB_Disable_Skill1Change},
    {skills::SlotKind::Never, 2, &TFMain::GroupBox3, &TFMain::CB_Not2,
     &TFMain::CB_Disable_Skill_Type2, &TFMain::CB_Disable_Skill2, &TFMain::I_Disable_Skill2,
     &TFMain::Panel3, &TFMain::CB_Not2Click, &TFMain::CB_Disable_Skill_Type2Change,
     &TFMain::CB_Disable_Skill2Change},
    {skills::SlotKind::Never, 3, &TFMain::GroupBox4, &TFMain::CB_Not3,
     &TFMain::CB_Disable_Skill_Type3, &TFMain::CB_Disable_Skill3, &TFMain::I_Disable_Skill3,
     &TFMain::Panel3, &TFMain::CB_Not3Click, &TFMain::CB_Disable_Skill_Type3Change,
     &TFMain::CB_Disable_Skill3Change},
}};

TFMain::SlotRow TFMain::Row(std::size_t index) {
  const RowWiring& wiring = kRowWiring[index];
  const bool last = wiring.number == 3;
  const RowWiring* next = last ? nullptr : &kRowWiring[index + 1];
  skills::TConditionSlot& slot =
      wiring.kind == skills::SlotKind::Stop ? slots_.stop(wiring.number) : slots_.never(wiring.number);
  return {slot,
          this->*wiring.box,
          this->*wiring.level,
          this->*wiring.skill,
          this->*wiring.image,
          this->*wiring.panel,
          next ? &(this->*next->group) : nullptr,
          next ? &(this->*next->box) : nullptr};
}

void TFMain::BuildRow(const SlotRow& row, const char* boxCaption) {
  row.image.SetBounds(520, 9, 44, 44);
  row.image.SetPicture(ImageOf(row.slot.picture));
  row.box.SetBounds(6, 23, 265, 17);
  row.box.SetCaption(boxCaption);
  row.level.SetBounds(274, 21, 94, 21);
  row.level.SetItems(Texts(skills::kLevelTexts));
  row.level.SetItemIndex(0);
  row.level.SetEnabled(false);
  row.skill.SetBounds(373, 21, 142, 21);
  row.skill.SetItems(Texts(skills::kSkillTexts));
  row.skill.SetItemIndex(0);
  row.skill.dropDownCount = 15;
  row.skill.SetEnabled(false);
}

void TFMain::GrowWindow(int pixels) { SetClientSize(width(), height() + pixels); }

// The steps keep their order because a cascade runs in the middle of them:
// the next box's handler sees the window already shrunk and the panel not
// yet, and so does everything that a real window repaints in between.
void TFMain::SlotBoxClick(const SlotRow& row) {
  if (row.box.checked()) {
    if (row.nextRow != nullptr) {
      row.nextRow->SetVisible(true);
      row.panel.SetHeight(row.panel.height() + kRowHeight);
      GrowWindow(kRowHeight);
      SB_Prev.SetTop(SB_Prev.top() + kRowHeight);
      SB_Next.SetTop(SB_Next.top() + kRowHeight);
    }
    // The template first: a run's checks must never see an active slot
    // with a template of another picture.
    skills::CutSkillTemplate(row.slot);
    row.slot.active = true;
    row.level.SetEnabled(true);
    row.skill.SetEnabled(true);
    return;
  }
  row.slot.active = false;
  if (row.nextRow != nullptr) {
    GrowWindow(-kRowHeight);
    row.nextRow->SetVisible(false);
    row.nextBox->SetChecked(false);
    row.panel.SetHeight(row.panel.height() - kRowHeight);
    SB_Prev.SetTop(SB_Prev.top() - kRowHeight);
    SB_Next.SetTop(SB_Next.top() - kRowHeight);
  }
  row.level.SetEnabled(false);
  row.skill.SetEnabled(false);
}

void TFMain::SlotComboChange(const SlotRow& row) {
  SlotLoadServices services(icons_, *this, row.slot, row.image);
  if (skills::LoadSlotIcon(row.slot, row.level.itemIndex(), row.skill.itemIndex(), services)) {
    row.image.SetPicture(ImageOf(row.slot.picture));
  }
}

void TFMain::CB_Stop1Click() { SlotBoxClick(Row(0)); }
void TFMain::CB_Stop2Click() { SlotBoxClick(Row(1)); }
void TFMain::CB_Stop3Click() { SlotBoxClick(Row(2)); }
void TFMain::CB_Not1Click() { SlotBoxClick(Row(3)); }
void TFMain::CB_Not2Click() { SlotBoxClick(Row(4)); }
void TFMain::CB_Not3Click() { SlotBoxClick(Row(5)); }

void TFMain::CB_Skill_Type1Change() { SlotComboChange(Row(0)); }
void TFMain::CB_Skill1Change() { SlotComboChange(Row(0)); }
void TFMain::CB_Skill_Type2Change() { SlotComboChange(Row(1)); }
void TFMain::CB_Skill2Change() { SlotComboChange(Row(1)); }
void TFMain::CB_Skill_Type3Change() { SlotComboChange(Row(2)); }
void TFMain::CB_Skill3Change() { SlotComboChange(Row(2)); }
void TFMain::CB_Disable_Skill_Type1Change() { SlotComboChange(Row(3)); }
void TFMain::CB_Disable_Skill1Change() { SlotComboChange(Row(3)); }
void TFMain::CB_Disable_Skill_Type2Change() { SlotComboChange(Row(4)); }
void TFMain::CB_Disable_Skill2Change() { SlotComboChange(Row(4)); }
void TFMain::CB_Disable_Skill_Type3Change() { SlotComboChange(Row(5)); }
void TFMain::CB_Disable_Skill3Change() { SlotComboChange(Row(5)); }

// The never panel is open exactly while its first row is shown. Closing
// unchecks never slot 1, whose handler takes the other rows away first.
void TFMain::Label5Click() {
  if (GroupBox2.visible()) {
    GroupBox2.SetVisible(false);
    CB_Not1.SetChecked(false);
    SB_Next.SetTop(SB_Next.top() - kNeverPanelOpening);
    SB_Prev.SetTop(SB_Prev.top() - kNeverPanelOpening);
    GrowWindow(-kNeverPanelOpening);
    Panel3.SetHeight(Panel3.height() - kNeverPanelOpening);
    Label5.SetCaption(kNeverPanelClosedCaption);
  } else {
    GrowWindow(kNeverPanelOpening);
    SB_Next.SetTop(SB_Next.top() + kNeverPanelOpening);
    SB_Prev.SetTop(SB_Prev.top() + kNeverPanelOpening);
    Panel3.SetHeight(Panel3.height() + kNeverPanelOpening);
    GroupBox2.SetVisible(true);
    Label5.SetCaption(kNeverPanelOpenCaption);
  }
}

void TFMain::Label5MouseMove() { Label5.SetFontColor(clRed); }

void TFMain::Label5MouseLeave() { Label5.SetFontColor(clBlue); }

bool TFMain::Start() {
  if (const auto error = MediaPlayer1.Open(run::kSoundFile)) {
    services_.ShowError(*error);
    return false;
  }
  FormCreate();
  return true;
}

void TFMain::FormCreate() {
  if (!services_.RegisterHotKey(ids::kHotKey)) Inform(kHotKeyFailedText);
}

void TFMain::SB_NextClick() {
  if (Panel1.visible()) {
    SetCaption(kStep2Caption);
    Panel1.SetVisible(false);
    SB_Prev.SetEnabled(true);
    Panel2.SetVisible(true);
    Panel3.SetVisible(true);
    // Re-aligning puts it last among the top-aligned panels, below Panel2.
    Panel3.SetAlign(Align::Bottom);
    Panel3.SetAlign(Align::Top);
    Label5.SetVisible(true);
  } else if (Panel2.visible() && !running_) {
    // Back in a pass of a run may have enabled Next again; the run that is
    // in progress is the only one.
    StartRun();
  }
}

void TFMain::SB_PrevClick() {
  if (!Panel2.visible()) return;
  Panel2.SetVisible(false);
  Panel3.SetVisible(false);
  Panel1.SetVisible(true);
  SB_Prev.SetEnabled(false);
  SB_Next.SetEnabled(true);
  SetCaption(kStep1Caption);
}

// What follows a run, however it ends, also by an exception that leaves it:
// the window is idle again, the cancel belonged to that run only, and a quit
// request taken meanwhile takes effect.
class TFMain::RunInProgress {
 public:
  explicit RunInProgress(TFMain& form) : form_(form) {
    form_.running_ = true;
    form_.cancelRequested_ = false;
  }
  ~RunInProgress() {
    form_.SB_Next.SetEnabled(true);
    form_.running_ = false;
    form_.cancelRequested_ = false;
    if (form_.quitRequested_) form_.services_.PostQuit();
  }
  RunInProgress(const RunInProgress&) = delete;
  RunInProgress& operator=(const RunInProgress&) = delete;

 private:
  TFMain& form_;
};

// While a box of the run waits for the user, the task bar button says the
// run is paused.
class TFMain::BoxOfARun {
 public:
  explicit BoxOfARun(TFMain& form) : form_(form) { Show(TaskbarProgress::Paused); }
  ~BoxOfARun() { Show(TaskbarProgress::Normal); }
  BoxOfARun(const BoxOfARun&) = delete;
  BoxOfARun& operator=(const BoxOfARun&) = delete;

 private:
  void Show(TaskbarProgress state) {
    if (!form_.progress_) return;
    form_.services_.SetTaskbarProgress(state, form_.progress_->path - 1, form_.progress_->paths);
  }
  TFMain& form_;
};

void TFMain::StartRun() {
  const RunInProgress running(*this);
  // The question of a resume is the run's first box: Next is the run's from here.
  SB_Next.SetEnabled(false);
  const std::optional<run::RunPlan> plan = PlanRun();
  if (!plan) return;
  run::PathRecorder& recorder = records_ != nullptr
                                    ? static_cast<run::PathRecorder&>(*records_)
                                    : noRecorder_;
  run::ExecuteRun(port_, *this, *this, store_, *checks_, recorder, *plan);
}

// The paths of the command line's range, or all; from where an earlier run
// of the same settings and slots was cut short, when the user wants it.
// Nothing when the range names no paths of this run (the box said why) or
// the program is to end.
std::optional<run::RunPlan> TFMain::PlanRun() {
  const int levels = LevelCount();
  run::PathRange range = run::AllPaths(levels);
  if (pathRange_) {
    const auto resolved = run::ResolvePathRange(*pathRange_, levels);
    if (const auto* error = std::get_if<std::string>(&resolved)) {
      ShowError(*error);
      return std::nullopt;
    }
    range = std::get<run::PathRange>(resolved);
  }
  run::RunPlan plan{range, range.first};
  if (records_ != nullptr) {
    const run::TRunSettings settings{levels, HeroIndex(), WindowTitle(), MapSizeIndex()};
    if (const auto start = records_->ResumePoint(settings, range);
        start && Ask(ResumeQuestion(*start, levels)))
      plan.start = *start;
  }
  if (quitRequested_) return std::nullopt;
  return plan;
}

std::string ResumeQuestion(std::uint32_t path, int levelCount) {
  return "Продолжить прерванный прогон с пути " +
         run::LetterForm(run::BitForm(path, levelCount)) + " (" + std::to_string(path + 1) +
         " из " + std::to_string(run::PathCount(levelCount)) + ")?";
}

void TFMain::N1Click() { Inform(kAboutText); }

void TFMain::Exit1Click() { RequestQuit(); }

void TFMain::Results1Click() {
  if (!services_.FileExists(results::kPageFileName)) {
    Inform(kNoResultsText);
    return;
  }
  if (const auto error = services_.OpenDocument(results::kPageFileName)) ShowError(*error);
}

void TFMain::CloseBoxClick() { RequestQuit(); }

void TFMain::WMHotKey(int id) {
  if (id != ids::kHotKey) return;
  services_.UnregisterHotKey(ids::kHotKey);
  RequestQuit();
}

void TFMain::RequestQuit() {
  quitRequested_ = true;
  services_.CloseMessageBoxes();
  // During a run the event loop is the run's; the program ends once it is over.
  if (!running_) services_.PostQuit();
}

void TFMain::Timer1Timer() {
  // The question's own message loop keeps the timer ticking; one question
  // at a time is enough.
  if (timerQuestionOpen_) return;
  if (!services_.EscapeDown()) return;
  // Idle, the key is the utility's only while its own window is in front;
  // during a run the game has the focus, and the key held there is meant
  // for the utility.
  if (!running_ && !services_.OwnWindowInFront()) return;
  bool yes = false;
  {
    ScopedFlag open(timerQuestionOpen_);
    if (!quitRequested_) ++timerQuestions_;
    yes = Ask(run::kPauseQuestion);
  }
  if (!yes) return;
  if (running_) {
    cancelRequested_ = true;
  } else {
    Inform(run::kCancelledText);
  }
}

int TFMain::LevelCount() {
  const std::string text = CB_urov.text();
  int value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

int TFMain::HeroIndex() { return CB_hero.itemIndex(); }

std::string TFMain::WindowTitle() { return CB_HV.text(); }

int TFMain::MapSizeIndex() { return RG_Size.itemIndex(); }

// Once the program is to end, every box closes at once, unread.
void TFMain::Inform(const std::string& text) {
  if (quitRequested_) return;
  ++boxesShown_;
  const BoxOfARun box(*this);
  services_.ShowMessage(text);
}

bool TFMain::Ask(const std::string& question) {
  if (quitRequested_) return false;
  ++boxesShown_;
  const BoxOfARun box(*this);
  return services_.Confirm(question);
}

void TFMain::ShowMessage(const std::string& text) { Inform(text); }

void TFMain::ShowError(const std::string& text) {
  if (quitRequested_) return;
  ++boxesShown_;
  const BoxOfARun box(*this);
  services_.ShowError(text);
}

bool TFMain::Confirm(const std::string& question) { return Ask(question); }

bool TFMain::CancelRequested() { return cancelRequested_ && !quitRequested_; }

void TFMain::ProcessMessages() {
  const int boxesBefore = boxesShown_;
  const int questionsBefore = timerQuestions_;
  services_.ProcessMessages();
  const int questions = timerQuestions_ - questionsBefore;
  askedInLastPass_ = questions > 0 && boxesShown_ - boxesBefore == questions;
}

bool TFMain::AskedInLastPass() { return askedInLastPass_; }

void TFMain::SetNextEnabled(bool enabled) { SB_Next.SetEnabled(enabled); }

void TFMain::PlayEndSound() { MediaPlayer1.Play(); }

// Back in a pass of the run shows step 1 meanwhile: the caption keeps the
// step that is shown.
const char* TFMain::StepCaption() const { return Panel1.visible() ? kStep1Caption : kStep2Caption; }

void TFMain::ShowProgress(const run::RunProgress& progress) {
  progress_ = progress;
  SetCaption(ProgressCaption(StepCaption(), progress));
  services_.SetTaskbarProgress(TaskbarProgress::Normal, progress.path - 1, progress.paths);
}

void TFMain::EndProgress() {
  progress_.reset();
  SetCaption(StepCaption());
  services_.SetTaskbarProgress(TaskbarProgress::None, 0, 0);
}


void TFMain::MinimizeApp() { services_.MinimizeApp(); }

void TFMain::RestoreApp() { services_.RestoreApp(); }

}  // namespace vetlomar::ui
