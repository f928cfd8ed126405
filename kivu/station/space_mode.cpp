/*
 * Holds a periodic step that hurries the status beacon while a digipeater is being heard, and a
 * ping sent on the operator's command. The step first lets an old success lapse, then acts on a
 * hearing only if no success stands. Both note in st.space what they last did, which is how a
 * repeat is recognised.
 */
#include "kivu/station/space_mode.h"

#include "kivu/station/display_routines.h"
#include "kivu/model/station.h"
#include "kivu/model/timers.h"
#include "kivu/station/parse_header.h"
#include "kivu/station/beacons.h"
#include "kivu/station/send_to_tnc.h"

namespace kivu {
namespace {

constexpr float kSuccessLife_s = 600;
constexpr float kDigiHeardWindow_s = 9;
constexpr float kFastStatusPeriod_s = 4;
constexpr float kFastStatusSpread_s = 15;
constexpr float kPingQuiet_s = 10;  // a hearer sounds one ping in 10 s
constexpr int kNoteColour = 14;
constexpr int kRefusalColour = 12;

float Now(const Station& st) { return st.platform.clock.timer(); }

void ExpireSuccess(Station& st) {
  if (st.tx.SpaceSuccess && SecondsSince(Now(st), st.decode.SpaceSuccessTime) > kSuccessLife_s)
    st.tx.SpaceSuccess = false;
}

// The first digipeater heard lately, and this hearing not yet acted on.
bool FreshDigiHearing(const Station& st) {
  const float heard_s = st.decode.FirstDigiHeardTime;
  // The equality test works because HurryStatus copies the hearing time unchanged.
  return heard_s != st.space.ActedDigiHeardTime && SecondsSince(Now(st), heard_s) <= kDigiHeardWindow_s;
}

void HurryStatus(Station& st) {
  // Without this mark every pass within the 9 s would draw a new random moment for the same
  // hearing.
  st.space.ActedDigiHeardTime = st.decode.FirstDigiHeardTime;
  st.tx.StatusPeriod = kFastStatusPeriod_s;
  BringStatusBeaconForward(st, Now(st) + st.platform.random.rnd() * kFastStatusSpread_s);
}

// Why a ping may not go out now; "" when it may.
std::string PingRefusal(const Station& st) {
  if (st.Qrt) return " QRT!  No Ping sent.  (F6 to go back on the air)";
  // PingSent comes first because LastPingSent means nothing before the first ping.
  if (st.space.PingSent && SecondsSince(Now(st), st.space.LastPingSent) < kPingQuiet_s)
    return " Ping! sent less than 10 secs ago.  Stations would not hear it again yet.";
  return "";
}

}  // namespace

void SpaceAutoStep(Station& st) {
  if (!st.settings.SpaceAuto) return;
  // Done first, so a success that lapses in this pass no longer holds back the hurry below.
  ExpireSuccess(st);
  if (!st.tx.SpaceSuccess && FreshDigiHearing(st)) HurryStatus(st);
}

void SendPing(Station& st) {
  if (const std::string refusal = PingRefusal(st); !refusal.empty()) {
    ShowBottom(st, refusal, kRefusalColour);
    return;
  }
  SendToTnc(st, SendKind::kSingle, "Ping! de " + OwnCall(st));
  st.space.PingSent = true;
  st.space.LastPingSent = Now(st);
  ShowBottom(st, "Ping!", kNoteColour);
}

}  // namespace kivu
