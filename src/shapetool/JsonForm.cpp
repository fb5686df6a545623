/*
 * Writes a shape's points as JSON text and reads such text back. Writing joins strings, with the
 * library used just to quote the file's name. Reading builds no tree: the library's parser pulls
 * characters through CountingIterator, which notes the line in a LinePlace, and calls PointsReader
 * for each token. That reader tracks where it stands in where_, gathers one point's members, and
 * hands them to a PointCollector at the point's closing brace. Iterators and reader must share one
 * LinePlace, or faults would name wrong lines.
 */
#include "shapetool/JsonForm.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>

#include "shapetool/PointCollector.h"
#include "shapetool/ShortestDecimal.h"

namespace {

using Json = nlohmann::json;

// The columns count from 1, as the written index does. The calls for both kinds share first, so a
// comma also parts the last data point from the first enhancement point.
void AddPoints(std::string& text, bool& first, const char* kind, const CoordColumn& x,
               const CoordColumn& y, int count) {
  for (int i = 1; i <= count; ++i) {
    text += first ? "\n" : ",\n";
    first = false;
    text += std::string("    {\"kind\": \"") + kind + "\", \"index\": " + std::to_string(i) +
            ", \"x\": " + ShortestDecimal(x[i]) + ", \"y\": " + ShortestDecimal(y[i]) + "}";
  }
}

// Where the parser stands in the text: the line of the last character it took that is no blank.
// (The parser looks at most one character past a token, and never past a line end into the
// next token, so at each event this is the token's own line.)
struct LinePlace {
  int line = 1;
  int tokenLine = 1;
};

// The parser copies its iterators, so the count is kept outside them, in a LinePlace that has to
// outlive every copy.
class CountingIterator {
 public:
  using iterator_category = std::input_iterator_tag;
  using value_type = char;
  using difference_type = std::ptrdiff_t;
  using pointer = const char*;
  using reference = const char&;

  CountingIterator(const char* at, LinePlace* place) : at_(at), place_(place) {}
  reference operator*() const { return *at_; }
  CountingIterator& operator++() {
    const char c = *at_;
    if (c == '\n') {
      ++place_->line;
    } else if (c != ' ' && c != '\t' && c != '\r') {
      place_->tokenLine = place_->line;
    }
    ++at_;
    return *this;
  }
  CountingIterator operator++(int) {
    CountingIterator before = *this;
    ++*this;
    return before;
  }
  bool operator==(const CountingIterator& other) const { return at_ == other.at_; }
  bool operator!=(const CountingIterator& other) const { return at_ != other.at_; }

 private:
  const char* at_;
  LinePlace* place_;
};

// The members of one point as they come, each with its line.
struct PointMember {
  std::optional<std::string> text;
  int line = 0;
};

// A handler returns false to stop the parse, so faultLine and fault hold the first fault met.
class PointsReader final : public nlohmann::json_sax<Json> {
 public:
  explicit PointsReader(const LinePlace& place) : place_(place) {}

  bool null() override { return Value(ValueKind::kOther, "null"); }
  bool boolean(bool) override { return Value(ValueKind::kOther, "true or false"); }
  bool number_integer(number_integer_t value) override {
    return Value(ValueKind::kNumber, std::to_string(value));
  }
  bool number_unsigned(number_unsigned_t value) override {
    return Value(ValueKind::kNumber, std::to_string(value));
  }
  // The token's own text goes on and the double is dropped, so a coordinate is not rounded here;
  // an index written 1.0 stays "1.0", which PointCollector refuses as no whole number.
  bool number_float(number_float_t, const string_t& text) override {
    return Value(ValueKind::kNumber, text);
  }
  bool string(string_t& text) override { return Value(ValueKind::kString, text); }
  bool binary(binary_t&) override { return Value(ValueKind::kOther, "binary"); }

  bool start_object(std::size_t) override {
    switch (where_) {
      case Where::kStart:
        where_ = Where::kTopMembers;
        return true;
      case Where::kPointList:
        where_ = Where::kPointMembers;
        // A member counts as given once its text is set; texts left from the point before would
        // make this point's "kind" look given twice.
        for (PointMember& member : point_) member = PointMember{};
        pointLine_ = place_.tokenLine;
        return true;
      default:
        return Value(ValueKind::kOther, "an object");
    }
  }
  bool end_object() override {
    if (where_ == Where::kTopMembers) {
      where_ = Where::kEnd;
      // The list must be there but may be empty: {"points": []} reads as a shape without points.
      return sawPoints_ || Fail(place_.tokenLine, "no \"points\" list");
    }
    where_ = Where::kPointList;  // the end of a point: nothing else can end here
    return TakePoint();
  }
  bool start_array(std::size_t) override {
    if (where_ == Where::kPointsValue) {
      where_ = Where::kPointList;
      sawPoints_ = true;
      return true;
    }
    return Value(ValueKind::kOther, "a list");
  }
  bool end_array() override {
    where_ = Where::kTopMembers;  // only the point list is ever open
    return true;
  }
  bool key(string_t& name) override {
    if (where_ == Where::kTopMembers) {
      if (name == "file" && !sawFile_) {
        sawFile_ = true;
        where_ = Where::kFileValue;
        return true;
      }
      if (name == "points" && !sawPoints_) {
        where_ = Where::kPointsValue;
        return true;
      }
      return Fail(place_.tokenLine, MemberFault(name, "\"file\" and \"points\""));
    }
    for (member_ = 0; member_ < kPointMembers; ++member_) {
      if (name == kMemberNames[member_]) break;
    }
    if (member_ == kPointMembers || point_[member_].text) {
      return Fail(place_.tokenLine, MemberFault(name, "\"kind\", \"index\", \"x\" and \"y\""));
    }
    where_ = Where::kPointValue;
    return true;
  }
  bool parse_error(std::size_t, const std::string&,
                   const nlohmann::detail::exception& ex) override {
    // The library's message names its own place first: "... at line 3, column 7: reason".
    std::string reason = ex.what();
    // In a message without "column" the inner search gives npos, the outer one then finds nothing,
    // and the message is kept whole.
    const std::size_t colon = reason.find(": ", reason.find("column"));
    if (colon != std::string::npos) reason = reason.substr(colon + 2);
    return Fail(place_.line, "not JSON: " + reason);
  }

  const ShapePoints& Points() const { return collector_.Points(); }
  int faultLine = 0;
  std::string fault;

 private:
  enum class Where {
    kStart,
    kTopMembers,
    kFileValue,
    kPointsValue,
    kPointList,
    kPointMembers,
    kPointValue,
    kEnd
  };
  enum class ValueKind { kNumber, kString, kOther };
  static constexpr int kPointMembers = 4;
  static constexpr const char* kMemberNames[kPointMembers] = {"kind", "index", "x", "y"};

  bool Fail(int line, std::string reason) {
    faultLine = line;
    fault = std::move(reason);
    return false;
  }
  static std::string MemberFault(const std::string& name, const char* members) {
    return "unexpected member " + Quoted(name) + " (or one given twice): the members are " +
           members;
  }

  // Takes each plain value, and each object or list standing where none may, and judges it by
  // where_. It accepts only a text for "file" and a value of the right kind for a point's member;
  // after either, the next member may come.
  bool Value(ValueKind kind, const std::string& text) {
    const int line = place_.tokenLine;
    switch (where_) {
      case Where::kStart:
        return Fail(line, "a shape's JSON is an object with a \"points\" list");
      case Where::kFileValue:
        where_ = Where::kTopMembers;
        return kind == ValueKind::kString || Fail(line, "\"file\" is not a text");
      case Where::kPointsValue:
        return Fail(line, "\"points\" is not a list");
      case Where::kPointList:
        return Fail(line, "a point is not an object");
      case Where::kPointValue: {
        const bool wantText = member_ == 0;
        const ValueKind wanted = wantText ? ValueKind::kString : ValueKind::kNumber;
        if (kind != wanted) {
          return Fail(line, std::string("\"") + kMemberNames[member_] + "\" is not " +
                                (wantText ? "a text" : "a number"));
        }
        point_[member_] = {text, line};
        where_ = Where::kPointMembers;
        return true;
      }
      default:
        return Fail(line, "unexpected value");
    }
  }

  bool TakePoint() {
    // Members may come in any order, so a missing one shows only at the closing brace. The first
    // missing in the order of kMemberNames is named: "kind" when only "x" was given.
    for (int m = 0; m < kPointMembers; ++m) {
      if (!point_[m].text) {
        return Fail(place_.tokenLine,
                    std::string("the point has no \"") + kMemberNames[m] + "\" member");
      }
    }
    std::string reason;
    PointPart at;
    if (collector_.Add(*point_[0].text, *point_[1].text, *point_[2].text, *point_[3].text, reason,
                       at)) {
      return true;
    }
    // PointPart and kMemberNames hold the same order, so the part at fault indexes point_: kX is
    // 2, where "x" is kept. Keep the two in step, and likewise the words "more than" with the
    // reason PointCollector::Add gives for a full column.
    const int part = static_cast<int>(at);
    // A point beyond the 60th is named by the line it begins on.
    const bool whole = reason.rfind("more than", 0) == 0;
    return Fail(whole ? pointLine_ : point_[part].line, reason);
  }

  const LinePlace& place_;
  Where where_ = Where::kStart;
  bool sawFile_ = false;
  bool sawPoints_ = false;
  int member_ = 0;
  PointMember point_[kPointMembers];
  int pointLine_ = 0;
  PointCollector collector_;
};

}  // namespace

std::string JsonText(const std::string& fileName, const ShapePoints& points) {
  // dump adds the quotes and escapes. With replace, bytes that are not UTF-8 become U+FFFD; the
  // default handler would throw on them.
  const std::string name = Json(fileName).dump(-1, ' ', false, Json::error_handler_t::replace);
  std::string text = "{\n  \"file\": " + name + ",\n  \"points\": [";
  bool first = true;
  AddPoints(text, first, "data", points.dataX, points.dataY, points.dataCount);
  AddPoints(text, first, "enhancement", points.enhX, points.enhY, points.enhCount);
  // If first is still true no point was written, and the list closes at once as [].
  text += first ? "]\n}\n" : "\n  ]\n}\n";
  return text;
}

bool ReadJson(std::string_view text, ShapePoints& points, int& faultLine, std::string& error) {
  // The parser takes a NUL byte for the end of the text and would leave what follows unread: no
  // JSON text holds one.
  if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos) {
    faultLine = 1 + static_cast<int>(std::count(text.begin(), text.begin() + nul, '\n'));
    error = "a NUL byte, which no JSON text holds";
    return false;
  }
  LinePlace place;
  PointsReader reader(place);
  const char* begin = text.data();
  const char* end = begin + text.size();
  const bool read =
      Json::sax_parse(CountingIterator(begin, &place), CountingIterator(end, &place), &reader);
  if (!read) {
    faultLine = reader.faultLine;
    error = reader.fault;
    return false;
  }
  // The caller's points are replaced only here, so a failed read leaves them as they were.
  points = reader.Points();
  return true;
}
