// clustersim: a DX-cluster node on 127.0.0.1 for tests and demonstrations,
// serving one connection at a time: a banner, the login, then the script's
// lines at their times (the usage below tells the options and the script).
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "tools/devsim/sim_link.h"

namespace {

constexpr const char* kUsage =
    "usage: clustersim [--port N] [--script FILE] [--log FILE] [--drop-after N] [--once]\n"
    "       clustersim --help | --version\n"
    "  A DX-cluster node on 127.0.0.1:N (0, the default: any free port), told on\n"
    "  standard output.  Each connection gets a banner and \"login: \"; after the\n"
    "  call it gets the lines of the script FILE (\"@SECONDS \" leads a line due\n"
    "  that long after the login, else a tenth of a second after the one before;\n"
    "  \"#\" lines are comments, $CALL is the logged-in call).  What the user sends\n"
    "  is appended to the log FILE (\"LOGIN CALL\", then \"RX text\").\n"
    "  --drop-after N: each connection is closed after N script lines; --once: ends\n"
    "  after the first connection.  Else runs until Ctrl-C or SIGTERM.\n";

constexpr double kLineStep_s = 0.1;
constexpr const char* kBanner = "Welcome to the KIVU test DX cluster node\r\n";
constexpr const char* kPrompt = "login: ";
// Longest line kept from the user; further characters are dropped until the line ends.
constexpr std::size_t kMaxLine = 512;

struct ScriptLine {
  // Seconds after the login, not after the connection was accepted.
  double at_s = 0;
  std::string text;
};

struct Options {
  int port = 0;
  std::string script;
  std::string log;
  // -1 never equals the count of sent lines, so by default nothing is dropped.
  int drop_after = -1;
  bool once = false;
};

// The steady clock does not jump when the system time is set; only differences between two
// readings mean anything.
double Now() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Returns false only when the file cannot be opened. The lines "A", "B", "@5 C", "D" get the times
// 0, 0.1, 5 and 5.1. Blank lines are kept and sent, and file order is kept even if a later "@"
// time is smaller.
bool ReadScript(const std::string& file, std::vector<ScriptLine>* lines) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  double at_s = 0;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line[0] == '#') continue;
    if (line.size() > 1 && line[0] == '@') {
      char* end = nullptr;
      const double given = std::strtod(line.c_str() + 1, &end);
      // A time counts only if a space follows the number directly; otherwise, as with "@home", the
      // whole line is sent as text.
      if (end && *end == ' ' && given >= 0) {
        at_s = given;
        lines->push_back({at_s, std::string(end + 1)});
        continue;
      }
    }
    at_s += lines->empty() ? 0 : kLineStep_s;
    lines->push_back({at_s, line});
  }
  return true;
}

std::string WithCall(std::string text, const std::string& call) {
  // The search resumes after the inserted call, so a call that itself contains $CALL cannot make
  // this loop forever.
  for (std::size_t at = text.find("$CALL"); at != std::string::npos; at = text.find("$CALL", at + call.size()))
    text.replace(at, 5, call);
  return text;
}

// send may take only part of the text, so the rest is offered again. MSG_NOSIGNAL turns a closed
// connection into an error return instead of a SIGPIPE.
bool SendAll(int fd, const std::string& text) {
  for (std::size_t sent = 0; sent < text.size();) {
    const ssize_t n = ::send(fd, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return false;
    sent += static_cast<std::size_t>(n);
  }
  return true;
}

class Log {
 public:
  explicit Log(const std::string& file) {
    // Appends, so earlier runs' entries stay. With no file name the stream stays closed and line()
    // does nothing.
    if (!file.empty()) out_.open(file, std::ios::binary | std::ios::app);
  }
  void line(const std::string& text) {
    if (!out_.is_open()) return;
    out_ << text << "\n";
    // Flushed at once so that a reader sees each entry while the node runs, and because SIGTERM
    // ends the program without running destructors.
    out_.flush();
  }

 private:
  std::ofstream out_;
};

// What the user typed, printable characters only, one line at a time.
class LineReader {
 public:
  // False when the user has gone.
  bool read(int fd, std::vector<std::string>* lines) {
    char chunk[512];
    const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
    if (n <= 0) return false;
    for (ssize_t i = 0; i < n; ++i) {
      const char ch = chunk[i];
      if (ch == '\r' || ch == '\n') {
        // Empty lines are skipped, so a CR LF pair ends one line, not two, and a bare Enter is not
        // taken as a login.
        if (!partial_.empty()) lines->push_back(partial_);
        partial_.clear();
      } else if (static_cast<unsigned char>(ch) >= 32 && static_cast<unsigned char>(ch) < 127 &&
                 partial_.size() < kMaxLine) {
        partial_ += ch;
      }
    }
    return true;
  }

 private:
  // A line's beginning, kept between reads when its end has not arrived yet.
  std::string partial_;
};

// One user, from the banner to the hang-up (or the drop).
void Serve(int fd, const std::vector<ScriptLine>& script, const Options& options, Log& log) {
  if (!SendAll(fd, std::string(kBanner) + kPrompt)) return;
  LineReader reader;
  std::string call;
  double login_s = 0;
  std::size_t next = 0;
  int sent_lines = 0;
  for (;;) {
    // Before the login and after the last script line nothing is due; the loop merely wakes each
    // second and waits again.
    int wait_ms = 1000;
    // An overdue line must give 0, since a negative timeout makes poll wait without end. The cast
    // rounds down, so poll may wake just early; the time check below then holds the line for
    // another round.
    if (!call.empty() && next < script.size())
      wait_ms = std::max(0, static_cast<int>((login_s + script[next].at_s - Now()) * 1000));
    pollfd ready{fd, POLLIN, 0};
    // A hang-up also makes poll return, and read then reports that the user has gone.
    if (::poll(&ready, 1, wait_ms) > 0) {
      std::vector<std::string> lines;
      if (!reader.read(fd, &lines)) return;
      // The first line is the call. Lines that came in the same chunk are already logged as RX.
      for (const std::string& line : lines) {
        if (!call.empty()) {
          log.line("RX " + line);
          continue;
        }
        call = line;
        login_s = Now();
        log.line("LOGIN " + call);
        if (!SendAll(fd, "Hello " + call + ", this is the test node\r\n")) return;
      }
    }
    // Sends everything that is due, so lines with equal or passed times go out together.
    while (!call.empty() && next < script.size() && Now() >= login_s + script[next].at_s) {
      if (!SendAll(fd, WithCall(script[next].text, call) + "\r\n")) return;
      ++next;
      if (++sent_lines == options.drop_after) return;
    }
  }
}

// A whole number from low to high.
bool WholeNumber(const char* text, double low, double high, int* value) {
  double v = 0;
  // The range is checked before the cast, so the value fits an int; on failure *value is left as
  // it was.
  if (!devsim::Number(text, &v) || v < low || v > high || v != std::floor(v)) return false;
  *value = static_cast<int>(v);
  return true;
}

bool ParseOptions(int argc, char** argv, Options* options, std::string* error) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // An option that needs a value but stands last matches no branch and is reported as an
    // unexpected argument.
    const bool has_value = i + 1 < argc;
    if (arg == "--port" && has_value) {
      if (!WholeNumber(argv[++i], 0, 65535, &options->port)) return (*error = "--port needs a port 0-65535", false);
    } else if (arg == "--script" && has_value) {
      options->script = argv[++i];
    } else if (arg == "--log" && has_value) {
      options->log = argv[++i];
    } else if (arg == "--drop-after" && has_value) {
      if (!WholeNumber(argv[++i], 1, 1e6, &options->drop_after))
        return (*error = "--drop-after needs a number of lines from 1", false);
    } else if (arg == "--once") {
      options->once = true;
    } else {
      return (*error = "unexpected argument " + arg, false);
    }
  }
  return true;
}

}  // namespace

// Exit status 2 means bad arguments, 1 an unreadable script or no listening socket, and 0 help,
// version or the end of a --once run.
int main(int argc, char** argv) {
  if (devsim::AnswersHelpOrVersion(argc, argv, "clustersim", kUsage)) return 0;
  Options options;
  std::string error;
  if (!ParseOptions(argc, argv, &options, &error)) {
    std::cerr << "clustersim: " << error << "\n" << kUsage;
    return 2;
  }
  std::vector<ScriptLine> script;
  if (!options.script.empty() && !ReadScript(options.script, &script)) {
    std::cerr << "clustersim: script " << options.script << " cannot be read\n";
    return 1;
  }
  std::signal(SIGPIPE, SIG_IGN);
  // Passed by address so that the port chosen for 0 can be told below.
  int port = options.port;
  const int listener = devsim::ListenLocal(&port, "clustersim");
  if (listener < 0) return 1;
  // endl flushes, so a program reading this through a pipe learns the port before it connects.
  std::cout << "clustersim: listening on 127.0.0.1:" << port << std::endl;
  Log log(options.log);
  for (;;) {
    pollfd waiting{listener, POLLIN, 0};
    if (::poll(&waiting, 1, -1) <= 0) continue;
    const int fd = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) continue;
    // Blocks until this user is done. Each connection starts the script and the drop count afresh,
    // while the log is shared.
    Serve(fd, script, options, log);
    ::close(fd);
    if (options.once) break;
  }
  ::close(listener);
  return 0;
}
