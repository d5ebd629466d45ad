/*
 * Holds the controls' state and turns changes into notifications. A typical setter returns early
 * when nothing differs, stores the value, then calls Changed, which climbs to the form and tells
 * its observer. Changes that affect stacking go on to Realign, which places the aligned children.
 * User actions enter through the User* methods, which change the state first and raise the handler
 * after, so a handler reads the new state.
 */
#include "ui/widgets.h"

#include <algorithm>

namespace vetlomar::ui {

Control::Control(Kind kind, std::string name, int id, Container* parent)
    : kind_(kind), name_(std::move(name)), id_(id), parent_(parent) {
  // The parent keeps a raw pointer and nothing here removes it, so its lists are usable only while
  // the child lives. Alignment starts later, with SetAlign.
  if (parent_ != nullptr) parent_->Adopt(this);
}

void Control::Changed(Property property) {
  const Control* root = this;
  while (root->parent_ != nullptr) root = root->parent_;
  // This test is what makes the cast to Form valid, so Kind::Form must be given to Form objects
  // only. Under another root, changes are stored without notice.
  if (root->kind_ != Kind::Form) return;
  if (WidgetObserver* observer = static_cast<const Form*>(root)->observer()) {
    observer->WidgetChanged(*this, property);
  }
}

void Control::SetVisible(bool visible) {
  if (visible_ == visible) return;
  visible_ = visible;
  Changed(Property::Visible);
  if (align_ != Align::None && parent_ != nullptr) parent_->Realign();
}

void Control::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  Changed(Property::Enabled);
}

void Control::SetBounds(int left, int top, int width, int height) {
  if (left == left_ && top == top_ && width == width_ && height == height_) return;
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  Changed(Property::Bounds);
  // For an aligned control the parent now overrides position and width but keeps the new height,
  // so the observer may be told of Bounds twice.
  if (align_ != Align::None && parent_ != nullptr) parent_->Realign();
  if (auto* container = dynamic_cast<Container*>(this)) container->Realign();
}

// Used by Realign in place of SetBounds, which would call the parent's Realign again in the middle
// of its pass.
void Control::PlaceByAlignment(int left, int top, int width, int height) {
  if (left == left_ && top == top_ && width == width_ && height == height_) return;
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  Changed(Property::Bounds);
}

void Control::SetCaption(const std::string& caption) {
  if (caption_ == caption) return;
  caption_ = caption;
  Changed(Property::Caption);
}

void Control::SetFont(const Font& font) {
  if (font_ == font) return;
  font_ = font;
  Changed(Property::Font);
}

void Control::SetFontColor(Color color) {
  Font font = font_;
  font.color = color;
  SetFont(font);
}

void Control::SetAlign(Align align) {
  if (align_ == align) return;
  align_ = align;
  // There is no Property for alignment: the observer sees only the Bounds that follow. A control
  // set to None stays where it was last placed.
  if (parent_ != nullptr) parent_->AlignmentChanged(this);
}

void Control::UserClick() {
  if (enabled_ && onClick) onClick();
}

void Control::UserMouseMove() {
  if (onMouseMove) onMouseMove();
}

void Control::UserMouseLeave() {
  if (onMouseLeave) onMouseLeave();
}

void Container::AlignmentChanged(Control* child) {
  // Removing first keeps each child in the list once. With A and B stacked, taking A to None and
  // back to Top gives B, A.
  alignOrder_.erase(std::remove(alignOrder_.begin(), alignOrder_.end(), child), alignOrder_.end());
  if (child->align() != Align::None) alignOrder_.push_back(child);
  Realign();
}

void Container::Realign() {
  int top = 0;
  int bottom = ClientHeight();
  // PlaceByAlignment notifies the observer inside these loops, so an observer must not change a
  // sibling's alignment from there: that would alter the list being walked. In a client height of
  // 300, Top heights 40 and 60 land at 0 and 40, Bottom heights 30 and 20 at 270 and 250.
  for (Control* child : alignOrder_) {
    if (!child->visible()) continue;
    if (child->align() == Align::Top) {
      child->PlaceByAlignment(0, top, ClientWidth(), child->height());
      top += child->height();
    }
  }
  for (Control* child : alignOrder_) {
    if (!child->visible()) continue;
    if (child->align() == Align::Bottom) {
      bottom -= child->height();
      child->PlaceByAlignment(0, bottom, ClientWidth(), child->height());
    }
  }
}

void Memo::SetLines(std::vector<std::string> lines) {
  if (lines_ == lines) return;
  lines_ = std::move(lines);
  Changed(Property::Lines);
}

void ItemList::SetItems(std::vector<std::string> items) {
  items_ = std::move(items);
  // An index still in range is kept, though it may now name another item; index 4 with three new
  // items becomes -1. Items is the only notice, so its receiver must refresh the selection too.
  if (itemIndex_ >= static_cast<int>(items_.size())) itemIndex_ = -1;
  Changed(Property::Items);
}

void ItemList::SetItemIndex(int index) { Select(index); }

bool ItemList::Select(int index) {
  // The cast keeps the comparison signed; against an unsigned size, -1 would count as too large.
  if (index < -1 || index >= static_cast<int>(items_.size())) index = -1;
  if (index == itemIndex_) return false;
  itemIndex_ = index;
  Changed(Property::ItemIndex);
  return true;
}

std::string ItemList::text() const {
  if (itemIndex_ < 0) return {};
  return items_[static_cast<std::size_t>(itemIndex_)];
}

void ComboBox::UserSelect(int index) {
  if (enabled() && Select(index) && onChange) onChange();
}

void RadioGroup::UserSelect(int index) {
  if (enabled() && Select(index) && onClick) onClick();
}

Rect RadioButtonBounds(const RadioGroup& group, int index, int textHeight) {
  // One column: the buttons share the height below the caption line evenly,
  // and what does not divide is split above and below them.
  const int count = std::max<int>(1, static_cast<int>(group.items().size()));
  // With height 101, textHeight 13 and three items, room is 83 and each button 27 high; of the 2
  // left over, 1 goes above, so the tops are 15, 42 and 69.
  const int room = group.height() - textHeight - 5;
  const int buttonHeight = room / count;
  const int topMargin = textHeight + 1 + (room % count) / 2;
  return Rect{8, topMargin + index * buttonHeight, group.width() - 10, buttonHeight};
}

void CheckBox::SetChecked(bool checked) {
  if (checked_ == checked) return;
  checked_ = checked;
  Changed(Property::Checked);
  // A handler that sets the same state again ends at the test above, not in a loop.
  if (onClick) onClick();
}

void CheckBox::UserClick() {
  if (enabled()) SetChecked(!checked_);
}

void Image::SetPicture(Picture picture) {
  picture_ = std::move(picture);
  Changed(Property::Picture);
}

bool MainMenu::UserCommand(int id) const {
  for (const MenuItem* item : items) {
    if (item->id == id) {
      if (item->onClick) item->onClick();
      // True means the identifier was found, even if the item has no handler.
      return true;
    }
  }
  return false;
}

void Timer::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (onStateChanged) onStateChanged();
}

void Timer::SetInterval(unsigned milliseconds) {
  if (interval_ == milliseconds) return;
  interval_ = milliseconds;
  if (onStateChanged) onStateChanged();
}

}  // namespace vetlomar::ui
