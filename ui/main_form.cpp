#include "ui/main_form.h"

#include <charconv>

#include "ui/control_ids.h"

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

}  // namespace

TFMain::TFMain(FormServices& services, SoundPlayer& sound, game::GamePort& port,
               run::CaptureStore& store)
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
      Panel3("Panel3", ids::kPanel3, this),
      Label5("Label5", ids::kLabel5, &Panel3),
      SB_Prev("SB_Prev", ids::kSB_Prev, this),
      SB_Next("SB_Next", ids::kSB_Next, this),
      MediaPlayer1(sound),
      services_(services),
      port_(port),
      store_(store) {
  SetCaption(kStep1Caption);
  SetClientSize(kClientWidth, kClientHeight);

  Panel1.SetHeight(97);
  Panel2.SetHeight(158);
  Panel2.SetVisible(false);
  Panel3.SetHeight(20);
  Panel3.SetVisible(false);
  for (Panel* panel : {&Panel1, &Panel2, &Panel3}) panel->SetAlign(Align::Top);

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
  CB_HV.SetItems({"Герои Меча и Магии III", "Heroes of Might and Magic III"});
  CB_HV.SetItemIndex(0);
  RG_Size.SetBounds(440, 2, 103, 90);
  RG_Size.SetCaption(" Размер карты ");
  RG_Size.SetItems({" Малая  ", " Средняя  ", " Большая  ", " Оч. большая "});
  RG_Size.SetItemIndex(3);

  GB_1.SetBounds(6, 95, 571, 58);
  GB_2.SetBounds(6, 153, 571, 58);
  GB_2.SetVisible(false);
  GB_3.SetBounds(6, 211, 571, 58);
  GB_3.SetVisible(false);

  Label5.SetBounds(8, 4, 0, 0);
  Label5.SetCaption("Никогда не выбирать следующие навыки >>");
  Label5.SetFont(Font{.bold = true, .color = clBlue});
  Label5.SetVisible(false);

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
  MainMenu1.items = {&N1, &Exit1};

  Timer1.onTimer = [this] { Timer1Timer(); };
}

bool TFMain::Start() {
  if (const auto error = MediaPlayer1.Open(kSoundFile)) {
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
  } else if (Panel2.visible()) {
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

void TFMain::StartRun() {
  {
    ScopedFlag running(running_);
    cancelRequested_ = false;
    try {
      run::ExecuteRun(port_, *this, *this, store_, *checks_);
    } catch (...) {
      // The run enables Next at each of its own ends; this one is not.
      SB_Next.SetEnabled(true);
      throw;
    }
  }
  cancelRequested_ = false;
  if (quitRequested_) services_.PostQuit();
}

void TFMain::N1Click() { Inform(kAboutText); }

void TFMain::Exit1Click() { RequestQuit(); }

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
  bool yes = false;
  {
    ScopedFlag open(timerQuestionOpen_);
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
  if (!quitRequested_) services_.ShowMessage(text);
}

bool TFMain::Ask(const std::string& question) {
  return !quitRequested_ && services_.Confirm(question);
}

void TFMain::ShowMessage(const std::string& text) { Inform(text); }

void TFMain::ShowError(const std::string& text) {
  if (!quitRequested_) services_.ShowError(text);
}

bool TFMain::Confirm(const std::string& question) { return Ask(question); }

bool TFMain::CancelRequested() { return cancelRequested_ && !quitRequested_; }

void TFMain::ProcessMessages() { services_.ProcessMessages(); }

void TFMain::SetNextEnabled(bool enabled) { SB_Next.SetEnabled(enabled); }

void TFMain::PlayEndSound() { MediaPlayer1.Play(); }

void TFMain::MinimizeApp() { services_.MinimizeApp(); }

void TFMain::RestoreApp() { services_.RestoreApp(); }

}  // namespace vetlomar::ui
