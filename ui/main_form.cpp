#include "ui/main_form.h"

#include <charconv>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "gamefiles/icon_replacement.h"
#include "results/path_index.h"
#include "run/choice_path.h"
#include "run/fast_pairs.h"
#include "run/run_cost.h"
#include "run/run_driver.h"
#include "texts/language_setting.h"
#include "ui/control_ids.h"
#include "ui/progress_caption.h"

namespace vetlomar::ui {

bool TFMain::Start() {
  if (const auto error = MediaPlayer1.Open(kSoundFile)) {
    services_.ShowError(*error);
    return false;
  }
  FormCreate();
  RestoreCutShortRun();
  return true;
}

void TFMain::FormCreate() {
  if (!services_.RegisterHotKey(ids::kHotKey)) runUser_.Inform(words().hotKeyFailed);
  // Icon files left half replaced by a program that ended during the
  // replacement are put back as they were.
  if (const auto failure = gamefiles::UndoCutShortReplacement(files_))
    runUser_.ShowError(failure->message);
}

void TFMain::SB_NextClick() {
  if (Panel1.visible()) {
    SetCaption(words().step2Caption);
    Panel1.SetVisible(false);
    SB_Prev.SetEnabled(true);
    Panel2.SetVisible(true);
    Panel3.SetVisible(true);
    // Re-aligning puts it last among the top-aligned panels, below Panel2.
    Panel3.SetAlign(Align::Bottom);
    Panel3.SetAlign(Align::Top);
    Label5.SetVisible(true);
  } else if (Panel2.visible() && !runUser_.running()) {
    // Next is disabled during a run; a click that reaches it all the same (a
    // notification another program posts) starts no run inside the run.
    StartRun();
    if (languageSwitchWaiting_ && !runUser_.quitRequested()) SwitchLanguage();
    languageSwitchWaiting_ = false;
  }
}

void TFMain::SB_PrevClick() {
  if (!Panel2.visible()) return;
  Panel2.SetVisible(false);
  Panel3.SetVisible(false);
  Panel1.SetVisible(true);
  SB_Prev.SetEnabled(false);
  runUser_.EnableNext();
  SetCaption(words().step1Caption);
}

// However the run ends, the status line tells how, in the run's language,
// and what it decided; a normal end shows no box.
void TFMain::StartRun() {
  const FormRunUser::RunInProgress running(runUser_);
  ShowStatus(nullptr);
  const std::optional<run::RunPlan> plan = PlanRun();
  if (!plan) return;
  RunTally tally(records_);
  const run::RunResult result = run::ExecuteRun(port_,
                                                {.settings = *this,
                                                 .user = runUser_,
                                                 .store = store_,
                                                 .slots = slots_,
                                                 .iconFiles = &files_,
                                                 .recorder = &tally,
                                                 .preparation = &gameIcons_},
                                                *plan);
  if (runUser_.quitRequested()) return;
  ShowStatus([end = result.end, tally, last = runUser_.lastProgress()](
                 const texts::WindowTexts& w) { return EndStatus(end, tally, last, w); });
}

void TFMain::ShowStatus(std::function<std::string(const texts::WindowTexts&)> status) {
  status_ = std::move(status);
  Label6.SetCaption(status_ ? status_(words()) : "");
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
      runUser_.ShowError(*error);
      return std::nullopt;
    }
    range = std::get<run::PathRange>(resolved);
  }
  run::RunPlan plan{range, range.first, FastMode1.checked, WatchMode1.checked};
  if (records_ != nullptr) {
    const run::TRunSettings settings{levels, HeroIndex(), WindowTitle(), MapSizeIndex()};
    if (const auto start = records_->ResumePoint(settings, range)) {
      const run::RunPlan resumed{range, *start, records_->JournalFast(), records_->JournalWatch()};
      if (runUser_.Ask(ResumeQuestion(resumed, levels, words()))) plan = resumed;
    }
  }
  if (runUser_.quitRequested()) return std::nullopt;
  return plan;
}

std::string ResumeQuestion(std::uint32_t path, int levelCount, const texts::WindowTexts& words) {
  return texts::Filled(words.resumeQuestion,
                       {run::LetterForm(run::BitForm(path, levelCount)), std::to_string(path + 1),
                        std::to_string(run::PathCount(levelCount))});
}

std::string ResumeQuestion(const run::RunPlan& plan, int levelCount, const texts::WindowTexts& words) {
  if (plan.start > plan.range.last) return words.resumeAgainQuestion;
  if (!plan.fast) return ResumeQuestion(plan.start, levelCount, words);
  const run::RunProgress driven = run::FastPairs(plan).Progress(plan.start, 0);
  return texts::Filled(words.resumeQuestion,
                       {run::LetterForm(run::BitForm(plan.start, levelCount)),
                        std::to_string(driven.path), std::to_string(driven.paths)});
}

std::string AboutText(const texts::WindowTexts& words) {
  return texts::Filled(words.about, {VETLOMAR_VERSION});
}

void TFMain::N1Click() { runUser_.Inform(AboutText(words())); }

void TFMain::Exit1Click() { RequestQuit(); }

void TFMain::RequestQuit() {
  runUser_.RequestQuit();
  if (runUser_.running())
    ShowStatus([](const texts::WindowTexts& w) { return std::string(w.quitAfterRun); });
}

void TFMain::Results1Click() {
  if (!services_.FileExists(results::kPageFileName)) {
    runUser_.Inform(words().noResults);
    return;
  }
  if (const auto page = services_.OpenDocument(results::kPageFileName))
    runUser_.ShowError(texts::Filled(words().pageNotOpened, {*page}));
}

void TFMain::FastMode1Click() {
  FastMode1.checked = !FastMode1.checked;
  FastMode1.caption = FastMode1.checked ? words().fastModeOn : words().fastModeOff;
  if (MainMenu1.onCaptionsChanged) MainMenu1.onCaptionsChanged();
  ShowEstimate();
}

// The paths of the command line's range when it fits N, else all; the
// fixed waits' sum, to the nearest ten seconds or minute.
void TFMain::ShowEstimate() {
  const int levels = LevelCount();
  if (levels < 1) return;
  run::PathRange range = run::AllPaths(levels);
  if (pathRange_) {
    const auto resolved = run::ResolvePathRange(*pathRange_, levels);
    if (const auto* fits = std::get_if<run::PathRange>(&resolved)) range = *fits;
  }
  const run::RunCost cost = run::CostOf({range, range.first, FastMode1.checked}, levels,
                                        MapSizeIndex(), HeroIndex());
  Label8.SetCaption(texts::Filled(WatchMode1.checked ? words().estimateUnwatched : words().estimate,
                                  {texts::PathCountText(cost.paths, language_),
                                   TimeLeftText(cost.waitsMs, words())}));
}

// The choice holds at once, even when it cannot be kept: the error box says
// why, and the next start reads the file as it was.
void TFMain::WatchMode1Click() {
  WatchMode1.checked = !WatchMode1.checked;
  WatchMode1.caption = WatchMode1.checked ? words().watchModeOn : words().watchModeOff;
  if (MainMenu1.onCaptionsChanged) MainMenu1.onCaptionsChanged();
  ShowEstimate();
  KeepSetting([watch = WatchMode1.checked](std::string_view former) {
    return texts::WatchSetting(watch, former);
  });
}

// A run's texts are fixed at its start, and its boxes may be open: the
// switch waits for the run's end, as a quit request does.
void TFMain::Language1Click() {
  if (runUser_.running()) {
    languageSwitchWaiting_ = true;
    return;
  }
  SwitchLanguage();
}

// The window speaks the other language even when the choice cannot be kept:
// the error box says why, and the next start is in the former language.
void TFMain::SwitchLanguage() {
  language_ = language_ == texts::Language::English ? texts::Language::Russian
                                                    : texts::Language::English;
  ApplyTexts();
  KeepSetting([language = language_](std::string_view former) {
    return texts::LanguageSetting(language, former);
  });
}

void TFMain::KeepSetting(const std::function<std::string(std::string_view former)>& setting) {
  const std::string former =
      files::ReadText(files_, texts::kLanguageSettingFile, kLargestLanguageSetting).value_or("");
  const std::vector<files::FileToReplace> file = {
      {texts::kLanguageSettingFile, files::BytesOf(setting(former))}};
  if (const auto error = files_.Replace(file, files::Folders::MustExist))
    runUser_.ShowError(error->message);
}

void TFMain::CloseBoxClick() { RequestQuit(); }

void TFMain::WMHotKey(int id) {
  if (id != ids::kHotKey) return;
  services_.UnregisterHotKey(ids::kHotKey);
  RequestQuit();
}

void TFMain::Timer1Timer() {
  if (!services_.EscapeDown()) return;
  // Idle, the key is the utility's only while its own window is in front;
  // during a run the game has the focus, and the key held there is meant
  // for the utility.
  if (!runUser_.running() && !services_.OwnWindowInFront()) return;
  runUser_.AskToPause();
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

// Back in a pass of the run shows step 1 meanwhile: the caption keeps the
// step that is shown.
const char* TFMain::StepCaption() const {
  return Panel1.visible() ? words().step1Caption : words().step2Caption;
}

}  // namespace vetlomar::ui
