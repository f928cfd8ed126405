#pragma once
// The keyboard as inkey() sees it, and the key scripts of headless runs.
#include <deque>
#include <functional>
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
};

// One step of a key script.
struct ScriptStep {
  enum class Kind { kKey, kWait, kShot, kPointer };
  Kind kind = Kind::kKey;
  std::string key;     // kKey: the inkey() text
  double seconds = 0;  // kWait
  std::string file;    // kShot
  int x_px = 0, y_px = 0;  // kPointer: the mouse moved to this screen pixel
  int buttons = 0;         // kPointer: and these pressed and let go there (MouseState bits)
};

// Parses a key script: every character is one key stroke except line ends;
// {Name} is a special key, {wait S}, {shot FILE.png}, {{ a literal "{";
// {click X Y LEFT} (or RIGHT, MIDDLE) moves the mouse to screen pixel X, Y
// and clicks that button there, {move X Y} only moves it.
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

 private:
  std::deque<ScriptStep> steps_;
  const Clock& clock_;
  ShotWriter shot_;
  PointerWriter pointer_;
  double hold_until_ = -1;  // clock elapsed() until which keys are held back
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
