// The run's user in the main window. Every box of the window goes through
// it, the run's and the window's own alike, so that a quit request closes
// them all at once and a run can tell what its event-loop passes showed. It
// also keeps the quit and cancel requests, shows the run's progress in the
// caption and on the task bar button, and is the one writer of Next's
// enabled state: a run disables it from its first box to its end.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "run/run_services.h"
#include "texts/window_texts.h"
#include "ui/form_services.h"
#include "ui/widgets.h"

namespace vetlomar::ui {

class FormRunUser final : public run::RunUser {
 public:
  // `window` takes the progress caption after `stepCaption()`, the caption
  // of the step that is shown; `next` is the button that starts a run.
  FormRunUser(FormServices& services, SoundPlayer& sound, Form& window, SpeedButton& next,
              std::function<std::string()> stepCaption);

  // For as long as it lives a run is in progress: Next is disabled from the
  // run's first box (the question of a resume) on. However the run ends, an
  // exception that leaves it included, Next is enabled again, the cancel
  // belonged to that run only, and a quit request taken meanwhile takes
  // effect.
  class RunInProgress {
   public:
    explicit RunInProgress(FormRunUser& user);
    ~RunInProgress();
    RunInProgress(const RunInProgress&) = delete;
    RunInProgress& operator=(const RunInProgress&) = delete;

   private:
    FormRunUser& user_;
  };

  // The language of its own boxes and of the progress caption; a run's
  // boxes speak the run's.
  void SetTexts(const texts::WindowTexts& words) { texts_ = &words; }

  bool running() const { return running_; }
  // The progress the run in progress, or the one last ended, showed last;
  // none when it drove no path.
  const std::optional<run::RunProgress>& lastProgress() const { return lastProgress_; }
  bool quitRequested() const { return quitRequested_; }

  // Back enables Next, as every step switch leaves it. In a pass of a run
  // that lets the user see step 2 again; Next there starts nothing while
  // the run goes on.
  void EnableNext() { next_.SetEnabled(true); }

  // The program is to end: every box open now closes, none opens from now
  // on, and the event loop ends as soon as it is no run's.
  void RequestQuit();

  // The Escape question of the window's timer, one at a time. Yes during a
  // run asks the run to end as soon as it has control again; Yes while idle
  // only says "Program was cancelled!".
  void AskToPause();

  // The window's own boxes. Once the program is to end they close unread,
  // and a question counts as No.
  void Inform(const std::string& text);
  bool Ask(const std::string& question);

  // RunUser.
  void ShowMessage(const std::string& text) override { Inform(text); }
  void ShowError(const std::string& text) override;
  bool Confirm(const std::string& question) override { return Ask(question); }
  void ProcessMessages() override;
  void PlayEndSound() override { sound_.Play(); }
  void MinimizeApp() override { services_.MinimizeApp(); }
  void RestoreApp() override { services_.RestoreApp(); }
  bool CancelRequested() override { return cancelRequested_ && !quitRequested_; }
  bool AskedInLastPass() override { return askedInLastPass_; }
  void ShowProgress(const run::RunProgress& progress) override;
  void EndProgress() override;

 private:
  class BoxOpen;
  void ShowProgressOnTaskbar(TaskbarProgress state);

  FormServices& services_;
  SoundPlayer& sound_;
  Form& window_;
  SpeedButton& next_;
  std::function<std::string()> stepCaption_;
  const texts::WindowTexts* texts_ = &texts::kRussianWindowTexts;

  bool running_ = false;
  bool quitRequested_ = false;
  bool cancelRequested_ = false;
  bool pauseQuestionOpen_ = false;
  // What the task bar button shows while a run drives paths.
  std::optional<run::RunProgress> progress_;
  std::optional<run::RunProgress> lastProgress_;
  // Boxes shown so far, the timer's questions among them, and whether the
  // run's last event-loop pass showed the timer's question and nothing else.
  int boxesShown_ = 0;
  int pauseQuestions_ = 0;
  bool askedInLastPass_ = false;
};

}  // namespace vetlomar::ui
