#include "kivu/decode/nmea_fields.h"

#include <cctype>
#include <cstdio>

namespace kivu {
namespace {

bool IsHex(char ch) { return std::isxdigit(static_cast<unsigned char>(ch)) != 0; }
bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

bool AllDigits(std::string_view text) {
  for (char ch : text) {
    if (!IsDigit(ch)) return false;
  }
  return !text.empty();
}

int Number(std::string_view digits) {
  int value = 0;
  for (char ch : digits) value = value * 10 + (ch - '0');
  return value;
}

// The first `width` characters of a degrees-and-minutes field with `degree_digits`
// degree digits ("4807.038" -> "4807.03"); a field with fewer minute decimals
// is filled with zeros ("4807.0" -> "4807.00").  "" when it is not one.
std::string DegreesMinutes(std::string_view field, int degree_digits, int max_degrees) {
  const std::size_t point = static_cast<std::size_t>(degree_digits) + 2;
  const std::size_t width = point + 3;
  if (field.size() < point + 2 || field[point] != '.') return "";
  std::string text(field.substr(0, width));
  while (text.size() < width) text += '0';
  if (!AllDigits(std::string_view(text).substr(0, point)) || !AllDigits(std::string_view(text).substr(point + 1)))
    return "";
  const int degrees = Number(std::string_view(text).substr(0, static_cast<std::size_t>(degree_digits)));
  const int minutes = Number(std::string_view(text).substr(static_cast<std::size_t>(degree_digits), 2));
  if (minutes >= 60 || degrees > max_degrees || (degrees == max_degrees && text.find_first_not_of("0.", point - 2) != std::string::npos))
    return "";
  return text;
}

}  // namespace

std::string NmeaChecksum(std::string_view text) {
  unsigned sum = 0;
  for (char ch : text) sum ^= static_cast<unsigned char>(ch);
  char digits[3];
  std::snprintf(digits, sizeof digits, "%02X", sum & 0xFFu);
  return digits;
}

CheckedSentence CheckNmea(std::string_view sentence) {
  while (!sentence.empty() && (sentence.back() == '\r' || sentence.back() == '\n' || sentence.back() == ' '))
    sentence.remove_suffix(1);
  CheckedSentence checked;
  const std::size_t star = sentence.find('*');
  if (star == std::string_view::npos) {
    checked.body = std::string(sentence);
    return checked;
  }
  checked.body = std::string(sentence.substr(0, star));
  const std::string_view given = sentence.substr(star + 1);
  checked.check = NmeaCheck::kWrong;
  if (given.size() != 2 || !IsHex(given[0]) || !IsHex(given[1]) || checked.body.empty() || checked.body[0] != '$')
    return checked;
  const std::string expected = NmeaChecksum(std::string_view(checked.body).substr(1));
  const bool same = std::toupper(static_cast<unsigned char>(given[0])) == expected[0] &&
                    std::toupper(static_cast<unsigned char>(given[1])) == expected[1];
  if (same) checked.check = NmeaCheck::kGood;
  return checked;
}

std::string NmeaFields::Take(bool required) {
  if (pos_ < 1 || pos_ > kLastPosition) {
    comma_lost_ = true;
    error_ = true;
    pos_ = 1;
  }
  const std::size_t comma = body_.find(',', static_cast<std::size_t>(pos_ - 1));
  if (comma == std::string::npos) {
    error_ = true;
    return "";
  }
  pos_ = static_cast<int>(comma) + 2;
  if (pos_ > kLastPosition) {
    comma_lost_ = true;
    error_ = true;
    pos_ = 1;
    return "";
  }
  std::size_t end = body_.find(',', comma + 1);
  if (end == std::string::npos) end = body_.size();
  std::string field = body_.substr(comma + 1, end - comma - 1);
  if (field.empty() && required) error_ = true;
  return field;
}

std::string NmeaFields::Next() { return Take(true); }
std::string NmeaFields::NextOptional() { return Take(false); }

bool NmeaFields::MoreFields() const {
  if (pos_ < 1 || pos_ > kLastPosition) return false;
  return body_.find(',', static_cast<std::size_t>(pos_ - 1)) != std::string::npos;
}

NmeaTimeField NmeaTime(NmeaFields& fields) {
  const std::string field = fields.NextOptional();
  NmeaTimeField time;
  if (field.size() < 6 || !AllDigits(std::string_view(field).substr(0, 6))) return time;
  if (field.size() > 6 && field[6] != '.') return time;
  const int hours = Number(std::string_view(field).substr(0, 2));
  const int minutes = Number(std::string_view(field).substr(2, 2));
  const int seconds = Number(std::string_view(field).substr(4, 2));
  if (hours > 23 || minutes > 59 || seconds > 60) return time;
  time.present = true;
  time.hhmm = field.substr(0, 4);
  time.mmss = field.substr(2, 4);
  return time;
}

NmeaPosition NmeaLatLon(NmeaFields& fields) {
  NmeaPosition position;
  const bool error_before = fields.error();
  fields.clear_error();
  auto fault = [&]() {
    fields.raise_error();
    return position;
  };
  const std::string latitude = DegreesMinutes(fields.Next(), 2, 90);
  position.read_so_far = latitude;
  if (fields.error() || latitude.empty()) return fault();
  const std::string ns = fields.Next();
  if (fields.error() || (ns != "N" && ns != "S")) return fault();
  position.read_so_far += ns + "/";
  const std::string longitude = DegreesMinutes(fields.Next(), 3, 180);
  position.read_so_far += longitude;
  if (fields.error() || longitude.empty()) return fault();
  const std::string ew = fields.Next();
  if (fields.error() || (ew != "E" && ew != "W")) return fault();
  position.read_so_far += ew;
  position.text = position.read_so_far;
  position.ok = !fields.comma_lost();
  if (error_before) fields.raise_error();
  return position;
}

std::string BadLatLonNotice(std::string_view read_so_far) {
  std::string text(read_so_far.substr(0, 19));
  text.resize(19, ' ');
  return "BAD NMEA L/L: " + text;
}

}  // namespace kivu
