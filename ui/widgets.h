// The state of the window's controls, kept apart from any window system: the
// properties the handlers read and change, the events they answer, and the
// two rules of the class library the handlers rely on (a check box's click
// also follows a change from code; top-aligned panels stack in order and a
// hidden one takes no room). The Win32 side mirrors this state into real
// controls and feeds the user's actions back through the User* calls.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vetlomar::ui {

// A COLORREF, or a system colour: the flag in the top byte and the index of
// GetSysColor below it.
using Color = std::uint32_t;
inline constexpr Color kSystemColorFlag = 0x80000000u;
inline constexpr Color clBtnFace = kSystemColorFlag | 15u;     // COLOR_BTNFACE
inline constexpr Color clWindowText = kSystemColorFlag | 8u;   // COLOR_WINDOWTEXT
inline constexpr Color clBlue = 0x00FF0000u;
inline constexpr Color clRed = 0x000000FFu;

struct Font {
  std::string name = "MS Sans Serif";
  int height = 11;  // character height in pixels at 96 dots per inch
  bool bold = false;
  Color color = clWindowText;
  friend bool operator==(const Font&, const Font&) = default;
};

enum class Property {
  Visible, Enabled, Bounds, Caption, Font, Checked, Items, ItemIndex, Lines, Picture,
};

enum class Align { None, Top, Bottom };

enum class Cursor { Default, HandPoint };

enum class Kind {
  Form, Panel, Label, Memo, Edit, ComboBox, CheckBox, RadioGroup, GroupBox, Image, SpeedButton,
};

class Control;

// Told of every change of a property, after it has happened.
class WidgetObserver {
 public:
  virtual ~WidgetObserver() = default;
  virtual void WidgetChanged(Control& control, Property property) = 0;
};

class Container;

class Control {
 public:
  // Children join their parent in construction order, which is their tab order.
  Control(Kind kind, std::string name, int id, Container* parent);
  virtual ~Control() = default;
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  Kind kind() const { return kind_; }
  const std::string& name() const { return name_; }
  int id() const { return id_; }  // the control identifier of the real window
  Container* parent() const { return parent_; }

  bool visible() const { return visible_; }
  void SetVisible(bool visible);
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);

  int left() const { return left_; }
  int top() const { return top_; }
  int width() const { return width_; }
  int height() const { return height_; }
  void SetBounds(int left, int top, int width, int height);
  void SetTop(int top) { SetBounds(left_, top, width_, height_); }
  void SetHeight(int height) { SetBounds(left_, top_, width_, height); }

  const std::string& caption() const { return caption_; }
  void SetCaption(const std::string& caption);

  const Font& font() const { return font_; }
  void SetFont(const Font& font);
  void SetFontColor(Color color);

  Align align() const { return align_; }
  // A change of alignment puts the control last among its parent's controls
  // of the new alignment.
  void SetAlign(Align align);

  // The mouse cursor over the control; set before the window system shows it.
  Cursor cursor = Cursor::Default;

  std::function<void()> onClick;
  std::function<void()> onChange;
  std::function<void()> onMouseMove;
  std::function<void()> onMouseLeave;

  // What the user did, reported by the window system.
  virtual void UserClick();
  void UserMouseMove();
  void UserMouseLeave();

 protected:
  void Changed(Property property);

 private:
  friend class Container;
  void PlaceByAlignment(int left, int top, int width, int height);

  Kind kind_;
  std::string name_;
  int id_;
  Container* parent_;
  bool visible_ = true;
  bool enabled_ = true;
  int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  std::string caption_;
  Font font_;
  Align align_ = Align::None;
};

class Container : public Control {
 public:
  using Control::Control;
  const std::vector<Control*>& children() const { return children_; }

  // The area that aligned children share; a form's is its client area.
  virtual int ClientWidth() const { return width(); }
  virtual int ClientHeight() const { return height(); }

  // Places the aligned children: top-aligned ones stack down from the top in
  // their alignment order, bottom-aligned ones up from the bottom, each over
  // the full width; hidden ones take no room.
  void Realign();

 private:
  friend class Control;
  void Adopt(Control* child) { children_.push_back(child); }
  void AlignmentChanged(Control* child);

  std::vector<Control*> children_;
  std::vector<Control*> alignOrder_;
};

// The main window: its caption, and its client area as width and height.
class Form : public Container {
 public:
  Form(std::string name, int id) : Container(Kind::Form, std::move(name), id, nullptr) {}
  void SetObserver(WidgetObserver* observer) { observer_ = observer; }
  WidgetObserver* observer() const { return observer_; }
  void SetClientSize(int width, int height) { SetBounds(left(), top(), width, height); }

 private:
  WidgetObserver* observer_ = nullptr;
};

class Panel final : public Container {
 public:
  Panel(std::string name, int id, Container* parent)
      : Container(Kind::Panel, std::move(name), id, parent) {}
};

class GroupBox final : public Container {
 public:
  GroupBox(std::string name, int id, Container* parent)
      : Container(Kind::GroupBox, std::move(name), id, parent) {}
};

// Sizes itself to its caption; the window system measures it.
class Label final : public Control {
 public:
  Label(std::string name, int id, Container* parent)
      : Control(Kind::Label, std::move(name), id, parent) {}
};

class Memo final : public Control {
 public:
  Memo(std::string name, int id, Container* parent)
      : Control(Kind::Memo, std::move(name), id, parent) {}
  const std::vector<std::string>& lines() const { return lines_; }
  void SetLines(std::vector<std::string> lines);
  Color color = clBtnFace;  // background

 private:
  std::vector<std::string> lines_;
};

// Its caption is its text.
class Edit final : public Control {
 public:
  Edit(std::string name, int id, Container* parent)
      : Control(Kind::Edit, std::move(name), id, parent) {}
  const std::string& text() const { return caption(); }
};

// A list to choose one of: a fixed drop-down list, or the buttons of a radio
// group. A change from code raises no event.
class ItemList : public Control {
 public:
  using Control::Control;
  const std::vector<std::string>& items() const { return items_; }
  void SetItems(std::vector<std::string> items);
  int itemIndex() const { return itemIndex_; }
  void SetItemIndex(int index);
  // The item chosen, "" when none.
  std::string text() const;

 protected:
  bool Select(int index);  // true when the index changed

 private:
  std::vector<std::string> items_;
  int itemIndex_ = -1;
};

class ComboBox final : public ItemList {
 public:
  ComboBox(std::string name, int id, Container* parent)
      : ItemList(Kind::ComboBox, std::move(name), id, parent) {}
  // The user picked an item: onChange when it differs from the current one.
  void UserSelect(int index);
  int dropDownCount = 8;
};

class RadioGroup final : public ItemList {
 public:
  RadioGroup(std::string name, int id, Container* parent)
      : ItemList(Kind::RadioGroup, std::move(name), id, parent) {}
  // The user pressed a button: onClick when another one was checked.
  void UserSelect(int index);
};

// Where a radio group of one column puts its i-th button, within the group,
// given the height of a line of its font.
struct Rect {
  int left = 0, top = 0, width = 0, height = 0;
  friend bool operator==(const Rect&, const Rect&) = default;
};
Rect RadioButtonBounds(const RadioGroup& group, int index, int textHeight);

class CheckBox final : public Control {
 public:
  CheckBox(std::string name, int id, Container* parent)
      : Control(Kind::CheckBox, std::move(name), id, parent) {}
  bool checked() const { return checked_; }
  // A change of state raises onClick, from code as from the user; setting the
  // state it already has raises nothing.
  void SetChecked(bool checked);
  // The user toggled the box.
  void UserClick() override;

 private:
  bool checked_ = false;
};

// 32-bit colours, row by row from the top.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<Color> pixels;
};

class Image final : public Control {
 public:
  Image(std::string name, int id, Container* parent)
      : Control(Kind::Image, std::move(name), id, parent) {}
  const Picture& picture() const { return picture_; }
  void SetPicture(Picture picture);

 private:
  Picture picture_;
};

class SpeedButton final : public Control {
 public:
  SpeedButton(std::string name, int id, Container* parent)
      : Control(Kind::SpeedButton, std::move(name), id, parent) {}
};

// A command of the menu bar; `id` is its command identifier.
struct MenuItem {
  std::string name;
  int id = 0;
  std::string caption;
  bool ctrlShortCut = false;  // with shortCutKey: Ctrl + that key
  char shortCutKey = 0;
  std::function<void()> onClick;
  bool checked = false;  // shown with a check mark
};

struct MainMenu {
  std::vector<MenuItem*> items;
  // The items' captions or check marks have changed; the window system
  // shows them anew.
  std::function<void()> onCaptionsChanged;
  // The command with this identifier, if any, is clicked.
  bool UserCommand(int id) const;
};

class Timer {
 public:
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  unsigned interval() const { return interval_; }
  void SetInterval(unsigned milliseconds);
  std::function<void()> onTimer;
  std::function<void()> onStateChanged;  // the window system restarts its timer
  void Tick() {
    if (enabled_ && onTimer) onTimer();
  }

 private:
  bool enabled_ = true;
  unsigned interval_ = 1000;
};

}  // namespace vetlomar::ui
