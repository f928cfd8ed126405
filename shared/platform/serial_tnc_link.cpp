/*
 * Runs the station's dialogue with a TNC inside the program: written text goes to the emulator,
 * and the emulator's output comes back as the bytes this port receives. Both paths call pump()
 * first, with the same clock reading, so that the link is served before the dialogue moves on.
 * start() must come before either, since both use tnc_.
 */
#include "shared/platform/serial_tnc_link.h"

namespace platform::serial {

TncLinkPort::TncLinkPort(const std::string& spec, std::unique_ptr<SerialPort> link, Clock& clock,
                         const std::string& tx_path)
    : SerialPort(spec), link_(std::move(link)), clock_(clock) {
  // The base versions are named so that opening the port does not touch the link's own lines.
  SerialPort::set_dtr(true);
  SerialPort::set_rts(true);
  if (tx_path.empty()) return;
  transcript_.open(tx_path, std::ios::out | std::ios::trunc);
  if (!transcript_) notice(spec + ": cannot write the transcript " + tx_path + "; going on without it");
}

void TncLinkPort::start(std::unique_ptr<TncRadio> radio) {
  tnc_ = std::make_unique<TncEmulator>(std::move(radio), transcript_.is_open() ? &transcript_ : nullptr);
}

void TncLinkPort::write(std::string_view text) {
  const double now_s = clock_.elapsed();
  pump(now_s);
  tnc_->input(text, now_s);
}

void TncLinkPort::poll() {
  const double now_s = clock_.elapsed();
  pump(now_s);
  receive(tnc_->output(now_s));
}

void TncLinkPort::take_link_events(const std::string& prefix) {
  if (const int error_number = link_->take_error()) fail(error_number);
  for (std::string text = link_->take_notice(); !text.empty(); text = link_->take_notice()) notice(prefix + text);
}

}  // namespace platform::serial
