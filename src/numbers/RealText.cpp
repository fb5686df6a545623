#include "numbers/RealText.h"

#include <cstddef>

#include "numbers/DecimalConversion.h"

namespace {

constexpr int kExponentLimit = 4998;
constexpr int kFixedToScientificExponent = 36;
constexpr int kExponentFieldDigits = 4;

// ---- output ----

// The digits of a value as printed: digit(i) past the end reads as '0'.
struct ShownDigits {
  char digits[kSignificantDigits];
  int length;  // 0 for the value 0
  int exponent;

  char Digit(int i) const { return i >= 0 && i < length ? digits[i] : '0'; }
};

ShownDigits MakeDigits(Extended magnitude) {
  ShownDigits s{{}, 0, 0};
  // Not finite values never reach here: every operation that would make one stops the program
  // first. They print as 0 rather than read beyond the digits.
  if (magnitude == 0 || !IsFinite(magnitude)) return s;
  DecimalDigits exact = ExactDecimalDigits(magnitude);
  for (int i = 0; i < kSignificantDigits; ++i) s.digits[i] = exact.digits[i];
  s.length = kSignificantDigits;
  s.exponent = exact.exponent;
  return s;
}

// Keeps the first keep digits, rounded half up by the digit after them.
void CutToShownDigits(ShownDigits& s, int keep) {
  if (keep < 0) {
    s.length = 0;
    return;
  }
  if (keep >= s.length) return;
  bool roundUp = s.digits[keep] >= '5';
  s.length = keep;
  if (!roundUp) return;
  int i = keep - 1;
  for (; i >= 0 && s.digits[i] == '9'; --i) s.digits[i] = '0';
  if (i >= 0) {
    ++s.digits[i];
    return;
  }
  // A carry out of the first digit: the string becomes "1" one decade up.
  s.digits[0] = '1';
  s.length = 1;
  ++s.exponent;
}

// Collects the text of one number in a small buffer, emptied into the sink when full.
class NumberWriter {
 public:
  explicit NumberWriter(RealFieldSink& sink) : sink_(sink) {}
  ~NumberWriter() { Flush(); }
  NumberWriter(const NumberWriter&) = delete;
  NumberWriter& operator=(const NumberWriter&) = delete;

  void Put(char c) {
    if (used_ == kSize) Flush();
    chars_[used_++] = c;
  }
  void Flush() {
    sink_.Chars({chars_, static_cast<std::size_t>(used_)});
    used_ = 0;
  }

 private:
  static constexpr int kSize = 64;
  RealFieldSink& sink_;
  char chars_[kSize];
  int used_ = 0;
};

int ScientificLength(int significant) {
  return 2 + (significant > 1 ? significant : 0) + 6;
}

void WriteScientific(RealFieldSink& sink, const ShownDigits& s, bool negative, int significant,
                     int width) {
  sink.Blanks(width - ScientificLength(significant));
  NumberWriter out(sink);
  out.Put(negative ? '-' : ' ');
  out.Put(s.Digit(0));
  if (significant > 1) {
    out.Put('.');
    for (int i = 1; i < significant; ++i) out.Put(s.Digit(i));
  }
  out.Put('E');
  out.Put(s.exponent >= 0 ? '+' : '-');
  int magnitude = s.exponent >= 0 ? s.exponent : -s.exponent;
  char field[kExponentFieldDigits];
  for (int i = kExponentFieldDigits - 1; i >= 0; --i, magnitude /= 10) {
    field[i] = static_cast<char>('0' + magnitude % 10);
  }
  for (char c : field) out.Put(c);
}

void WriteFixed(RealFieldSink& sink, const ShownDigits& s, bool negative, int decimals, int width) {
  int integerDigits = s.exponent < 0 ? 1 : s.exponent + 1;
  int length = (negative ? 1 : 0) + integerDigits + (decimals > 0 ? 1 + decimals : 0);
  sink.Blanks(width - length);
  NumberWriter out(sink);
  if (negative) out.Put('-');
  int next = 0;  // the next digit of the string to write
  if (s.exponent < 0) {
    out.Put('0');
  } else {
    for (; next < integerDigits; ++next) out.Put(s.Digit(next));
  }
  if (decimals <= 0) return;
  out.Put('.');
  int zeros = s.exponent < -1 ? -s.exponent - 1 : 0;
  if (zeros > decimals) zeros = decimals;
  for (int i = 0; i < zeros; ++i) out.Put('0');
  for (int i = zeros; i < decimals; ++i, ++next) out.Put(s.Digit(next));
}

// ---- input ----

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// The value of a digit in base 10 or 16, or -1 for a character that is no digit there.
int DigitValue(char c, bool hex) {
  if (IsDigit(c)) return c - '0';
  if (hex && c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (hex && c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The significant digits of the mantissa text and the power of ten that scales them.
class SignificantDigits {
 public:
  void Add(char c, bool isFraction) {
    if (isFraction) --scale_;
    std::uint8_t digit = static_cast<std::uint8_t>(c - '0');
    if (count_ == 0 && digit == 0) return;  // leading zeros carry nothing
    if (count_ < kMaxDecimalDigits - 1) {
      digits_[count_++] = digit;
      return;
    }
    // Beyond the room only whether anything but zeros follows matters for the rounding.
    ++scale_;
    if (digit != 0) sticky_ = true;
  }
  // Trailing zeros move into the scale so that the digits stay short; dropped digits that were
  // not all zero leave one last digit 1 below the kept ones.
  void Finish() {
    if (sticky_) {
      digits_[count_++] = 1;
      --scale_;
      return;
    }
    while (count_ > 0 && digits_[count_ - 1] == 0) {
      --count_;
      ++scale_;
    }
  }
  const std::uint8_t* Digits() const { return digits_; }
  int Count() const { return count_; }
  int Scale() const { return scale_; }

 private:
  std::uint8_t digits_[kMaxDecimalDigits];
  int count_ = 0;
  int scale_ = 0;  // minus the number of fraction digits, plus the digits dropped at the end
  bool sticky_ = false;
};

// A left-to-right scan of the text; Position() is the 1-based place of the next character.
class Scanner {
 public:
  explicit Scanner(std::string_view text) : text_(text) {}
  char Peek() const { return at_ < text_.size() ? text_[at_] : '\0'; }
  bool AtEnd() const { return at_ >= text_.size(); }
  void Take() { ++at_; }
  bool TakeIf(char c) {
    if (AtEnd() || text_[at_] != c) return false;
    ++at_;
    return true;
  }
  int Position() const { return static_cast<int>(at_) + 1; }

 private:
  std::string_view text_;
  std::size_t at_ = 0;
};

// The exponent after "E": an optional sign, then decimal digits or "$" and hexadecimal digits.
// Returns false when no digit follows. Large values are held at a bound far beyond the limit.
bool ScanExponent(Scanner& scan, int& exponent) {
  constexpr int kBound = 1000000;
  bool negative = scan.TakeIf('-');
  if (!negative) scan.TakeIf('+');
  bool hex = scan.TakeIf('$');
  int base = hex ? 16 : 10;
  int value = 0;
  bool any = false;
  for (int digit = DigitValue(scan.Peek(), hex); digit >= 0; digit = DigitValue(scan.Peek(), hex)) {
    scan.Take();
    any = true;
    value = value * base + digit;
    if (value > kBound) value = kBound;
  }
  exponent = negative ? -value : value;
  return any;
}

// The common form in one pass: blanks, an optional sign, digits with an optional point among
// or after them, at least one digit and at most 19, nothing after. False for anything else,
// which the general scan takes.
bool ParsePlainReal(std::string_view text, Extended& value) {
  const char* at = text.data();
  const char* const end = at + text.size();
  while (at != end && *at == ' ') ++at;
  const bool negative = at != end && *at == '-';
  if (at != end && (*at == '-' || *at == '+')) ++at;
  std::uint64_t whole = 0;
  const char* const integer = at;
  for (; at != end && IsDigit(*at); ++at)
    whole = whole * 10 + static_cast<std::uint64_t>(*at - '0');
  std::ptrdiff_t digits = at - integer;
  int scale = 0;
  if (at != end && *at == '.') {
    const char* const fraction = ++at;
    for (; at != end && IsDigit(*at); ++at) {
      whole = whole * 10 + static_cast<std::uint64_t>(*at - '0');
    }
    scale = static_cast<int>(fraction - at);
    digits += at - fraction;
  }
  if (at != end || digits == 0 || digits > kWholeDecimalDigits) return false;
  Extended magnitude;
  if (!WholeDecimalToExtended(whole, scale, magnitude)) return false;
  value = negative && magnitude != 0 ? -magnitude : magnitude;  // no negative zero
  return true;
}

Extended Fail(int position, int& errorPosition) {
  errorPosition = position;
  return 0;
}

}  // namespace

void FormatReal(RealFieldSink& sink, Extended value, int width, int decimals) {
  bool negative = value < 0;
  ShownDigits s = MakeDigits(Abs(value));
  bool fixed = decimals >= 0;
  int significant = width - 8;
  if (significant < 2) significant = 2;
  if (significant > kSignificantDigits) significant = kSignificantDigits;
  if (fixed && s.exponent >= kFixedToScientificExponent) {
    fixed = false;
    significant = kSignificantDigits;
  }
  CutToShownDigits(s, fixed ? s.exponent + 1 + decimals : significant);
  if (fixed) {
    WriteFixed(sink, s, negative, decimals, width);
  } else {
    WriteScientific(sink, s, negative, significant, width);
  }
}

Extended ParseReal(std::string_view text, int& errorPosition) {
  errorPosition = 0;
  if (Extended value; ParsePlainReal(text, value)) return value;
  Scanner scan(text);
  while (scan.TakeIf(' ')) {
  }
  bool negative = scan.TakeIf('-');
  if (!negative) scan.TakeIf('+');
  SignificantDigits mantissa;
  bool taken = false;
  for (; IsDigit(scan.Peek()); scan.Take(), taken = true) mantissa.Add(scan.Peek(), false);
  if (scan.TakeIf('.')) {
    taken = true;  // a lone point is accepted and means 0
    for (; IsDigit(scan.Peek()); scan.Take()) mantissa.Add(scan.Peek(), true);
  }
  if (!taken) return Fail(scan.Position(), errorPosition);
  int exponent = 0;
  if (scan.TakeIf('E') || scan.TakeIf('e')) {
    if (!ScanExponent(scan, exponent)) return Fail(scan.Position(), errorPosition);
    if (exponent < -kExponentLimit || exponent > kExponentLimit) {
      return Fail(scan.Position(), errorPosition);
    }
  }
  if (!scan.AtEnd()) return Fail(scan.Position(), errorPosition);
  mantissa.Finish();
  Extended magnitude;
  if (!DecimalToExtended(mantissa.Digits(), mantissa.Count(), exponent + mantissa.Scale(),
                         magnitude)) {
    return Fail(scan.Position(), errorPosition);  // beyond the extended range
  }
  return negative && magnitude != 0 ? -magnitude : magnitude;  // no negative zero
}
