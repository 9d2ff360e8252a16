// Part of Tarnwick, under the MIT licence (see LICENSE).
#include "lake/pictures.h"

#include <algorithm>
#include <optional>
#include <string>

#include "core/fatal.h"

namespace tw {

namespace {

constexpr size_t kHeaderSize = 128;
// The palette step reads this much of the file in one go, header and all.
constexpr size_t kPaletteReadSize = 246;
constexpr size_t kColourMapOffset = 16;
constexpr size_t kReadBufferSize = 2048;
// Four planes of 80 bytes, plus a run of up to 63 bytes that crosses the
// end of a line.
constexpr size_t kLineBufferSize = 386;
constexpr int kMaxLineBytes = 320;
constexpr int kScreenRowBytes = kScreenWidth / 8;
// The 256-colour palette some painting programs append to every picture.
constexpr size_t kAppendedPaletteSize = 769;
// The most a picture the reader can show takes: the header, every byte of
// the screen's 350 rows of the widest line written as a pair (the worst
// the packing can do) and an appended palette. Only that much is read; a
// larger file is a damaged picture.
constexpr size_t kPictureFileLimit =
    kHeaderSize + 2 * size_t(kScreenHeight) * kMaxLineBytes + kAppendedPaletteSize;
// File names are held as the reader's messages show them.
constexpr size_t kMaxNameLength = 12;

constexpr uint8_t kPcxManufacturer = 10;
constexpr uint8_t kRunLengthEncoding = 1;
constexpr uint8_t kRunMarker = 0xC0;
constexpr uint8_t kRunLengthMask = 0x3F;

struct PcxHeader {
  uint8_t manufacturer = 0;
  uint8_t encoding = 0;
  uint8_t bitsPerPixel = 0;
  int xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  int planes = 0;
  int bytesPerLine = 0;

  int width() const { return xMax - xMin + 1; }
  int lineBytes() const { return planes * bytesPerLine; }
};

int Word(std::string_view bytes, size_t at) {
  return static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8;
}

PcxHeader ParseHeader(std::string_view bytes) {
  PcxHeader h;
  h.manufacturer = static_cast<uint8_t>(bytes[0]);
  h.encoding = static_cast<uint8_t>(bytes[2]);
  h.bitsPerPixel = static_cast<uint8_t>(bytes[3]);
  h.xMin = Word(bytes, 4);
  h.yMin = Word(bytes, 6);
  h.xMax = Word(bytes, 8);
  h.yMax = Word(bytes, 10);
  h.planes = static_cast<uint8_t>(bytes[65]);
  h.bytesPerLine = Word(bytes, 66);
  return h;
}

// A header this reader can decode without reading or writing outside its
// buffers: a run-length encoded picture of one to four bit planes whose
// lines fit the line buffer and whose bytes per line cover its width.
bool IsShowable(const PcxHeader& h) {
  if (h.manufacturer != kPcxManufacturer || h.encoding != kRunLengthEncoding) return false;
  if (h.bitsPerPixel != 1 || h.planes < 1 || h.planes > 4) return false;
  if (h.bytesPerLine == 0 || h.lineBytes() > kMaxLineBytes) return false;
  if (h.xMax < h.xMin || h.yMax < h.yMin) return false;
  return h.bytesPerLine >= std::min((h.width() + 7) / 8, kScreenRowBytes);
}

std::string HeldName(std::string_view fileName) {
  return std::string(fileName.substr(0, kMaxNameLength));
}

// Decodes the run-length encoded lines that follow the header. The file is
// taken in 2048-byte blocks, and a run may end in the next line: what it
// owes that line is kept until the line is decoded.
class PcxLineDecoder {
 public:
  explicit PcxLineDecoder(std::string_view file) : file_(file), filePos_(kHeaderSize) {}

  // Fills the first `total` bytes of the line buffer; false when the file
  // ends first.
  bool decodeLine(int total) {
    int filled = 0;
    for (; owed_ > 0; --owed_) line_[filled++] = runValue_;
    while (filled < total) {
      uint8_t b;
      if (!nextByte(b)) return false;
      if (b < kRunMarker) {
        line_[filled++] = b;
        continue;
      }
      const int count = b & kRunLengthMask;
      if (!nextByte(runValue_)) return false;
      for (int i = 0; i < count; ++i) line_[filled++] = runValue_;
    }
    owed_ = filled - total;
    return true;
  }

  const uint8_t* line() const { return line_.data(); }

 private:
  bool nextByte(uint8_t& b) {
    if (bufferIndex_ == bufferFill_ && !refill()) return false;
    b = buffer_[bufferIndex_++];
    return true;
  }

  bool refill() {
    bufferFill_ = std::min(kReadBufferSize, file_.size() - filePos_);
    std::copy_n(file_.begin() + filePos_, bufferFill_, buffer_.begin());
    filePos_ += bufferFill_;
    bufferIndex_ = 0;
    return bufferFill_ > 0;
  }

  std::string_view file_;
  size_t filePos_;
  std::array<uint8_t, kReadBufferSize> buffer_{};
  size_t bufferFill_ = 0, bufferIndex_ = 0;
  std::array<uint8_t, kLineBufferSize> line_{};
  int owed_ = 0;
  uint8_t runValue_ = 0;
};

// Writes one plane row into bit `plane` of the pixels of screen row y,
// leaving the other planes as they are; pixels beyond the row's bytes keep
// their colour.
void WritePlaneRow(Page& page, int y, int plane, const uint8_t* bytes, int count) {
  auto& row = page[y];
  const uint8_t keep = static_cast<uint8_t>(~(1 << plane) & 0x0F);
  for (int i = 0; i < count; ++i) {
    for (int bit = 0; bit < 8; ++bit) {
      uint8_t& pixel = row[i * 8 + bit];
      const bool set = (bytes[i] >> (7 - bit)) & 1;
      pixel = static_cast<uint8_t>((pixel & keep) | (set ? 1 << plane : 0));
    }
  }
}

// One decoded line onto screen row y, plane by plane. In the last byte of
// a picture narrower than the screen, the bits beyond its width are written
// clear.
void DrawLine(Page& page, int y, const PcxHeader& h, const uint8_t* line) {
  const int width = h.width();
  int count = (width + 7) / 8;
  uint8_t lastMask = width % 8 == 0 ? 0xFF : static_cast<uint8_t>(0xFF << (8 - width % 8));
  // Wider than the screen: the row is cut at the screen's edge, whole.
  if (count > kScreenRowBytes) {
    count = kScreenRowBytes;
    lastMask = 0xFF;
  }
  std::array<uint8_t, kScreenRowBytes> planeRow{};
  for (int plane = 0; plane < h.planes; ++plane) {
    std::copy_n(line + plane * h.bytesPerLine, count, planeRow.begin());
    planeRow[count - 1] &= lastMask;
    WritePlaneRow(page, y, plane, planeRow.data(), count);
  }
}

[[noreturn]] void RefuseNotPcx(Game& g) {
  ExitWithMessage(g, {"ERROR", "This is not a valid PCX image file."}, 0);
}

}  // namespace

uint8_t PcxPaletteValue(uint8_t red, uint8_t green, uint8_t blue) {
  // Per component: the bit that adds 55h and the bit that adds AAh.
  auto bits = [](uint8_t level, uint8_t low, uint8_t high) -> uint8_t {
    switch (level) {
      case 0x55: return low;
      case 0xAA: return high;
      case 0xFF: return static_cast<uint8_t>(low | high);
      default: return 0;
    }
  };
  return static_cast<uint8_t>(bits(red, 32, 4) | bits(green, 16, 2) | bits(blue, 8, 1));
}

void LoadPcxPalette(Game& g, std::string_view fileName) {
  FileBytes read = g.platform.files.read(fileName, kPictureFileLimit);
  if (!read && read.reason() == FileProblem::TooLarge) RunTimeIoError(g, kDiskReadError, fileName);
  if (!read) RunTimeIoError(g, kFileNotFound, fileName);
  const std::string& file = *read;
  if (file.size() < kPaletteReadSize) RunTimeIoError(g, kDiskReadError, fileName);
  for (int n = 0; n < kPaletteSize; ++n) {
    const size_t at = kColourMapOffset + 3 * size_t(n);
    g.gfx.setPalette(
        n, PcxPaletteValue(static_cast<uint8_t>(file[at]), static_cast<uint8_t>(file[at + 1]),
                           static_cast<uint8_t>(file[at + 2])));
  }
}

void ShowPcxPicture(Game& g, std::string_view fileName) {
  const std::string name = HeldName(fileName);
  FileBytes read = g.platform.files.read(name, kPictureFileLimit);
  // A file larger than any picture the reader can show is a damaged one.
  if (!read && read.reason() == FileProblem::TooLarge) ReportFileError(g, kFileReadError, name);
  if (!read) ReportFileError(g, kFileOpenError, name);
  const std::string& file = *read;
  if (file.size() < kHeaderSize) ReportFileError(g, kFileReadError, name);
  const PcxHeader header = ParseHeader(file);
  if (!IsShowable(header)) RefuseNotPcx(g);

  Framebuffer& fb = g.platform.fb;
  PcxLineDecoder decoder(file);
  // Rows keep their place below the top of the screen, so at most its 350
  // rows are read; those that would fall off its bottom are not decoded.
  const int lastRow = std::min(header.yMax, kScreenHeight - 1);
  for (int y = header.yMin; y <= lastRow; ++y) {
    if (!decoder.decodeLine(header.lineBytes())) ReportFileError(g, kFileReadError, name);
    DrawLine(fb.active(), y, header, decoder.line());
  }
  fb.touch();
}

void ShowTitlePicture(Game& g) {
  LoadPcxPalette(g, kTitlePictureName);
  ShowPcxPicture(g, kTitlePictureName);
}

void ReportFileError(Game& g, int kind, std::string_view fileName) {
  const std::string name(fileName);
  std::string message;
  switch (kind) {
    case kFileOpenError: message = "Can't open file - " + name; break;
    case kFileCloseError: message = "Error closing file - " + name + " - disk may be full"; break;
    case kFileReadError: message = "Error reading file - " + name; break;
    default: message = "Error doing file I/O - " + name; break;
  }
  ExitWithMessage(g, {"ERROR", message}, 0);
}

}  // namespace tw
