// gpssim: a GPS receiver for the station to read, on a pseudo-terminal, a
// TCP port on 127.0.0.1 or standard output.  It either replays an NMEA log
// in real time or computes the sentences (GGA, RMC, VTG, once a second,
// with --satellites GSA and GSV too) of a vehicle driving a route of waypoints.
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <iostream>
#include <memory>
#include <vector>

#include "shared/platform/clock.h"
#include "shared/platform/serial_kinds.h"
#include "shared/platform/stop_signals.h"
#include "tools/devsim/sim_link.h"
#include "tools/gpssim/replay.h"
#include "tools/gpssim/route.h"

#ifndef KIVU_VERSION
#define KIVU_VERSION "unknown"
#endif

namespace gpssim {
namespace {

constexpr const char* kUsage =
    "usage: gpssim [--pty | --tcp PORT | --stdout [--timed]] --route FILE [--speed KNOTS]\n"
    "              [--start YYYY-MM-DDTHH:MM:SS] [--loop] [--seconds N] [--satellites]\n"
    "       gpssim [--pty | --tcp PORT | --stdout [--timed]] --replay FILE [--loop]\n"
    "       gpssim --help | --version\n"
    "  A GPS receiver.  --route drives a vehicle along the waypoints of FILE (one\n"
    "  a line: LAT LON [ALTITUDE_M], decimal degrees, north and east positive) at\n"
    "  KNOTS (default 30), sending GGA, RMC and VTG once a second with the UTC time\n"
    "  from --start (default now), with --satellites also a GSA and the GSV\n"
    "  sentences of ten satellites after the GGA; at the end it stands at the last\n"
    "  waypoint, or with --loop drives back to the first and round again.\n"
    "  --replay sends the sentences of an NMEA log in real time (lines led by\n"
    "  \"@SECONDS \" at those times, else one receiver cycle a second).  --pty (the\n"
    "  default) makes a pseudo-terminal and prints its path; --tcp serves every\n"
    "  client that connects to 127.0.0.1:PORT; --stdout writes the sentences at\n"
    "  once, without waiting, and ends (after N seconds of fixes, or the route's\n"
    "  end); with --timed each line is led by \"@SECONDS \", a replay file for a\n"
    "  headless station's --com2 sim:FILE on its simulated clock.\n"
    "  Ends on Ctrl-C or SIGTERM.\n";

// Filled by ParseOptions and copied into RouteSource, so the start time must be settled before
// that source is made.
struct Options {
  enum class Link { kPty, kTcp, kStdout } link = Link::kPty;
  int tcp_port = 0;
  std::string route_path, replay_path;
  double speed_kn = 30;
  bool start_given = false;
  UtcTime start;
  bool loop = false;
  bool timed = false;   // stdout: "@SECONDS " before each line
  bool satellites = false;  // route: GSA and GSV sentences in each cycle
  double seconds = -1;  // stdout: how long; -1 the route's end
};

bool Refuse(std::string* error, const std::string& text) {
  *error = text;
  return false;
}

// Reads the line from left to right and stops at the first help or version request, setting *done;
// a bad argument before it is refused first. Checks that involve several options wait until the
// loop is over, so the order of options does not matter. An option that lacks its value falls
// through to the unexpected argument message.
bool ParseOptions(int argc, char** argv, Options* o, std::string* error, bool* done) {
  using devsim::Number;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool has_value = i + 1 < argc;
    double value = 0;
    if (arg == "--help" || arg == "-h") {
      std::cout << kUsage;
      *done = true;
      return true;
    } else if (arg == "--version") {
      std::cout << "gpssim " << KIVU_VERSION << "\n";
      *done = true;
      return true;
    } else if (arg == "--pty") {
      o->link = Options::Link::kPty;
    } else if (arg == "--stdout") {
      o->link = Options::Link::kStdout;
    } else if (arg == "--tcp" && has_value) {
      o->link = Options::Link::kTcp;
      // The floor comparison refuses fractions such as 4800.5, which the cast below would silently
      // cut to another port.
      if (!Number(argv[++i], &value) || value < 1 || value > 65535 || value != std::floor(value))
        return Refuse(error, "--tcp needs a port 1-65535");
      o->tcp_port = static_cast<int>(value);
    } else if (arg == "--route" && has_value) {
      o->route_path = argv[++i];
    } else if (arg == "--replay" && has_value) {
      o->replay_path = argv[++i];
    } else if (arg == "--speed" && has_value) {
      if (!Number(argv[++i], &o->speed_kn) || o->speed_kn < 0 || o->speed_kn > 999)
        return Refuse(error, "--speed needs knots 0-999");
    } else if (arg == "--seconds" && has_value) {
      if (!Number(argv[++i], &o->seconds) || o->seconds < 0 || o->seconds > 1e7)
        return Refuse(error, "--seconds needs a number of seconds");
    } else if (arg == "--start" && has_value) {
      if (!ParseUtc(argv[++i], &o->start)) return Refuse(error, "--start needs YYYY-MM-DDTHH:MM:SS (UTC)");
      o->start_given = true;
    } else if (arg == "--loop") {
      o->loop = true;
    } else if (arg == "--satellites") {
      o->satellites = true;
    } else if (arg == "--timed") {
      o->timed = true;
    } else {
      return Refuse(error, "unexpected argument " + arg);
    }
  }
  // Equal emptiness means both paths or neither were given, so past this line exactly one is set,
  // which main relies on to choose the source.
  if (o->route_path.empty() == o->replay_path.empty()) return Refuse(error, "give either --route FILE or --replay FILE");
  if (o->timed && o->link != Options::Link::kStdout) return Refuse(error, "--timed goes with --stdout");
  // A looping source never reports an end, and standard output is written without waiting, so
  // without a limit the output would grow forever.
  if (o->link == Options::Link::kStdout && o->loop && o->seconds < 0)
    return Refuse(error, "--stdout with --loop needs --seconds");
  return true;
}


// What gpssim sends, in time order: lines due at a time after the start.
class Source {
 public:
  // Sources are owned and destroyed through pointers to this base, which needs the destructor to
  // be virtual.
  virtual ~Source() = default;
  // The lines due up to t_s (each once, with its time); false when nothing more will come.
  virtual bool Due(double t_s, std::vector<TimedLine>* lines) = 0;
};

// Computes one cycle of sentences for each whole second, stamped with the start time plus the
// seconds driven. next_s_ is the first second not yet sent, so a late call catches up on every
// second missed.
class RouteSource final : public Source {
 public:
  RouteSource(Route route, const Options& o) : route_(std::move(route)), o_(o) {}
  bool Due(double t_s, std::vector<TimedLine>* lines) override {
    // Without --seconds the end is the drive time rounded up, so the last fix is not before the
    // route's end: 12.3 seconds of driving give fixes at 0 to 13.
    const double end_s = o_.seconds >= 0 ? o_.seconds : std::ceil(route_.Duration(o_.speed_kn));
    while (next_s_ <= t_s) {
      // Only standard output ends by itself; on a live link the sentences go on until the program
      // is stopped. Cycles already added in this call remain in lines when it returns false.
      if (o_.link == Options::Link::kStdout && next_s_ > end_s) return false;
      const Fix fix = route_.At(next_s_, o_.speed_kn, o_.loop);
      std::vector<std::string> cycle = FixSentences(fix, AddSeconds(o_.start, next_s_));
      if (o_.satellites) {
        const std::vector<std::string> sky = SkySentences(SkyAt(next_s_));
        // Inserting after the first element relies on FixSentences returning at least one
        // sentence, with the GGA in front.
        cycle.insert(cycle.begin() + 1, sky.begin(), sky.end());  // a receiver's order: GGA, GSA, GSV, RMC, VTG
      }
      // The sentences of a cycle share one time, so a timed file gives them all the same @SECONDS.
      for (std::string& line : cycle) lines->push_back({next_s_, std::move(line)});
      next_s_ += 1;
    }
    return true;
  }

 private:
  Route route_;
  Options o_;
  double next_s_ = 0;
};

// Hands out a fixed list of timed lines, once or in rounds. Position next_ is within the current
// round and base_s_ is the time at which that round began, so the stored times are never altered.
// The lines must be in time order, because Due stops at the first one that lies in the future.
class ReplaySource final : public Source {
 public:
  ReplaySource(std::vector<TimedLine> lines, bool loop) : lines_(std::move(lines)), loop_(loop) {
    // A round lasts one second beyond its last line, so lines at 0, 1 and 2 come again at 3, 4 and
    // 5. Without the extra second, a log with a single line at 0 would have a round of no length,
    // and Due would never leave its loop.
    if (!lines_.empty()) round_s_ = lines_.back().at_s + 1;
  }
  bool Due(double t_s, std::vector<TimedLine>* lines) override {
    while (!lines_.empty()) {
      if (next_ == lines_.size()) {
        // Reached in the same call that handed out the last line, so false can come together with
        // lines that still have to be sent.
        if (!loop_) return false;
        next_ = 0;
        base_s_ += round_s_;
      }
      if (base_s_ + lines_[next_].at_s > t_s) return true;
      lines->push_back({base_s_ + lines_[next_].at_s, lines_[next_].line});
      ++next_;
    }
    return false;
  }

 private:
  std::vector<TimedLine> lines_;
  bool loop_ = false;
  std::size_t next_ = 0;
  double base_s_ = 0, round_s_ = 1;
};

// The steady clock does not jump when the system time is set, so the pace of sending holds. Its
// zero point is arbitrary; only differences between two calls mean anything.
double SteadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// "12", "12.5": seconds as a replay file gives them.
std::string SecondsText(double seconds) {
  char text[32];
  // Milliseconds are kept and trailing zeros removed. The point always stops the stripping, so 20
  // comes out as "20" and not "2".
  std::snprintf(text, sizeof text, "%.3f", seconds);
  std::string shown = text;
  while (shown.back() == '0') shown.pop_back();
  if (shown.back() == '.') shown.pop_back();
  return shown;
}

// limit_s: the last second sent, -1 for as long as the source has lines.
// Timed, each line is led by "@SECONDS ": a replay file for the station's
// built-in emulator (--com2 sim:FILE), which runs on the simulated clock.
int RunStdout(Source& source, double limit_s, bool timed) {
  std::vector<TimedLine> lines;
  // Time here is only a counter that moves on a second a turn, with no waiting. A line due at 1.25
  // is fetched on the turn for 2 but keeps its own time in the output. Since the limit is
  // included, --seconds 10 on a route covers 0 to 10, which is eleven cycles.
  for (double t_s = 0; limit_s < 0 || t_s <= limit_s; t_s += 1) {
    lines.clear();
    const bool more = source.Due(t_s, &lines);
    for (const TimedLine& line : lines) {
      if (timed) std::cout << "@" << SecondsText(line.at_s) << " ";
      std::cout << line.line;
    }
    // Tested after the printing, because the call that reports the end may also have delivered the
    // last lines.
    if (!more) break;
  }
  // Flushed before the state is tested, so a write that fails only when the buffer is emptied, as
  // on a full disk, still gives exit status 1.
  std::cout.flush();
  return std::cout ? 0 : 1;
}

// Sends the source's lines on time to a pty or to every TCP client until stopped.
int RunLive(Source& source, const Options& o, int stop_fd) {
  platform::Clock clock = platform::Clock::Real();
  std::unique_ptr<platform::SerialPort> pty;
  int listen_fd = -1;
  std::vector<std::unique_ptr<platform::serial::FdLink>> clients;
  if (o.link == Options::Link::kPty) {
    std::string error;
    pty = platform::OpenSerialPort("pty", 4800, clock, &error);
    if (!pty) {
      std::cerr << "gpssim: " << error << "\n";
      return 1;
    }
    // Takes the opening notice away so that the loop below does not report it on standard error;
    // the bare path is printed instead.
    pty->take_notice();
    std::cout << pty->device_path() << std::endl;  // for the program that reads it
  } else {
    // A copy, because ListenLocal writes the bound port back through the pointer while the options
    // are const.
    int port = o.tcp_port;
    listen_fd = devsim::ListenLocal(&port, "gpssim");
    if (listen_fd < 0) return 1;
    std::cout << "gpssim: serving 127.0.0.1:" << o.tcp_port << std::endl;
  }
  const double start_s = SteadySeconds();
  bool more = true;
  std::vector<TimedLine> lines;
  while (true) {
    // Only the stop signal and new connections wake the poll early. Input from the pty and the
    // clients is collected when it returns, after 20 ms at the latest, and this timeout also sets
    // how promptly due lines go out.
    std::vector<pollfd> ready{{stop_fd, POLLIN, 0}};
    if (listen_fd >= 0) ready.push_back({listen_fd, POLLIN, 0});
    ::poll(ready.data(), ready.size(), 20);
    if (ready[0].revents & POLLIN) break;
    if (listen_fd >= 0) {
      // Takes all the waiting connections. The listening socket does not block, so accept4 fails
      // once none is left and the loop ends. Accepting before the lines are fetched lets a new
      // client have this turn's batch, but nothing sent earlier.
      for (int fd; (fd = accept4(listen_fd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC)) >= 0;) {
        clients.push_back(std::make_unique<platform::serial::FdLink>());
        clients.back()->adopt(fd, true);
      }
    }
    lines.clear();
    // Once the source has ended it is not asked again, but the loop goes on serving the link until
    // a stop signal.
    if (more) more = source.Due(SteadySeconds() - start_s, &lines);
    std::string out;
    // Joined into one string, so the pty and every client get the turn's sentences in a single
    // write.
    for (const TimedLine& line : lines) out += line.line;
    if (pty) {
      pty->read(static_cast<int>(platform::SerialPort::kBufferSize));  // a receiver ignores what it is sent
      if (!out.empty()) pty->write(out);
      for (std::string n = pty->take_notice(); !n.empty(); n = pty->take_notice()) std::cerr << "gpssim: " << n << "\n";
    }
    for (auto it = clients.begin(); it != clients.end();) {
      std::string ignored, why;
      bool dropped = false;
      // Input is drained even when there is nothing to send, so a client that has gone can be
      // dropped between sentences. The short circuit skips the send when the drain has failed.
      const bool alive = (*it)->drain(&ignored, &why) && (out.empty() || (*it)->send(out, &dropped, &why));
      // erase returns the element after the one removed, so the iterator is not advanced a second
      // time.
      it = alive ? it + 1 : clients.erase(it);
    }
  }
  if (listen_fd >= 0) ::close(listen_fd);
  return 0;
}

}  // namespace
}  // namespace gpssim

int main(int argc, char** argv) {
  using namespace gpssim;
  // Command line and input file errors end with status 2, before any link is opened; failures in
  // setting up the link or the signal watch end with 1.
  Options o;
  std::string error;
  bool done = false;
  if (!ParseOptions(argc, argv, &o, &error, &done)) {
    std::cerr << "gpssim: " << error << "\n" << kUsage;
    return 2;
  }
  if (done) return 0;
  std::string text;
  const std::string& path = o.route_path.empty() ? o.replay_path : o.route_path;
  if (!devsim::ReadWholeFile(path, &text)) {
    std::cerr << "gpssim: cannot read " << path << "\n";
    return 2;
  }
  std::unique_ptr<Source> source;
  if (!o.route_path.empty()) {
    Route route;
    if (!route.Load(text, &error)) {
      std::cerr << "gpssim: " << path << ": " << error << "\n";
      return 2;
    }
    // Must come before the source is made, because RouteSource copies the options and stamps its
    // sentences from that copy.
    if (!o.start_given) o.start = UtcOfEpoch(std::time(nullptr));
    source = std::make_unique<RouteSource>(std::move(route), o);
  } else {
    std::vector<TimedLine> lines = ParseNmeaLog(text);
    // An empty list would make the source end at once, and a live link would then sit silent until
    // stopped, so it is refused here.
    if (lines.empty()) {
      std::cerr << "gpssim: " << path << " has no sentences\n";
      return 2;
    }
    source = std::make_unique<ReplaySource>(std::move(lines), o.loop);
  }
  // Standard output returns before the signal set-up, so Ctrl-C keeps its default effect and ends
  // such a run directly.
  if (o.link == Options::Link::kStdout) return RunStdout(*source, o.seconds, o.timed);
  // By default, writing to a closed socket would end the whole program and cut off the other
  // clients.
  signal(SIGPIPE, SIG_IGN);  // a client that leaves is noticed on the next send
  const int stop_fd = platform::StopSignalDescriptor();
  if (stop_fd < 0) {
    std::cerr << "gpssim: cannot watch for signals\n";
    return 1;
  }
  const int status = RunLive(*source, o, stop_fd);
  ::close(stop_fd);
  return status;
}
