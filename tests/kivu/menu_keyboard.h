#pragma once
// A keyboard for menu tests: keys typed in advance, and on every look at the
// keyboard the screen rows the test cares about are read back, so that a
// test sees what a prompt showed while it waited.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "shared/platform/keyboard.h"

namespace kivu::testing {

class WatchingKeyboard : public platform::Keyboard {
 public:
  explicit WatchingKeyboard(std::function<void()> watch) : watch_(std::move(watch)) {}
  void push(const std::string& key) { keys_.push_back(key); }
  void type(const std::string& text) {
    for (char c : text) push(std::string(1, c));
  }
  std::string inkey() override {
    watch_();
    if (keys_.empty()) return "";
    std::string key = keys_.front();
    keys_.pop_front();
    return key;
  }
  bool finished() const override { return keys_.empty(); }
  bool empty() const { return keys_.empty(); }

 private:
  std::function<void()> watch_;
  std::deque<std::string> keys_;
};

}  // namespace kivu::testing
