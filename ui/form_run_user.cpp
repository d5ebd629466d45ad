#include "ui/form_run_user.h"

#include <utility>

#include "ui/progress_caption.h"

namespace vetlomar::ui {
namespace {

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

// While a box waits for the user during a run, the task bar button says the
// run is paused; every box counts for what a run's pass showed.
class FormRunUser::BoxOpen {
 public:
  explicit BoxOpen(FormRunUser& user) : user_(user) {
    ++user_.boxesShown_;
    user_.ShowProgressOnTaskbar(TaskbarProgress::Paused);
  }
  ~BoxOpen() { user_.ShowProgressOnTaskbar(TaskbarProgress::Normal); }
  BoxOpen(const BoxOpen&) = delete;
  BoxOpen& operator=(const BoxOpen&) = delete;

 private:
  FormRunUser& user_;
};

FormRunUser::FormRunUser(FormServices& services, SoundPlayer& sound, Form& window,
                         SpeedButton& next, std::function<std::string()> stepCaption)
    : services_(services), sound_(sound), window_(window), next_(next),
      stepCaption_(std::move(stepCaption)) {}

FormRunUser::RunInProgress::RunInProgress(FormRunUser& user) : user_(user) {
  user_.running_ = true;
  user_.cancelRequested_ = false;
  user_.lastProgress_.reset();
  user_.next_.SetEnabled(false);
}

FormRunUser::RunInProgress::~RunInProgress() {
  user_.next_.SetEnabled(true);
  user_.running_ = false;
  user_.cancelRequested_ = false;
  if (user_.quitRequested_) user_.services_.PostQuit();
}

void FormRunUser::RequestQuit() {
  quitRequested_ = true;
  services_.CloseMessageBoxes();
  // During a run the event loop is the run's; the program ends once it is over.
  if (!running_) services_.PostQuit();
}

void FormRunUser::AskToPause() {
  // The question's own message loop keeps the timer ticking; one question
  // at a time is enough.
  if (pauseQuestionOpen_) return;
  bool yes = false;
  {
    const ScopedFlag open(pauseQuestionOpen_);
    if (!quitRequested_) ++pauseQuestions_;
    yes = Ask(texts_->pauseQuestion);
  }
  if (!yes) return;
  if (running_) {
    cancelRequested_ = true;
  } else {
    Inform(texts_->cancelled);
  }
}

void FormRunUser::Inform(const std::string& text) {
  if (quitRequested_) return;
  const BoxOpen box(*this);
  services_.ShowMessage(text);
}

bool FormRunUser::Ask(const std::string& question) {
  if (quitRequested_) return false;
  const BoxOpen box(*this);
  return services_.Confirm(question);
}

void FormRunUser::ShowError(const std::string& text) {
  if (quitRequested_) return;
  const BoxOpen box(*this);
  services_.ShowError(text);
}

// The timer's question alone in the pass took the foreground from the game
// while the user stayed with us, so the run gives it back; any other box of
// ours there (the about box) is a switch away that the next guard ends.
void FormRunUser::ProcessMessages() {
  const int boxesBefore = boxesShown_;
  const int questionsBefore = pauseQuestions_;
  services_.ProcessMessages();
  const int questions = pauseQuestions_ - questionsBefore;
  askedInLastPass_ = questions > 0 && boxesShown_ - boxesBefore == questions;
}

void FormRunUser::ShowProgress(const run::RunProgress& progress) {
  progress_ = progress;
  lastProgress_ = progress;
  window_.SetCaption(ProgressCaption(stepCaption_(), progress, *texts_));
  ShowProgressOnTaskbar(TaskbarProgress::Normal);
}

void FormRunUser::EndProgress() {
  progress_.reset();
  window_.SetCaption(stepCaption_());
  services_.SetTaskbarProgress(TaskbarProgress::None, 0, 0);
}

void FormRunUser::ShowProgressOnTaskbar(TaskbarProgress state) {
  if (!progress_) return;
  services_.SetTaskbarProgress(state, progress_->path - 1, progress_->paths);
}

}  // namespace vetlomar::ui
