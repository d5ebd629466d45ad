// The six condition slot rows of the second step: each row's controls and
// handlers, the rows that a checked box shows and an unchecked one hides,
// the never panel that Label5 opens and closes, and the loads of the slots'
// icons when a combo changes.
#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "texts/skill_texts.h"
#include "ui/main_form.h"

namespace vetlomar::ui {
namespace {

Picture ImageOf(const skills::Picture& picture) {
  return Picture{picture.width, picture.height,
                 std::vector<Color>(picture.pixels.begin(), picture.pixels.end())};
}

template <std::size_t N>
std::vector<std::string> Texts(const std::array<std::string_view, N>& texts) {
  return std::vector<std::string>(texts.begin(), texts.end());
}

}  // namespace

void TFMain::BuildSlotRows() {
  GB_1.SetBounds(6, 95, 571, kRowHeight);
  GB_2.SetBounds(6, 95 + kRowHeight, 571, kRowHeight);
  GB_2.SetVisible(false);
  GB_3.SetBounds(6, 95 + 2 * kRowHeight, 571, kRowHeight);
  GB_3.SetVisible(false);

  Label5.SetBounds(8, 4, 0, 0);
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
    BuildRow(Row(i));
    (this->*wiring.box).onClick = [this, handler = wiring.boxClick] { (this->*handler)(); };
    (this->*wiring.level).onChange = [this, handler = wiring.levelChange] { (this->*handler)(); };
    (this->*wiring.skill).onChange = [this, handler = wiring.skillChange] { (this->*handler)(); };
  }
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

void TFMain::BuildRow(const SlotRow& row) {
  // Wider than the reference layout's 265 for the box, so that the Russian
  // caption with its glyph fits at every density in the fonts that stand in
  // for the reference one; the combos and the image move up to make room.
  row.image.SetBounds(524, 9, 44, 44);
  row.image.SetPicture(ImageOf(row.slot.picture));
  row.box.SetBounds(6, 23, 274, 17);
  row.level.SetBounds(283, 21, 94, 21);
  row.level.SetEnabled(false);
  row.skill.SetBounds(381, 21, 138, 21);
  row.skill.dropDownCount = 15;
  row.skill.SetEnabled(false);
}

// The combos' items by index, so that their selections stay the slot's.
void TFMain::ApplyRowTexts(const SlotRow& row, const char* boxCaption) {
  row.box.SetCaption(boxCaption);
  row.level.SetItems(Texts(texts::LevelTextsOf(language_)));
  row.skill.SetItems(Texts(texts::SkillTextsOf(language_)));
}

void TFMain::GrowWindow(int pixels) { SetClientSize(width(), height() + pixels); }

// The status line keeps to the buttons' row.
void TFMain::MoveButtons(int pixels) {
  for (Control* control : {static_cast<Control*>(&SB_Prev), static_cast<Control*>(&SB_Next),
                           static_cast<Control*>(&Label6)})
    control->SetTop(control->top() + pixels);
}

// The steps keep their order because a cascade runs in the middle of them:
// the next box's handler sees the window already shrunk and the panel not
// yet, and so does everything that a real window repaints in between.
void TFMain::SlotBoxClick(const SlotRow& row) {
  if (row.box.checked()) {
    if (row.nextRow != nullptr) {
      row.nextRow->SetVisible(true);
      row.panel.SetHeight(row.panel.height() + kRowHeight);
      GrowWindow(kRowHeight);
      MoveButtons(+kRowHeight);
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
    MoveButtons(-kRowHeight);
  }
  row.level.SetEnabled(false);
  row.skill.SetEnabled(false);
}

// The image takes the new picture before the load's event-loop pass, so
// that the pass repaints it; the error box is the window's own, like every
// other box.
void TFMain::SlotComboChange(const SlotRow& row) {
  const auto error = skills::LoadSlotIcon(row.slot, row.level.itemIndex(), row.skill.itemIndex(),
                                          files_, [&] {
                                            row.image.SetPicture(ImageOf(row.slot.picture));
                                            services_.ProcessMessages();
                                          });
  if (error) {
    runUser_.ShowError(*error);
    return;
  }
  row.image.SetPicture(ImageOf(row.slot.picture));
}

void TFMain::ReloadSlotIcons() {
  for (std::size_t i = 0; i < kRowWiring.size(); ++i) SlotComboChange(Row(i));
}

void TFMain::RestoreCutShortRun() {
  if (records_ == nullptr) return;
  const auto journal = records_->CutShortRun();
  if (!journal) return;
  // From code, as the controls' own handlers follow a change from code: a
  // row's combos are disabled while its box is not ticked.
  const auto select = [](ComboBox& combo, int index) {
    combo.SetItemIndex(index);
    if (combo.onChange) combo.onChange();
  };
  const run::TRunSettings& settings = journal->settings;
  select(CB_urov, settings.levelCount - 1);
  select(CB_hero, settings.heroIndex);
  const auto& titles = CB_HV.items();
  if (const auto title = std::find(titles.begin(), titles.end(), settings.windowTitle); title != titles.end())
    select(CB_HV, static_cast<int>(title - titles.begin()));
  RG_Size.SetItemIndex(settings.mapSizeIndex);
  if (RG_Size.onClick) RG_Size.onClick();
  // The never rows show once the link has opened their panel.
  if (journal->slots[3].active && !GroupBox2.visible()) Label5Click();
  for (std::size_t i = 0; i < kRowWiring.size(); ++i) {
    const SlotRow row = Row(i);
    const results::SlotState& state = journal->slots[i];
    row.level.SetItemIndex(state.selection.level);
    row.skill.SetItemIndex(state.selection.skill - 1);
    SlotComboChange(row);
    row.box.SetChecked(state.active);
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
    Label6.SetTop(Label6.top() - kNeverPanelOpening);
    GrowWindow(-kNeverPanelOpening);
    Panel3.SetHeight(Panel3.height() - kNeverPanelOpening);
    Label5.SetCaption(words().neverPanelClosed);
  } else {
    GrowWindow(kNeverPanelOpening);
    SB_Next.SetTop(SB_Next.top() + kNeverPanelOpening);
    SB_Prev.SetTop(SB_Prev.top() + kNeverPanelOpening);
    Label6.SetTop(Label6.top() + kNeverPanelOpening);
    Panel3.SetHeight(Panel3.height() + kNeverPanelOpening);
    GroupBox2.SetVisible(true);
    Label5.SetCaption(words().neverPanelOpen);
  }
}

void TFMain::Label5MouseMove() { Label5.SetFontColor(clRed); }

void TFMain::Label5MouseLeave() { Label5.SetFontColor(clBlue); }

}  // namespace vetlomar::ui
