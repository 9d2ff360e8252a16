// Part of Tarnwick, under the MIT licence (see LICENSE).
// The PCX reader of the title picture: palette, decoding, drawing and the
// refusals and file-error reports.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/fatal.h"
#include "lake/pictures.h"
#include "platform/headless/headless_backend.h"
#include "test_temp.h"

namespace tw::testing {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

struct PcxShape {
  int xMin = 0, yMin = 0, xMax = 7, yMax = 0;
  int planes = 1;
  int bytesPerLine = 1;
  uint8_t manufacturer = 10, encoding = 1, bitsPerPixel = 1;
};

void PutWord(Bytes& b, size_t at, int value) {
  b[at] = static_cast<uint8_t>(value & 0xFF);
  b[at + 1] = static_cast<uint8_t>(value >> 8);
}

Bytes Header(const PcxShape& s, const Bytes& colourMap = {}) {
  Bytes h(128, 0);
  h[0] = s.manufacturer;
  h[1] = 5;
  h[2] = s.encoding;
  h[3] = s.bitsPerPixel;
  PutWord(h, 4, s.xMin);
  PutWord(h, 6, s.yMin);
  PutWord(h, 8, s.xMax);
  PutWord(h, 10, s.yMax);
  std::copy(colourMap.begin(), colourMap.end(), h.begin() + 16);
  h[65] = static_cast<uint8_t>(s.planes);
  PutWord(h, 66, s.bytesPerLine);
  return h;
}

// Run-length encodes the bytes as one stream, so runs go on across the ends
// of lines wherever the data lets them.
Bytes Encode(const Bytes& data) {
  Bytes out;
  for (size_t i = 0; i < data.size();) {
    size_t run = 1;
    while (i + run < data.size() && data[i + run] == data[i] && run < 63) ++run;
    if (run > 1 || data[i] >= 0xC0) out.push_back(static_cast<uint8_t>(0xC0 | run));
    out.push_back(data[i]);
    i += run;
  }
  return out;
}

Bytes Concat(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

class PcxReader : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = TestTempRoot() /
           ("tarnwick-pcx-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    platform_.files.setDirectory(dir_.string());
  }
  void TearDown() override { fs::remove_all(dir_); }

  void put(const std::string& name, const Bytes& content) {
    std::ofstream(dir_ / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(content.data()), std::streamsize(content.size()));
  }
  // Shows the picture over a screen filled with one colour (by default 5,
  // so that pixels a four-plane picture does not cover can be told apart).
  void show(const Bytes& file, int background = 5) {
    const std::string name = "pic.pcx";
    put(name, file);
    for (auto& row : platform_.fb.active()) row.fill(static_cast<uint8_t>(background));
    ShowPcxPicture(game_, name);
  }
  int pixel(int x, int y) const { return platform_.fb.pages[0][y][x]; }
  // Byte i of one plane of screen row y, as the picture stores it.
  int planeByte(int y, int plane, int i) const {
    int byte = 0;
    for (int bit = 0; bit < 8; ++bit) byte = byte << 1 | ((pixel(i * 8 + bit, y) >> plane) & 1);
    return byte;
  }

  // Runs a call that must end the program; gives its console text and sets
  // the exit code.
  template <typename Call>
  std::string exitText(Call call, int& code) {
    ::testing::internal::CaptureStdout();
    code = -1;
    try {
      call();
    } catch (const ProgramExit& exit) {
      code = exit.code;
    }
    return ::testing::internal::GetCapturedStdout();
  }

  fs::path dir_;
  HeadlessBackend backend_{HeadlessOptions{}};
  Platform platform_{backend_};
  Game game_{platform_};
};

TEST(PcxPalette, EachComponentCountsOnlyAtItsFourLevels) {
  struct Case {
    uint8_t r, g, b, value;
  };
  const Case cases[] = {
      {0x00, 0x00, 0x00, 0},
      {0xAA, 0x00, 0x00, 4},
      {0x55, 0x00, 0x00, 32},
      {0xFF, 0x00, 0x00, 36},
      {0x00, 0xAA, 0x00, 2},
      {0x00, 0x55, 0x00, 16},
      {0x00, 0xFF, 0x00, 18},
      {0x00, 0x00, 0xAA, 1},
      {0x00, 0x00, 0x55, 8},
      {0x00, 0x00, 0xFF, 9},
      {0xAA, 0x55, 0x00, 20},
      {0xFF, 0xFF, 0xFF, 63},
      // Anything between the levels adds nothing.
      {0x80, 0x54, 0xFE, 0},
      {0xFF, 0xAB, 0x56, 36},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PcxPaletteValue(c.r, c.g, c.b), c.value)
        << int(c.r) << " " << int(c.g) << " " << int(c.b);
}

TEST_F(PcxReader, ThePaletteComesFromTheColourMap) {
  // The standard palette written as a colour map, but register 3 (cyan)
  // has an off-level green that counts for nothing.
  Bytes map;
  for (uint8_t value : kStandardPalette) {
    auto level = [value](int low, int high) {
      return uint8_t((value & low ? 0x55 : 0) + (value & high ? 0xAA : 0));
    };
    map.push_back(level(32, 4));
    map.push_back(level(16, 2));
    map.push_back(level(8, 1));
  }
  map[3 * 3 + 1] = 0x40;
  Bytes file = Header(PcxShape{}, map);
  file.resize(246, 0);
  put("pic.pcx", file);
  LoadPcxPalette(game_, "PIC.PCX");  // found whatever its case
  auto expected = kStandardPalette;
  expected[3] = 1;  // blue alone
  EXPECT_EQ(platform_.fb.palette, expected);
}

TEST_F(PcxReader, PlanesGiveTheBitsOfTheColourAndPixelsBeyondThePictureStay) {
  PcxShape s;
  s.xMax = 9;  // 10 pixels: two bytes a plane, the second keeping 2 pixels
  s.yMax = 1;
  s.planes = 4;
  s.bytesPerLine = 2;
  // Row 0: pixel i has colour 1 << i for i = 0..3; row 1: pixels 8 and 9
  // have all planes set, and so has the rest of the byte, which is masked.
  Bytes data = {0x80, 0, 0x40, 0, 0x20, 0, 0x10, 0, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0, 0xFF};
  show(Concat(Header(s), Encode(data)));
  EXPECT_EQ(pixel(0, 0), 1);
  EXPECT_EQ(pixel(1, 0), 2);
  EXPECT_EQ(pixel(2, 0), 4);
  EXPECT_EQ(pixel(3, 0), 8);
  EXPECT_EQ(pixel(4, 0), 0);
  EXPECT_EQ(pixel(8, 1), 15);
  EXPECT_EQ(pixel(9, 1), 15);
  EXPECT_EQ(pixel(10, 1), 0);  // masked within the last byte
  EXPECT_EQ(pixel(16, 0), 5);  // beyond the picture's bytes: untouched
  EXPECT_EQ(pixel(0, 2), 5);   // below its rows
}

TEST_F(PcxReader, ARunCrossingTheEndOfALineGoesOnInTheNextLines) {
  PcxShape s;
  s.xMax = 15;
  s.yMax = 3;
  s.bytesPerLine = 2;
  // A run of five bytes covers rows 0 and 1 and the first byte of row 2;
  // a run of two then ends row 2 and starts row 3.
  show(Concat(Header(s), {0xC5, 0xF0, 0xC2, 0x0F, 0x81}), 0);
  const Bytes expected[4] = {{0xF0, 0xF0}, {0xF0, 0xF0}, {0xF0, 0x0F}, {0x0F, 0x81}};
  for (int y = 0; y < 4; ++y) {
    EXPECT_EQ(planeByte(y, 0, 0), expected[y][0]) << y;
    EXPECT_EQ(planeByte(y, 0, 1), expected[y][1]) << y;
  }
}

TEST_F(PcxReader, ARunSplitBetweenTwoBlocksOfTheFileIsKeptWhole) {
  PcxShape s;
  s.xMax = 15;
  s.yMax = 256;
  s.planes = 4;
  s.bytesPerLine = 2;
  // 2047 single bytes put the next run's count at the end of the first
  // 2048-byte block and its value at the start of the second. The run ends
  // row 255 and starts row 256.
  const Bytes tail = {0xC3, 0x22, 0x33, 0x33, 0x33, 0x33, 0x33, 0x33};
  show(Concat(Concat(Header(s), Bytes(2047, 0x11)), tail));
  EXPECT_EQ(planeByte(255, 2, 1), 0x11);
  EXPECT_EQ(planeByte(255, 3, 1), 0x22);
  EXPECT_EQ(planeByte(256, 0, 0), 0x22);
  EXPECT_EQ(planeByte(256, 0, 1), 0x22);
  EXPECT_EQ(planeByte(256, 1, 0), 0x33);
  EXPECT_EQ(planeByte(256, 3, 1), 0x33);
}

TEST_F(PcxReader, ThePictureWidthMasksTheLastByteUpToTheScreenWidth) {
  struct Case {
    int xMin, xMax;
    int planes;
    int lastShownX;  // the rightmost pixel the picture sets
  };
  const Case cases[] = {
      {0, 638, 4, 638},   // 639 wide: the last byte keeps 7 pixels
      {0, 639, 4, 639},   // exactly the screen
      {20, 658, 4, 638},  // Xmin counts only for the width
      {0, 699, 3, 639},   // wider than the screen: cut at its edge, unmasked
      {0, 2, 4, 2},
  };
  for (const Case& c : cases) {
    PcxShape s;
    s.xMin = c.xMin;
    s.xMax = c.xMax;
    s.planes = c.planes;
    s.bytesPerLine = ((c.xMax - c.xMin + 1) + 15) / 16 * 2;
    show(Concat(Header(s), Encode(Bytes(size_t(c.planes * s.bytesPerLine), 0xFF))));
    const int colour = (1 << c.planes) - 1;
    EXPECT_EQ(pixel(0, 0), colour) << c.xMax;
    EXPECT_EQ(pixel(c.lastShownX, 0), colour) << c.xMax;
    if (c.lastShownX < 639) {
      // The rest of the last byte is written clear; after it the screen stays.
      const int byteEnd = c.lastShownX / 8 * 8 + 7;
      for (int x = c.lastShownX + 1; x <= byteEnd; ++x) EXPECT_EQ(pixel(x, 0), 0) << c.xMax;
      if (byteEnd < 639) {
        EXPECT_EQ(pixel(byteEnd + 1, 0), 5) << c.xMax;
      }
    }
  }
}

TEST_F(PcxReader, AtMost350RowsAreReadAndDrawn) {
  struct Case {
    int yMin, yMax;
    int rowsInFile;  // rows of data the file holds
  };
  const Case cases[] = {
      {0, 399, 350},  // 400 rows promised, only the first 350 are read
      {0, 399, 400},
      {100, 499, 250},  // rows keep their place; the screen ends the picture
  };
  for (const Case& c : cases) {
    PcxShape s;
    s.yMin = c.yMin;
    s.yMax = c.yMax;
    s.planes = 4;
    // Odd rows light the first pixel, even rows the last, in all planes.
    Bytes data;
    for (int row = 0; row < c.rowsInFile; ++row) {
      data.insert(data.end(), 4, static_cast<uint8_t>(row % 2 ? 0x80 : 0x01));
    }
    show(Concat(Header(s), Encode(data)));
    for (int y = 0; y < 350; ++y) {
      const int row = y - c.yMin;
      if (row < 0) {
        EXPECT_EQ(pixel(0, y), 5) << y;
        continue;
      }
      EXPECT_EQ(pixel(0, y), row % 2 ? 15 : 0) << c.yMin << " " << y;
      EXPECT_EQ(pixel(7, y), row % 2 ? 0 : 15) << c.yMin << " " << y;
    }
  }
}

TEST_F(PcxReader, ImpossibleHeadersAreRefusedWithoutDrawing) {
  struct Case {
    const char* what;
    PcxShape shape;
  };
  auto with = [](auto change) {
    PcxShape s;
    s.yMax = 1;
    change(s);
    return s;
  };
  const Case cases[] = {
      {"manufacturer", with([](PcxShape& s) { s.manufacturer = 11; })},
      {"encoding", with([](PcxShape& s) { s.encoding = 0; })},
      {"bits per pixel", with([](PcxShape& s) { s.bitsPerPixel = 8; })},
      {"no planes", with([](PcxShape& s) { s.planes = 0; })},
      {"five planes", with([](PcxShape& s) { s.planes = 5; })},
      {"no bytes per line", with([](PcxShape& s) { s.bytesPerLine = 0; })},
      {"line longer than the buffer", with([](PcxShape& s) {
         s.planes = 4;
         s.bytesPerLine = 81;
         s.xMax = 647;
       })},
      {"Ymax below Ymin", with([](PcxShape& s) {
         s.yMin = 5;
         s.yMax = 4;
       })},
      {"Xmax below Xmin", with([](PcxShape& s) {
         s.xMin = 9;
         s.xMax = 8;
       })},
      {"lines shorter than the width", with([](PcxShape& s) {
         s.xMax = 639;
         s.bytesPerLine = 40;
       })},
  };
  for (const Case& c : cases) {
    int code;
    std::string text = exitText([&] { show(Concat(Header(c.shape), Bytes(400, 0x81))); }, code);
    EXPECT_EQ(code, 0) << c.what;
    EXPECT_EQ(text, "ERROR\nThis is not a valid PCX image file.\n") << c.what;
    EXPECT_EQ(pixel(0, 0), 5) << c.what;
  }
}

TEST_F(PcxReader, FileFailuresGiveTheirReports) {
  int code;
  // The title picture missing: its palette, read first, stops the program.
  std::string text = exitText([&] { ShowTitlePicture(game_); }, code);
  EXPECT_EQ(code, kFileNotFound);
  EXPECT_NE(text.find("File not found (Devavo.pic)"), std::string::npos) << text;

  // The palette step reads 246 bytes at once: a shorter file fails there.
  put("short.pcx", Bytes(200, 0));
  text = exitText([&] { LoadPcxPalette(game_, "short.pcx"); }, code);
  EXPECT_EQ(code, kDiskReadError);
  EXPECT_NE(text.find("Disk read error (short.pcx)"), std::string::npos) << text;

  text = exitText([&] { ShowPcxPicture(game_, "nothing-here.pcx"); }, code);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(text, "ERROR\nCan't open file - nothing-here\n");  // names are held to 12

  PcxShape s;
  s.yMax = 9;
  Bytes cutHeader = Header(s);
  cutHeader.resize(100);
  text = exitText([&] { show(cutHeader); }, code);
  EXPECT_EQ(text, "ERROR\nError reading file - pic.pcx\n");
  text = exitText([&] { show(Concat(Header(s), Encode(Bytes(5, 0x42)))); }, code);
  EXPECT_EQ(text, "ERROR\nError reading file - pic.pcx\n");  // rows missing
  EXPECT_EQ(code, 0);
}

// A picture packed at its worst (every byte of the screen's 350 rows of
// the widest line as a pair) with a palette appended still shows; a file
// larger than that cannot be a picture the reader shows, and is never read.
TEST_F(PcxReader, AFileLargerThanAnyShowablePictureIsADamagedOne) {
  PcxShape s;
  s.xMax = 639;
  s.yMax = 349;
  s.planes = 4;
  s.bytesPerLine = 80;
  Bytes worst = Header(s);
  for (int i = 0; i < 350 * 320; ++i) worst.insert(worst.end(), {0xC1, 0xFF});
  worst.insert(worst.end(), 769, 0x0C);
  int code;
  std::string text = exitText([&] { show(worst); }, code);
  EXPECT_EQ(code, -1) << text;  // shown, no report
  EXPECT_EQ(pixel(639, 349), 15);

  worst.push_back(0);
  text = exitText([&] { show(worst); }, code);
  EXPECT_EQ(text, "ERROR\nError reading file - pic.pcx\n");
  text = exitText([&] { LoadPcxPalette(game_, "pic.pcx"); }, code);
  EXPECT_EQ(code, kDiskReadError);
}

TEST_F(PcxReader, FileErrorReportsNameTheirKind) {
  struct Case {
    int kind;
    const char* message;
  };
  const Case cases[] = {
      {kFileOpenError, "Can't open file - A.PIC"},
      {kFileCloseError, "Error closing file - A.PIC - disk may be full"},
      {kFileReadError, "Error reading file - A.PIC"},
      {kFileOtherError, "Error doing file I/O - A.PIC"},
      {9, "Error doing file I/O - A.PIC"},
  };
  for (const Case& c : cases) {
    int code;
    std::string text = exitText([&] { ReportFileError(game_, c.kind, "A.PIC"); }, code);
    EXPECT_EQ(text, std::string("ERROR\n") + c.message + "\n");
    EXPECT_EQ(code, 0);
  }
}

TEST_F(PcxReader, TheTitlePictureLeavesRoomForTheVersionInWhite) {
  platform_.files.setDirectory(TARNWICK_GAME_DIR);
  ShowTitlePicture(game_);
  const Framebuffer& fb = platform_.fb;
  EXPECT_EQ(fb.palette[15], 63);  // the version is written in colour 15
  // Around the version text: one dark colour.
  const int background = pixel(300, 55);
  const Rgb rgb = PaletteValueToRgb(fb.palette[background]);
  EXPECT_LT(rgb.r + rgb.g + rgb.b, 0x100);
  for (int y = 50; y <= 80; ++y)
    for (int x = 290; x <= 430; ++x) ASSERT_EQ(pixel(x, y), background) << x << "," << y;
  // The picture keeps colour 15 for the text.
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x) ASSERT_NE(pixel(x, y), 15) << x << "," << y;
}

}  // namespace
}  // namespace tw::testing
