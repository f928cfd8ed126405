#pragma once
// A port with the TNC in the program: the station talks to the TNC
// emulator's command dialogue, whose radio is a link to the real device (a
// KISS modem, a server of monitor lines).  Used by the serial port sources only.
#include <fstream>
#include <memory>
#include <string>

#include "shared/platform/clock.h"
#include "shared/platform/serial_port.h"
#include "shared/platform/tnc_emulator.h"

namespace platform::serial {

class TncLinkPort : public SerialPort {
 public:
  // tx_path: the dialogue's transcript ("" for none).
  TncLinkPort(const std::string& spec, std::unique_ptr<SerialPort> link, Clock& clock, const std::string& tx_path);

  void write(std::string_view text) override;
  bool set_baud(int baud) override { return link_->set_baud(baud); }
  // The modem-control lines are the device's, as on a plain serial port.
  void set_dtr(bool on) override {
    SerialPort::set_dtr(on);
    link_->set_dtr(on);
  }
  void set_rts(bool on) override {
    SerialPort::set_rts(on);
    link_->set_rts(on);
  }
  bool dsr() override { return link_->dsr(); }
  bool has_dsr() override { return link_->has_dsr(); }
  bool tx_empty() override { return link_->tx_empty(); }
  int wait_fd() const override { return link_->wait_fd(); }
  bool linked() const override { return link_->linked(); }
  std::string device_path() const override { return link_->device_path(); }

  std::string setting(const std::string& name) const { return tnc_->setting(name); }

 protected:
  // Called once by the kind's constructor: the radio the dialogue sends on.
  void start(std::unique_ptr<TncRadio> radio);
  void poll() override;
  // Moves what the link has to the radio and acts on its events; now_s is
  // the station clock's elapsed time.
  virtual void pump(double now_s) = 0;
  // Passes on the link's errors and notices (notices led by prefix).
  void take_link_events(const std::string& prefix);

  SerialPort& link() { return *link_; }
  const SerialPort& link() const { return *link_; }
  Clock& clock() { return clock_; }
  const TncEmulator& tnc() const { return *tnc_; }

 private:
  std::unique_ptr<SerialPort> link_;
  Clock& clock_;
  std::ofstream transcript_;
  std::unique_ptr<TncEmulator> tnc_;  // after the transcript it writes to
};

}  // namespace platform::serial
