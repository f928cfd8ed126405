#pragma once
// The keyboard as inkey() sees it, and the key scripts of headless runs.
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class Clock;

class Keyboard {
 public:
  virtual ~Keyboard() = default;
  // "" when no key waits, one character, or NUL + scan code.  Never blocks.
  virtual std::string inkey() = 0;
  // True once a scripted keyboard has delivered its whole script.
  virtual bool finished() const { return false; }
  // True while a key script waits for real input on a port ({await ...}):
  // an idle pass on the simulated clock then waits for it in real time.
  virtual bool awaiting_ports() const { return false; }
};

// One step of a key script.
struct ScriptStep {
  enum class Kind { kKey, kWait, kShot, kPointer, kAwait };
  Kind kind = Kind::kKey;
  std::string key;     // kKey: the inkey() text
  double seconds = 0;  // kWait; kAwait: the real seconds of quiet that end it
  std::string file;    // kShot
  int x_px = 0, y_px = 0;  // kPointer: the mouse moved to this screen pixel
  int buttons = 0;         // kPointer: and these pressed and let go there (MouseState bits)
  int port = 0;            // kAwait: COM1..COM4
  long lines = 0;          // kAwait: the lines it has received in all that end the wait
};

// Parses a key script: every character is one key stroke except line ends;
// {Name} is a special key, {wait S}, {shot FILE.png}, {{ a literal "{";
// {click X Y LEFT} (or RIGHT, MIDDLE) moves the mouse to screen pixel X, Y
// and clicks that button there, {move X Y} only moves it.
// {await COMn LINES [S]} holds the keys after it until port COMn has received
// LINES lines in all since it was opened (lines that came before the step
// count too), or until S real seconds (default 5) have passed without a line
// from it: input from the network arrives in real time, while the simulated
// clock would end the run before it came.
// On an unknown name returns false and sets error to "line L, column C: ...".
bool ParseKeyScript(const std::string& text, std::vector<ScriptStep>* steps, std::string* error);
// The inkey() text of a special key name ("Enter", "F1", "Ctrl-A", …); "" if unknown.
std::string SpecialKey(const std::string& name);

// Keys from a parsed script.  A wait holds keys back until that much simulated
// time has passed; a shot calls the given writer when it is reached.  A mouse
// step goes to the pointer writer and holds the keys after it back for one
// clock tick, so that the program reads the mouse before its next key.
class ScriptKeyboard : public Keyboard {
 public:
  using ShotWriter = std::function<void(const std::string& file)>;
  using PointerWriter = std::function<void(const ScriptStep& step)>;
  ScriptKeyboard(std::vector<ScriptStep> steps, const Clock& clock, ShotWriter shot,
                 PointerWriter pointer = nullptr);
  std::string inkey() override;
  bool finished() const override;
  bool awaiting_ports() const override { return awaiting_.has_value(); }

  // What an {await} step watches.  Without it an {await} step is passed over
  // with a note.
  struct PortWatch {
    std::function<long(int port)> lines;        // lines come in on COMn so far, -1 when absent
    std::function<double()> real_seconds;       // a real clock, seconds
    std::function<void(const std::string&)> note;  // a note for the operator's terminal
  };
  void watch_ports(PortWatch watch) { watch_ = std::move(watch); }

 private:
  struct Awaiting {
    ScriptStep step;
    long seen_lines = 0;        // the port's count when last looked at
    double last_line_s = 0;     // real time of the last change
  };
  double real_seconds() const;
  void start_await(const ScriptStep& step);
  bool still_awaiting();

  std::deque<ScriptStep> steps_;
  const Clock& clock_;
  ShotWriter shot_;
  PointerWriter pointer_;
  PortWatch watch_;
  double hold_until_ = -1;  // clock elapsed() until which keys are held back
  std::optional<Awaiting> awaiting_;
};

// True when a parsed script moves or clicks the mouse.
bool HasPointerSteps(const std::vector<ScriptStep>& steps);

// Keys put in by a test or a front end.
class QueueKeyboard : public Keyboard {
 public:
  void push(const std::string& key) { keys_.push_back(key); }
  std::string inkey() override;
  bool empty() const { return keys_.empty(); }

 private:
  std::deque<std::string> keys_;
};

}  // namespace platform
