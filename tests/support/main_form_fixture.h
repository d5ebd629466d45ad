// The main window over fake platform services and the simulated desktop,
// for the tests of its steps and handlers and of its run's user: runs that
// really drive the simulated game, their capture files' names kept.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "files/native_file_port.h"
#include "tests/support/form_fakes.h"
#include "tests/support/run_fakes.h"
#include "tests/support/skill_fixtures.h"
#include "training/simulated_desktop.h"
#include "ui/main_form.h"

namespace vetlomar::testing {

using ui::CheckBox;
using ui::Container;
using ui::Control;
using ui::ItemList;
using ui::TFMain;

class MainFormFixture : public ::testing::Test {
 protected:
  MainFormFixture() {
    store.onWrite = [this](const std::string& name, const game::CaptureImage&) {
      written.push_back(name);
    };
  }

  void ToStep2() {
    ASSERT_TRUE(form.Panel1.visible());
    form.SB_Next.UserClick();
    ASSERT_TRUE(form.Panel2.visible());
  }

  // Every property of every control, one line each, in tab order.
  std::string Snapshot() const {
    std::ostringstream out;
    out << "form " << form.caption() << " " << form.width() << "x" << form.height() << "\n";
    Describe(form, out);
    return out.str();
  }

  static void Describe(const Container& container, std::ostringstream& out) {
    for (const Control* c : container.children()) {
      out << c->name() << " v" << c->visible() << " e" << c->enabled() << " " << c->left() << ","
          << c->top() << " " << c->width() << "x" << c->height() << " '" << c->caption() << "' "
          << c->font().height << (c->font().bold ? "b" : "") << " " << c->font().color;
      if (const auto* list = dynamic_cast<const ItemList*>(c)) out << " #" << list->itemIndex();
      if (const auto* box = dynamic_cast<const CheckBox*>(c)) out << " c" << box->checked();
      out << "\n";
      if (const auto* inner = dynamic_cast<const Container*>(c)) Describe(*inner, out);
    }
  }

  FakeFormServices services;
  FakeSound sound;
  training::SimulatedDesktop desktop;
  testing::CountingStore store;
  std::vector<std::string> written;
  // No icon folder: these tests change no slot's combo.
  files::NativeFilePort files{std::filesystem::temp_directory_path() / "vetlomar-no-icons"};
  skills::Picture defaultPicture = testing::DefaultPicture();
  TFMain form{services, sound, desktop, store, files, defaultPicture};
};

inline const std::vector<std::string> kAllFourPaths = {"Res\\LL.bmp", "Res\\LR.bmp", "Res\\RL.bmp",
                                                       "Res\\RR.bmp"};

}  // namespace vetlomar::testing
