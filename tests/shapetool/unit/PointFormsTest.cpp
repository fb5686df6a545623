// The csv and JSON forms: what they accept, what they refuse (with the line and the reason), and
// random shapes through each form and back to the same 1536 bytes.

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

#include "files/ShapeCodec.h"
#include "shapetool/CsvForm.h"
#include "shapetool/JsonForm.h"
#include "shapetool/SixByteReal.h"

namespace {

using Reader = bool (*)(std::string_view, ShapePoints&, int&, std::string&);

// Two shapes count as equal when their encoded images match byte for byte. The length is passed
// explicitly because an image holds zero bytes, at which a plain C string would end.
std::string Image(const ShapePoints& points) {
  const ShapeImage image = EncodeShape(points);
  return std::string(reinterpret_cast<const char*>(image.bytes), ShapeImage::kSize);
}

// EXPECT and not ASSERT, since ASSERT can only be used in a function that returns void. A text
// that fails to read marks the test as failed, and the caller goes on with whatever value holds.
Real6 Value(const char* text) {
  Real6 value;
  EXPECT_EQ(ReadReal6(text, value), RealReading::kRead);
  return value;
}

// Random six-byte reals of every size, zeros among them, as the program holds them.
Real6 RandomReal(std::mt19937_64& random) {
  Real6 value;
  const std::uint64_t bits = random();
  // About one draw in 16 keeps the default value, so zeros turn up in most columns of 60.
  if (bits % 16 == 0) return value;
  for (int i = 0; i < 6; ++i) value.bytes[i] = static_cast<std::uint8_t>(bits >> (8 * i));
  if (value.bytes[0] == 0) value.bytes[0] = 0x81;
  return value;
}

// The way round is shape, image, decoded shape, text, shape read back, image. The texts are
// written from the decoded shape, so a loss in DecodeShape shows here as well as one in a writer
// or reader.
TEST(PointForms, RandomShapesComeBackAsTheSameBytes) {
  // The fixed seed makes a failing round come back on the next run.
  std::mt19937_64 random(11);
  for (int round = 0; round < 80; ++round) {
    ShapePoints points;
    // Round 0 is the empty shape and round 1 the full one with 60 points of each kind. The later
    // rounds draw each count from 0 to 60 on its own.
    points.dataCount = round == 0 ? 0 : round == 1 ? 60 : static_cast<int>(random() % 61);
    points.enhCount = round == 0 ? 0 : round == 1 ? 60 : static_cast<int>(random() % 61);
    // Columns count from 1 and are filled to their capacity, past the counts too. With dataCount
    // 10, element 11 holds a random value that has no place in the text, so the images would
    // differ if EncodeShape let it through.
    for (CoordColumn* column : {&points.dataX, &points.dataY, &points.enhX, &points.enhY}) {
      for (int i = 1; i <= kColumnCapacity; ++i) (*column)[i] = RandomReal(random);
    }
    const std::string image = Image(points);
    const ShapePoints stored = DecodeShape(EncodeShape(points)).points;
    struct Form {
      const char* name;
      std::string text;
      Reader read;
    };
    const Form forms[] = {{"csv", CsvText(stored), ReadCsv},
                          {"json", JsonText("r.shp", stored), ReadJson}};
    for (const Form& form : forms) {
      // A new shape for each form, so that nothing the csv reader stored can hide a gap in the
      // JSON reader.
      ShapePoints back;
      int line = 0;
      std::string error;
      ASSERT_TRUE(form.read(form.text, back, line, error))
          << form.name << ":" << line << ": " << error;
      ASSERT_EQ(Image(back), image) << form.name << "\n" << form.text;
    }
  }
}

TEST(CsvForm, AcceptsTheHeaderLeftOutBlankLinesQuotesAndCrLf) {
  // In order: header and plain line ends; no header, CRLF, a blank line and no last line end; a
  // byte order mark, spaces around fields, quotes and a line of spaces; the enhancement point
  // before the data point. The last one works because each kind counts its own index from 1.
  const char* texts[] = {
      "kind,index,x,y\ndata,1,3.25,-1\nenhancement,1,60,2\n",
      "data,1,3.25,-1\r\n\r\nenhancement,1,60,2",
      "\xEF\xBB\xBFkind,index,x,y\n \"data\" , 1 ,3.25, -1\n  \nenhancement,\"1\",6e1,2.0\n",
      "enhancement,1,60,2\ndata,1,3.25,-1\n",
  };
  ShapePoints expected;
  expected.dataCount = 1;
  expected.enhCount = 1;
  expected.dataX[1] = Value("3.25");
  expected.dataY[1] = Value("-1");
  expected.enhX[1] = Value("60");
  expected.enhY[1] = Value("2");
  for (const char* text : texts) {
    ShapePoints points;
    int line = 0;
    std::string error;
    ASSERT_TRUE(ReadCsv(text, points, line, error)) << text << "\n" << line << ": " << error;
    EXPECT_EQ(Image(points), Image(expected)) << text;
  }
}

// A plain line carries neither kind nor index, so its place among the points gives the index: the
// third, 0 and 1e-3, must land in dataX[3] and dataY[3].
TEST(CsvForm, TakesPlainXYLinesAsDataPointsWithOrWithoutAHeader) {
  ShapePoints expected;
  expected.dataCount = 3;
  const char* values[][2] = {{"3.25", "-1"}, {"60", "2"}, {"0", "1e-3"}};
  for (int i = 0; i < 3; ++i) {
    expected.dataX[i + 1] = Value(values[i][0]);
    expected.dataY[i + 1] = Value(values[i][1]);
  }
  // The third text has quoted capitals as its header after a byte order mark, and writes 0.001
  // where the others write 1e-3. Both must round to the same six bytes.
  for (const char* text : {"3.25,-1\n60,2\n0,1e-3\n", "x,y\r\n3.25, -1\r\n\r\n60,2\r\n0,1e-3",
                           "\xEF\xBB\xBF\"X\",\"Y\"\n3.25,-1\n60,\"2\"\n0,0.001\n"}) {
    ShapePoints points;
    int line = 0;
    std::string error;
    ASSERT_TRUE(ReadCsv(text, points, line, error)) << text << "\n" << line << ": " << error;
    EXPECT_EQ(Image(points), Image(expected)) << text;
  }
}

// A text that must be refused. It is a std::string because one JSON case holds a NUL byte in its
// middle.
struct Refusal {
  std::string text;
  // Counted from 1, with header and blank lines included.
  int line;
  // The whole message, compared word for word, so a change of wording in a reader needs the same
  // change here.
  const char* reason;
};

std::string SixtyOne(const char* kind) {
  std::string text = "kind,index,x,y\n";
  for (int i = 1; i <= 61; ++i) text += std::string(kind) + "," + std::to_string(i) + ",1,2\n";
  return text;
}

std::string PlainSixtyOne() {
  std::string text = "x,y\n";
  for (int i = 1; i <= 61; ++i) text += std::to_string(i) + ",2\n";
  return text;
}

TEST(CsvForm, RefusesWithTheLineAndTheReason) {
  // The first line settles the form for the rest: after "1,2" a line with four fields is refused,
  // though it would be good in the other form. A control character in a field is shown as a
  // question mark in the reason.
  const Refusal cases[] = {
      {"data,1,2\n", 1, "expected the 4 fields kind,index,x,y, found 3"},
      {"kind,index,x,y\ndata,1,2,3,4\n", 2, "expected the 4 fields kind,index,x,y, found 5"},
      {"data,1,1,1\ncorner,1,2,3\n", 2, "kind \"corner\" is neither data nor enhancement"},
      {"data,1,1,1\ndata,3,2,3\n", 2, "data point 2 comes next, not 3"},
      {"data,0,1,1\n", 1, "data point 1 comes next, not 0"},
      {"data,one,1,1\n", 1, "index \"one\" is not a whole number (data point 1 comes next)"},
      {"data,1,abc,1\n", 1, "x \"abc\" is not a number"},
      {"data,1,1,\n", 1, "y \"\" is not a number"},
      {"data,1,1,2e38\n", 1, "y \"2e38\" does not fit a six-byte real (magnitudes below 1.7e38)"},
      {"data,1,-1e39,0\n", 1, "x \"-1e39\" does not fit a six-byte real (magnitudes below 1.7e38)"},
      {SixtyOne("data"), 62, "more than 60 data points"},
      {SixtyOne("enhancement"), 62, "more than 60 enhancement points"},
      {"kind,index,x,y\n\n\ndata,1,1\x01,1\n", 4, "x \"1?\" is not a number"},
      // the plain x,y form: its header only on the first line, every line two fields
      {"x,y\n1,2\nx,y\n", 3, "x \"x\" is not a number"},
      {"1,2\n3,4,5\n", 2, "expected the 2 fields x,y, found 3"},
      {"1,2\ndata,1,3,4\n", 2, "expected the 2 fields x,y, found 4"},
      {"x,y\n1,2e38\n", 2, "y \"2e38\" does not fit a six-byte real (magnitudes below 1.7e38)"},
      {PlainSixtyOne(), 62, "more than 60 data points"},
      // One line of a million commas: counted, never held field by field.
      {"data" + std::string(1000000, ','), 1,
       "expected the 4 fields kind,index,x,y, found 1000001"},
  };
  for (const Refusal& c : cases) {
    ShapePoints points;
    int line = 0;
    std::string error;
    // ASSERT, because after an accepted text the line and reason would mean nothing.
    ASSERT_FALSE(ReadCsv(c.text, points, line, error)) << c.text;
    EXPECT_EQ(line, c.line) << c.text;
    EXPECT_EQ(error, c.reason) << c.text;
  }
}

// Members may come in any order and line breaks anywhere between them. The second text checks that
// a number is rounded once, straight from its digits to six bytes.
TEST(JsonForm, AcceptsAnyLayoutAndNumbersInTheirOwnText) {
  const char* text =
      "{\"points\":[{\"y\":-1,\"x\":3.25,\"index\":1,\"kind\":\"data\"},\n"
      "  {\"kind\": \"enhancement\",\n   \"index\": 1, \"x\": 6E1, \"y\": 2.0}]}";
  ShapePoints points;
  int line = 0;
  std::string error;
  ASSERT_TRUE(ReadJson(text, points, line, error)) << line << ": " << error;
  EXPECT_EQ(points.dataCount, 1);
  EXPECT_EQ(points.enhCount, 1);
  EXPECT_EQ(points.dataX[1], Value("3.25"));
  EXPECT_EQ(points.enhX[1], Value("60"));
  // Just below halfway between 1 and the next six-byte real: read as the program reads it, it
  // rounds down to 1; through a double it would become the halfway value and round up.
  const char* halfway =
      "{\"points\": [{\"kind\": \"data\", \"index\": 1, \"x\": "
      "1.0000000000009094938, \"y\": 0}]}";
  ASSERT_TRUE(ReadJson(halfway, points, line, error)) << error;
  // Above 1 the six-byte reals are 2^-39 apart, so halfway to the next is 1 + 2^-40, about
  // 1.0000000000009094947. The text ends in 4938, just below that, and must give 1 exactly.
  EXPECT_EQ(points.dataX[1], (Real6{{0x81, 0, 0, 0, 0, 0}}));
  // Shows that the text is a real trial: doubles near 1 are 2^-52 apart, so the nearest one to it
  // is the halfway value itself.
  EXPECT_EQ(static_cast<double>(1.0000000000009094938), 1 + 0x1p-40);
}

TEST(JsonForm, RefusesWithTheLineAndTheReason) {
  const std::string point = "{\"kind\": \"data\", \"index\": 1, \"x\": 1, \"y\": 2}";
  std::string sixtyOne = "{\"points\": [\n";
  for (int i = 1; i <= 61; ++i) {
    sixtyOne += std::string(i == 1 ? "" : ",\n") +
                "{\"kind\": \"enhancement\", \"index\": " + std::to_string(i) +
                ", \"x\": 1, \"y\": 2}";
  }
  sixtyOne += "\n]}";
  // Where a member is at fault, the line is that member's own and not the one where its point
  // begins: "x" as a text on the third line gives 3. The object with "kind" twice also lacks
  // "index", "x" and "y", yet the repeated member is the reason given. The length 23 in the NUL
  // case is 15 bytes up to the line end, the NUL and the 7 of "garbage"; without it the string
  // would stop at the NUL.
  const Refusal cases[] = {
      {"[]", 1, "a shape's JSON is an object with a \"points\" list"},
      {"{\"file\": \"a\"}", 1, "no \"points\" list"},
      {"{\n\"points\": [],\n\"colour\": 1}", 3,
       "unexpected member \"colour\" (or one given twice): the members are \"file\" and "
       "\"points\""},
      {"{\"points\": {}}", 1, "\"points\" is not a list"},
      {"{\"points\": [1]}", 1, "a point is not an object"},
      {"{\"points\": [\n{\"kind\": \"data\", \"index\": 1, \"x\": 1}]}", 2,
       "the point has no \"y\" member"},
      {"{\"points\": [\n{\"kind\": \"data\", \"kind\": \"data\"}]}", 2,
       "unexpected member \"kind\" (or one given twice): the members are \"kind\", \"index\", "
       "\"x\" "
       "and \"y\""},
      {"{\"points\": [{\"kind\": \"data\",\n \"index\": 1,\n \"x\": \"1\", \"y\": 2}]}", 3,
       "\"x\" is not a number"},
      {"{\"points\": [{\"kind\": 1, \"index\": 1, \"x\": 1, \"y\": 2}]}", 1,
       "\"kind\" is not a text"},
      {"{\"points\": [" + point + ",\n" + point + "]}", 2, "data point 2 comes next, not 1"},
      {"{\"points\": [{\"kind\": \"data\",\n \"index\": 1.5,\n \"x\": 1, \"y\": 2}]}", 2,
       "index \"1.5\" is not a whole number (data point 1 comes next)"},
      {"{\"points\": [{\"kind\": \"data\", \"index\": 1,\n \"x\": 1,\n \"y\": 1e39}]}", 3,
       "y \"1e39\" does not fit a six-byte real (magnitudes below 1.7e38)"},
      {sixtyOne, 62, "more than 60 enhancement points"},
      // The parser would end the text at a NUL byte and leave what follows unread.
      {std::string("{\"points\": []}\n\0garbage", 23), 2, "a NUL byte, which no JSON text holds"},
      {"{\"points\": [\n" + point + "\n,]}", 3,
       "not JSON: syntax error while parsing value - unexpected ']'; expected '[', '{', or a "
       "literal"},
      {"", 1,
       "not JSON: syntax error while parsing value - unexpected end of input; expected "
       "'[', '{', or a literal"},
  };
  for (const Refusal& c : cases) {
    ShapePoints points;
    int line = 0;
    std::string error;
    ASSERT_FALSE(ReadJson(c.text, points, line, error)) << c.text;
    EXPECT_EQ(line, c.line) << c.text;
    EXPECT_EQ(error, c.reason) << c.text;
  }
}

}  // namespace
