/*
 * Answers a game port's calls from memory: keys and clicks go to a game model, sleeping moves a
 * virtual clock, and pixels are computed from the model when asked for. A logged operation first
 * lets BeforeOperation settle what has fallen due, then does its work and calls Record, which
 * numbers it, tells the listener and fills the log. The scripted losses in the options refer to
 * those numbers, so an operation added or left out shifts them. Pixel reads, scan codes and the
 * kept color bits stay outside this course: they take no number and set nothing off.
 */
#include "training/simulated_desktop.h"

#include <array>
#include <new>
#include <stdexcept>

namespace vetlomar::training {

using game::kMessageLButtonDown;
using game::kMessageLButtonUp;
using game::kInvalidColor;
namespace {

// These names appear both in Describe's lines and in the message Refuse throws. The switch has no
// default, so a compiler that checks enum switches can point at a new SimOp left out here.
const char* OpName(SimOp op) {
  switch (op) {
    case SimOp::FindWindow: return "find";
    case SimOp::SetForeground: return "set-foreground";
    case SimOp::GetForeground: return "get-foreground";
    case SimOp::ClientSize: return "client-size";
    case SimOp::ProgramPath: return "program-path";
    case SimOp::Key: return "key";
    case SimOp::Control: return "control";
    case SimOp::Message: return "message";
    case SimOp::Sleep: return "sleep";
    case SimOp::GetDc: return "get-dc";
    case SimOp::ReleaseDc: return "release-dc";
    case SimOp::CreateCapture: return "create-capture";
    case SimOp::CopyToCapture: return "copy";
    case SimOp::ReadCapture: return "read-capture";
    case SimOp::ReleaseCapture: return "release-capture";
    case SimOp::EscapeState: return "escape";
  }
  return "?";
}

// Scan codes of a US layout for the keys a run sends; 0 for the rest.
unsigned UsScanCode(unsigned virtualKey) {
  // Virtual-key codes of letters and digits equal their upper-case ASCII characters, hence the
  // character literals.
  static const std::array<std::pair<unsigned, unsigned>, 17> kCodes = {{
      {9, 0x0F}, {13, 0x1C}, {17, 0x1D}, {'1', 0x02}, {'2', 0x03}, {'C', 0x2E},
      {'E', 0x12}, {'H', 0x23}, {'I', 0x17}, {'L', 0x26}, {'N', 0x31}, {'O', 0x18},
      {'Q', 0x10}, {'S', 0x1F}, {'T', 0x14}, {'W', 0x11}, {27, 0x01},
  }};
  for (const auto& [key, scan] : kCodes) {
    if (key == virtualKey) return scan;
  }
  return 0;
}

}  // namespace

// What a to d mean depends on the operation, so each case must match the argument order of the
// Record call for it. A key 13 with scan code 28 and no flags at time 40 reads "t=40 key vk=13
// scan=28 flags=0".
std::string Describe(const SimEvent& event) {
  const auto n = [](std::uint64_t value) { return std::to_string(value); };
  std::string out = "t=" + n(event.time) + ' ' + OpName(event.op);
  switch (event.op) {
    case SimOp::FindWindow: out += " \"" + event.text + "\" -> " + n(event.a); break;
    case SimOp::SetForeground: out += ' ' + n(event.a); break;
    case SimOp::GetForeground: out += " -> " + n(event.a); break;
    case SimOp::ClientSize: out += ' ' + n(event.a) + " -> " + n(event.b) + 'x' + n(event.c); break;
    case SimOp::ProgramPath: out += ' ' + n(event.a) + " -> \"" + event.text + '"'; break;
    case SimOp::Key:
      out += " vk=" + n(event.a) + " scan=" + n(event.b) + " flags=" + n(event.c);
      break;
    case SimOp::Control: out += event.a != 0 ? " down" : " up"; break;
    case SimOp::Message:
      out += ' ' + n(event.a) + (event.b == kMessageLButtonDown ? " lbuttondown " : " lbuttonup ") +
             n(event.c) + ' ' + n(event.d);
      break;
    case SimOp::Sleep: out += ' ' + n(event.a); break;
    case SimOp::GetDc: out += ' ' + n(event.a) + " -> " + n(event.b); break;
    case SimOp::ReleaseDc: out += ' ' + n(event.a) + ' ' + n(event.b); break;
    case SimOp::CreateCapture: out += ' ' + n(event.a) + 'x' + n(event.b) + " -> " + n(event.c); break;
    case SimOp::CopyToCapture:
      out += " from (" + n(event.a) + ',' + n(event.b) + ") " + n(event.c) + 'x' + n(event.d);
      break;
    case SimOp::ReadCapture:
    case SimOp::ReleaseCapture: out += ' ' + n(event.a); break;
    case SimOp::EscapeState: out += event.a != 0 ? " down" : " up"; break;
  }
  return out;
}

namespace {

// Cuts an 8-bit channel to its top bits, then fills the low ones with zeros or with the top bits
// again. With 5 bits, 200 keeps 25 and shows as 200, or as 200 | 25 >> 2 = 206 when repeated; 255
// shows as 248 or 255. Repeating needs at least 4 bits, or the shift count turns negative.
unsigned ShownChannel(unsigned value, int bits, bool repeatTopBits) {
  const unsigned kept = value >> (8 - bits);
  unsigned shown = kept << (8 - bits);
  if (repeatTopBits && bits < 8) shown |= kept >> (2 * bits - 8);
  return shown;
}

}  // namespace

ColorRef SimDisplay::Shown(ColorRef color) const {
  return game::Rgb(ShownChannel(color & 0xFFu, redBits, repeatTopBits),
                   ShownChannel((color >> 8) & 0xFFu, greenBits, repeatTopBits),
                   ShownChannel((color >> 16) & 0xFFu, blueBits, repeatTopBits));
}

ColorRef SimDisplay::KeptBits() const {
  return game::Rgb(0xFFu << (8 - redBits), 0xFFu << (8 - greenBits), 0xFFu << (8 - blueBits));
}

// The parameter has been moved from, so the model reads options_, which the class declares first
// and therefore initialises first. gamePresent_ is a separate copy because the window can vanish
// during a run.
SimulatedDesktop::SimulatedDesktop(SimOptions options)
    : options_(std::move(options)), model_(options_.model), gamePresent_(options_.gamePresent) {}

void SimulatedDesktop::BeforeOperation() {
  // An activation that is due comes before the scripted loss, so a loss set for this same
  // operation wins. Escape comes last and goes by the window in front after both. The operation is
  // not yet recorded, so eventCount_ is its 0-based index here.
  if (activationAt_ && now_ >= *activationAt_) {
    foreground_ = kSimGameWindow;
    activationAt_.reset();
  }
  if (options_.loseForegroundAtEvent == eventCount_) foreground_ = kSimOtherWindow;
  PassHeldEscape();
}

// A keyboard's defaults: the first repeat after half a second, then about
// thirty a second. Repeats that fall due between two operations come as one:
// nothing else reaches the game between them.
void SimulatedDesktop::PassHeldEscape() {
  constexpr std::uint64_t kRepeatDelay = 500;
  constexpr std::uint64_t kRepeatInterval = 33;
  // Letting go forgets the schedule, so the next press counts as a first one and waits the long
  // delay again.
  if (!escapeHeld || !escapeHeld(now_)) {
    escapeRepeatAt_.reset();
    return;
  }
  if (escapeRepeatAt_ && now_ < *escapeRepeatAt_) return;
  // The next repeat counts from now, not from the missed due time: held from 0, with operations at
  // 0 and 700, the key comes twice and is next due at 733. The schedule moves on even while
  // another window is in front.
  escapeRepeatAt_ = now_ + (escapeRepeatAt_ ? kRepeatInterval : kRepeatDelay);
  if (GameInFront()) model_.KeyDown(kKeyEscape, controlDown_);
}

// Counts as it asks, so call it once per operation. Calls of other operations stop at the first
// test and are not counted. With failingAfter = 2 the first two calls pass, and the third and all
// later ones fail.
bool SimulatedDesktop::Refuses(SimOp op) {
  return options_.failingOperation == op && ++failingCalls_ > options_.failingAfter;
}

void SimulatedDesktop::Refuse(SimOp op) const {
  if (options_.failWithBadAlloc) throw std::bad_alloc();
  throw std::runtime_error(std::string(OpName(op)) + " failed on the simulated desktop");
}

// For operations whose event holds no result: they record first, so the refused call is in the
// log. GetWindowDc and CreateCapture use the two halves separately, to record a result of 0 in
// between.
void SimulatedDesktop::FailIfAsked(SimOp op) {
  if (Refuses(op)) Refuse(op);
}

void SimulatedDesktop::Record(SimOp op, std::uint64_t a, std::uint64_t b, std::uint64_t c,
                              std::uint64_t d, std::string text) {
  // Counted even when no event is built, since the options' indices and eventCount() must not
  // depend on the log.
  ++eventCount_;
  // A very long run keeps no log and has no listener: it builds no event.
  if (!onEvent && !options_.keepLog) return;
  SimEvent event{now_, op, a, b, c, d, std::move(text)};
  // The listener goes first because the log takes the event by move, which may leave its text
  // empty.
  if (onEvent) onEvent(event);
  if (options_.keepLog) log_.push_back(std::move(event));
}

WindowHandle SimulatedDesktop::FindTopLevelWindow(const std::string& titleUtf8) {
  BeforeOperation();
  // lookUps_ still excludes this call, so it is 0 at the first look-up: with vanishAtLookUp = 1
  // the first one finds the window and the second does not. Nothing sets gamePresent_ back to
  // true.
  if (options_.vanishAtLookUp && lookUps_ >= *options_.vanishAtLookUp) gamePresent_ = false;
  ++lookUps_;
  const WindowHandle found =
      gamePresent_ && titleUtf8 == options_.gameTitle ? kSimGameWindow : 0;
  Record(SimOp::FindWindow, found, 0, 0, 0, titleUtf8);
  return found;
}

void SimulatedDesktop::SetForeground(WindowHandle window) {
  BeforeOperation();
  if (window == kSimGameWindow && gamePresent_) {
    if (options_.activationDelay == 0) {
      foreground_ = window;
    } else {
      // The delayed activation waits for BeforeOperation: asked at 100 with a delay of 25, it
      // takes effect at the first operation at 125 or later. Asking again before then starts the
      // delay anew.
      foreground_ = 0;
      activationAt_ = now_ + options_.activationDelay;
    }
  }
  Record(SimOp::SetForeground, window);
}

WindowHandle SimulatedDesktop::Foreground() {
  BeforeOperation();
  // foreground_ keeps the game's handle after its window is gone, so the answer is corrected here.
  const WindowHandle front = foreground_ == kSimGameWindow && !gamePresent_ ? 0 : foreground_;
  Record(SimOp::GetForeground, front);
  return front;
}

game::WindowSize SimulatedDesktop::ClientSize(WindowHandle window) {
  BeforeOperation();
  const game::WindowSize size =
      window == kSimGameWindow && gamePresent_ ? options_.clientSize : game::WindowSize{};
  Record(SimOp::ClientSize, window, static_cast<std::uint64_t>(size.width),
         static_cast<std::uint64_t>(size.height));
  return size;
}

std::optional<std::string> SimulatedDesktop::ProgramPathOf(WindowHandle window) {
  BeforeOperation();
  const bool told = window == kSimGameWindow && gamePresent_ && !options_.gameProgram.empty();
  Record(SimOp::ProgramPath, window, 0, 0, 0, told ? options_.gameProgram : "");
  if (!told) return std::nullopt;
  return options_.gameProgram;
}

namespace {

// The training game's window draws the texts of its dialogs with the window
// system, over the model's pixels: each dialog its own title, and the text
// line the letters typed so far. The desktop draws a block where each would
// be, so that a screen reads as the window shows it: a notice after a load
// is not the load dialog, and a letter typed shows.
constexpr ColorRef kTextInk = game::Rgb(232, 224, 200);

// Takes points of the game's picture, not of the client area; ClientPixel subtracts the margins
// first.
bool InText(const GameModel& model, int x, int y) {
  const Screen screen = model.screen();
  if (screen == Screen::Map || screen == Screen::HeroScreen || screen == Screen::LevelUp)
    return false;
  // The title: a line as long as the screen's kind is far down the list.
  const int titleEnd = kDialog.left + 20 + 30 * (static_cast<int>(screen) + 1);
  if (y >= kDialog.top + 12 && y < kDialog.top + 30 && x >= kDialog.left + 20 && x < titleEnd)
    return true;
  if ((screen != Screen::SaveDialog && screen != Screen::CheatLine) || !kTextField.Contains(x, y))
    return false;
  // Each letter has a cell of 10 pixels, 8 inked and 2 blank. At 23 pixels from the field's left
  // edge the offset is 21: letter 2, column 1, inked if the line is at least 3 long. The test of x
  // below is needed because division rounds toward zero, which would count the margin as part of
  // letter 0.
  const int letter = (x - kTextField.left - 2) / 10;
  return x >= kTextField.left + 2 && (x - kTextField.left - 2) % 10 < 8 && y >= kTextField.top + 2 &&
         y < kTextField.bottom - 2 && letter < static_cast<int>(model.textLine().size());
}

}  // namespace

ColorRef SimulatedDesktop::ClientPixel(int x, int y) const {
  const game::WindowSize client = options_.clientSize;
  if (x < 0 || y < 0 || x >= client.width || y >= client.height) return kInvalidColor;
  // The margins go negative in a small client area. For an 800 by 600 picture, a 1000 by 700 area
  // gives 100 and 50, while 640 by 480 gives -80 and -60, so client point (0, 0) shows picture
  // point (80, 60).
  const int left = (client.width - kClientWidth) / 2;
  const int top = (client.height - kClientHeight) / 2;
  if (InText(model_, x - left, y - top)) return options_.display.Shown(kTextInk);
  const ColorRef shown = model_.PixelAt(x - left, y - top);
  // Inside the client area a point without a model pixel is black; kInvalidColor is kept for
  // points that cannot be read.
  return options_.display.Shown(shown == kInvalidColor ? game::Rgb(0, 0, 0) : shown);
}

void SimulatedDesktop::SendKeyboardEvent(const KeyboardRecord& record) {
  BeforeOperation();
  Record(SimOp::Key, record.virtualKey, record.scanCode, record.flags,
         record.time | (static_cast<std::uint64_t>(record.extraInfo) << 32));
  FailIfAsked(SimOp::Key);
  // Record has already counted this key, so its own index is one less than eventCount_. An index
  // that belongs to another kind of operation loses nothing.
  const bool lost = options_.loseKeyAtEvent == eventCount_ - 1;
  if (GameInFront() && !lost) model_.KeyDown(record.virtualKey, controlDown_);
}

unsigned SimulatedDesktop::ScanCodeOf(unsigned virtualKey) { return UsScanCode(virtualKey); }

void SimulatedDesktop::ControlKey(bool down) {
  BeforeOperation();
  // The model gets no key for Control itself; the state goes along with each later KeyDown,
  // including a held Escape.
  controlDown_ = down;
  Record(SimOp::Control, down ? 1 : 0);
}

void SimulatedDesktop::SendWindowMessage(WindowHandle window, unsigned message,
                                         std::uintptr_t wParam, std::intptr_t lParam) {
  BeforeOperation();
  Record(SimOp::Message, window, message, wParam, static_cast<std::uint64_t>(lParam));
  // Messages are addressed by handle, so unlike keys they reach the game even when another window
  // is in front.
  if (window != kSimGameWindow || !gamePresent_) return;
  if (message == kMessageLButtonDown) model_.MouseDown();
  if (message == kMessageLButtonUp) model_.MouseUp();
}

void SimulatedDesktop::Sleep(unsigned milliseconds) {
  BeforeOperation();
  // Recorded before the clock moves, so the event bears the time the wait began. An activation or
  // an Escape repeat that falls due during the wait is handled at the next operation.
  Record(SimOp::Sleep, milliseconds);
  now_ += milliseconds;
  model_.AdvanceTo(now_);  // the game keeps the desktop's time
}

DcHandle SimulatedDesktop::GetWindowDc(WindowHandle window) {
  BeforeOperation();
  if (Refuses(SimOp::GetDc)) {
    Record(SimOp::GetDc, window, 0);
    Refuse(SimOp::GetDc);
  }
  const DcHandle dc = nextDc_++;
  dcs_[dc] = window;
  Record(SimOp::GetDc, window, dc);
  return dc;
}

void SimulatedDesktop::ReleaseWindowDc(WindowHandle window, DcHandle dc) {
  BeforeOperation();
  Record(SimOp::ReleaseDc, window, dc);
  // A DC is given back only with the window it was taken for; otherwise it stays in heldDcs().
  if (auto held = dcs_.find(dc); held != dcs_.end() && held->second == window) dcs_.erase(held);
}

CaptureHandle SimulatedDesktop::CreateCapture(int width, int height) {
  BeforeOperation();
  if (Refuses(SimOp::CreateCapture)) {
    Record(SimOp::CreateCapture, static_cast<std::uint64_t>(width),
           static_cast<std::uint64_t>(height), 0);
    Refuse(SimOp::CreateCapture);
  }
  const CaptureHandle capture = nextCapture_++;
  // The image has no rows until a copy fills them; ReadCapture supplies black ones if none came.
  CaptureImage& image = captures_[capture];
  image.width = width;
  image.height = height;
  image.bitCount = 32;
  Record(SimOp::CreateCapture, static_cast<std::uint64_t>(width),
         static_cast<std::uint64_t>(height), capture);
  return capture;
}

void SimulatedDesktop::CopyToCapture(CaptureHandle capture, DcHandle source, int sourceX,
                                     int sourceY, int width, int height) {
  BeforeOperation();
  Record(SimOp::CopyToCapture, static_cast<std::uint64_t>(sourceX),
         static_cast<std::uint64_t>(sourceY), static_cast<std::uint64_t>(width),
         static_cast<std::uint64_t>(height));
  FailIfAsked(SimOp::CopyToCapture);
  auto target = captures_.find(capture);
  if (target == captures_.end() || !options_.renderCaptures) return;
  CaptureImage& image = target->second;
  const auto stride = static_cast<std::size_t>(image.width) * 4;
  // Clearing first means that a copy from an unknown DC, or after the game is gone, leaves black
  // and not the previous picture. It also keeps the fourth byte of each pixel at 0.
  image.rows.assign(stride * static_cast<std::size_t>(image.height), 0);
  if (dcs_.count(source) == 0 || !gamePresent_) return;
  for (int y = 0; y < height && y < image.height; ++y) {
    // Rows are stored bottom-up: in an 800 by 600 capture, y = 0 goes to row 599, at byte 599 *
    // 3200 = 1916800. Within a pixel the order is blue, green, red, the reverse of ColorRef's
    // bytes.
    std::uint8_t* row = image.rows.data() + stride * static_cast<std::size_t>(image.height - 1 - y);
    for (int x = 0; x < width && x < image.width; ++x) {
      const std::uint32_t color = ClientPixel(sourceX + x, sourceY + y);
      std::uint8_t* pixel = row + static_cast<std::size_t>(x) * 4;
      pixel[0] = static_cast<std::uint8_t>(color >> 16);
      pixel[1] = static_cast<std::uint8_t>(color >> 8);
      pixel[2] = static_cast<std::uint8_t>(color);
    }
  }
}

CaptureImage SimulatedDesktop::ReadCapture(CaptureHandle capture) {
  BeforeOperation();
  Record(SimOp::ReadCapture, capture);
  FailIfAsked(SimOp::ReadCapture);
  auto found = captures_.find(capture);
  if (found == captures_.end()) return {};
  // Works on a copy, so black rows added for the reader are not stored in the capture.
  CaptureImage image = found->second;
  if (image.rows.empty()) {
    image.rows.assign(static_cast<std::size_t>(image.width) * 4 * static_cast<std::size_t>(image.height), 0);
  }
  return image;
}

void SimulatedDesktop::ReleaseCapture(CaptureHandle capture) {
  BeforeOperation();
  Record(SimOp::ReleaseCapture, capture);
  captures_.erase(capture);
}

ColorRef SimulatedDesktop::GetPixel(DcHandle dc, int x, int y) {
  // Counted but not logged, and without BeforeOperation, so the number of points a run reads does
  // not shift event indices.
  ++pixelReads_;
  if (dcs_.count(dc) == 0 || !gamePresent_) return kInvalidColor;
  return ClientPixel(x, y);
}

std::vector<ColorRef> SimulatedDesktop::ReadPixels(DcHandle dc, int left, int top, int width,
                                                   int height) {
  if (!options_.areaReads || width <= 0 || height <= 0) return {};
  ++areaReads_;
  // A run that watches the game reads the whole screen many times while it
  // shows the same: what the window shows changes only with the model.
  const bool readable = dcs_.count(dc) != 0 && gamePresent_;
  // The options stay fixed and a held DC reads the same window whatever its number, so version and
  // rectangle are enough to identify the pixels.
  const AreaRead read{model_.version(), left, top, width, height};
  // Readability is tested first: closing the game does not go through the model, so the version
  // alone would still match the old picture. Unreadable areas are not kept either.
  if (readable && lastArea_ && lastArea_->first == read) return lastArea_->second;
  std::vector<ColorRef> pixels;
  pixels.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  const std::uint64_t pointReads = pixelReads_;
  for (int y = top; y < top + height; ++y) {
    for (int x = left; x < left + width; ++x) pixels.push_back(GetPixel(dc, x, y));
  }
  pixelReads_ = pointReads;  // one transfer, not a read per point
  if (readable) lastArea_.emplace(read, pixels);
  return pixels;
}

ColorRef SimulatedDesktop::KeptColorBits(DcHandle) { return options_.display.KeptBits(); }

bool SimulatedDesktop::EscapeDown() {
  BeforeOperation();
  // BeforeOperation has already asked escapeHeld for this same time, so the function should give
  // the same answer when asked twice. The reply does not depend on which window is in front.
  const bool down = escapeHeld && escapeHeld(now_);
  Record(SimOp::EscapeState, down ? 1 : 0);
  return down;
}

}  // namespace vetlomar::training
