// PNG, JPEG and PVR readers. libpng and libjpeg report errors by longjmp, so
// the decoding routines below hold only plain C data (no object with a
// destructor) between their setjmp and the end of the decoding; buffers are
// malloc'ed and handed to the image only after a successful decode.
#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <jpeglib.h>
#include <jerror.h>
#include <png.h>

#include "engine/core/log.h"
#include "engine/files/data_manager.h"
#include "engine/files/image.h"

namespace {

constexpr const char16_t* kSender = u"Data Manager";
// The most bytes one refill of the JPEG source asks File::Read for.
constexpr size_t kJpegBufferSize = 4096;
// The most an ancillary PNG chunk may hold (a colour profile, a palette).
constexpr png_alloc_size_t kMaxPngChunkBytes = 1 << 20;

// ---- PNG -------------------------------------------------------------------

struct PngJob {
  // Belongs to ReadPng, which keeps the file open until DecodePng returns.
  File::Handle* file;
  // results
  unsigned char* pixels;  // malloc'ed, row size x height
  uint32_t width;
  uint32_t height;
  int32_t format;
  int failed_stage;  // 0 none, 1 png_struct, 2 png_info, 3 decoding
  char message[256];
};

// libpng requires that an error handler doesn't return. The text is copied into the job, cut to
// 255 characters, and control jumps to the setjmp in DecodePng, which cleans up.
void PngError(png_structp png, png_const_charp message) {
  auto* job = static_cast<PngJob*>(png_get_error_ptr(png));
  std::snprintf(job->message, sizeof(job->message), "%s", message != nullptr ? message : "");
  png_longjmp(png, 1);
}

// Installed so that libpng doesn't print its warnings to the standard error stream; they don't
// stop the decoding.
void PngWarning(png_structp /*png*/, png_const_charp /*message*/) {}

// Expects the colour type after the transformations in DecodePng, where a palette has already
// become RGB or RGBA.
int32_t PngFormat(int colour_type) {
  switch (colour_type) {
    case PNG_COLOR_TYPE_GRAY:
      return zel::ImageL8;
    case PNG_COLOR_TYPE_RGB:
      return zel::ImageRgb8;
    case PNG_COLOR_TYPE_GRAY_ALPHA:
      return zel::ImageL8A8;
    case PNG_COLOR_TYPE_RGB_ALPHA:
      return zel::ImageRgba8;
    default:
      return zel::ImageNone;
  }
}

// Decodes the PNG after its signature. On success job->pixels holds the
// image; on failure everything it allocated is freed.
void DecodePng(PngJob* job) {
  // The job is passed as the error pointer, which is how PngError finds where to put its message.
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, job, PngError, PngWarning);
  if (png == nullptr) {
    job->failed_stage = 1;
    return;
  }
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    job->failed_stage = 2;
    return;
  }
  // Both pointers change after setjmp, and without volatile their values would be indeterminate
  // once a longjmp returns there. The error path needs them to free the buffers.
  unsigned char* volatile pixels = nullptr;
  png_bytep* volatile rows = nullptr;
  // Gives 0 when first called and 1 when PngError jumps back. Either pointer may still be null
  // then, which free accepts.
  if (setjmp(png_jmpbuf(png))) {
    std::free(pixels);
    std::free(rows);
    png_destroy_read_struct(&png, &info, nullptr);
    job->failed_stage = 3;
    return;
  }
  // A larger image fails while its header is read, before any pixel buffer is allocated. A side of
  // 8192 is still accepted, 8193 is not.
  png_set_user_limits(png, zel::kMaxImageDimension, zel::kMaxImageDimension);
  // Text chunks are never used: they are skipped unread, so a length a chunk
  // merely claims is never allocated; other ancillary chunks are bounded.
  static const png_byte kTextChunks[] = {'t', 'E', 'X', 't', 0, 'z', 'T', 'X', 't', 0,
                                         'i', 'T', 'X', 't', 0};
  png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, kTextChunks, 3);
  png_set_chunk_malloc_max(png, kMaxPngChunkBytes);
  png_set_read_fn(png, job->file, cDataManager::PngReadData);
  // ReadPng has already consumed the eight signature bytes, and libpng would otherwise look for
  // them at the current position.
  png_set_sig_bytes(png, 8);
  png_read_info(png, info);

  png_uint_32 width = 0;
  png_uint_32 height = 0;
  int bit_depth = 0;
  int colour_type = 0;
  png_get_IHDR(png, info, &width, &height, &bit_depth, &colour_type, nullptr, nullptr, nullptr);
  // These steps bring the samples to 8 bits and turn a palette into colours, so that the result
  // fits one of the byte formats in PngFormat. They must be requested after png_read_info and
  // before png_read_update_info.
  if (bit_depth == 16) png_set_strip_16(png);
  if (colour_type == PNG_COLOR_TYPE_PALETTE && bit_depth <= 8) png_set_palette_to_rgb(png);
  if (colour_type == PNG_COLOR_TYPE_GRAY && bit_depth < 8) png_set_expand_gray_1_2_4_to_8(png);
  // Transparency given as a palette list or a single colour becomes a full alpha channel, so an
  // RGB file with it ends as RGBA8.
  if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
  // Used when the file states no gamma. With the 2.2 below the product is about 1, so such samples
  // stay practically unchanged.
  double file_gamma = 0.45455;
  if (png_get_valid(png, info, PNG_INFO_gAMA)) png_get_gAMA(png, info, &file_gamma);
  png_set_gamma(png, 2.2, file_gamma);
  png_set_interlace_handling(png);
  // Applies the requests above to info; the row size and colour type read next describe the
  // converted pixels, not those in the file.
  png_read_update_info(png, info);

  size_t row_bytes = png_get_rowbytes(png, info);
  int32_t format = PngFormat(png_get_color_type(png, info));
  // ReadPng copies channels * width * height bytes, so the rows must have exactly that size: 300
  // bytes for an RGB8 image 100 pixels wide.
  if (format != zel::ImageNone &&
      row_bytes != static_cast<size_t>(zel::GetImageFormat(format).channels) * width) {
    png_error(png, "unexpected row size");
  }
  pixels = static_cast<unsigned char*>(std::malloc(row_bytes * height));
  rows = static_cast<png_bytep*>(std::malloc(sizeof(png_bytep) * height));
  // Jumps to the error path above, which frees whichever of the two was allocated.
  if (pixels == nullptr || rows == nullptr) png_error(png, "out of memory");
  for (png_uint_32 y = 0; y < height; ++y) rows[y] = pixels + row_bytes * y;
  png_read_image(png, rows);
  // Reads on to the end chunk, so a file cut off after its pixel data is still refused.
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  std::free(rows);

  // The buffer now belongs to the job, and ReadPng has to free it.
  job->pixels = pixels;
  job->width = width;
  job->height = height;
  job->format = format;
}

// ---- JPEG ------------------------------------------------------------------

struct JpegErrorManager {
  // Must stay the first member: the library knows just this part, and the callbacks cast its
  // address back to the whole struct.
  jpeg_error_mgr pub;
  std::jmp_buf jump;
  // The library's first message (an error or a warning about damaged data),
  // kept for the log instead of going to the standard error stream.
  char message[JMSG_LENGTH_MAX];
};

void JpegKeepMessage(j_common_ptr cinfo) {
  auto* error = reinterpret_cast<JpegErrorManager*>(cinfo->err);
  // Later messages are dropped, so the log names the first cause. This needs message[0] to be 0 at
  // the start, which DecodeJpeg sees to.
  if (error->message[0] == 0) (*cinfo->err->format_message)(cinfo, error->message);
}

struct JpegSourceManager {
  // Must stay first, because cinfo->src points here and is cast back to the whole struct.
  jpeg_source_mgr pub;
  File::Handle* file;
  JOCTET* buffer;
  // TRUE until the first refill succeeds, which tells an empty file from one cut short.
  boolean start_of_file;
};

const JOCTET kEndOfImage[2] = {0xFF, JPEG_EOI};

// Has nothing to release: the buffer lives in the library's pool and ReadJpeg closes the file.
void JpegTermSource(j_decompress_ptr /*cinfo*/) {}

struct JpegJob {
  File::Handle* file;
  unsigned char* pixels;  // malloc'ed, row size x height
  uint32_t width;
  uint32_t height;
  int components;
  bool too_large;
  // Decoded, but the library had to make up data: a file cut short (also an
  // archive member whose checksum failed) or damaged inside its scan.
  bool damaged;
  char message[JMSG_LENGTH_MAX];
};

// Decodes the JPEG; false on a library error or an image too large.
bool DecodeJpeg(JpegJob* job) {
  jpeg_decompress_struct cinfo;
  JpegErrorManager error;
  // The error manager must be in place before jpeg_create_decompress, which may already report
  // errors. jpeg_std_error fills in the defaults, so the two replacements come after it.
  cinfo.err = jpeg_std_error(&error.pub);
  error.pub.error_exit = cDataManager::JpegErrorExit;
  error.pub.output_message = JpegKeepMessage;
  error.message[0] = 0;
  unsigned char* volatile pixels = nullptr;
  if (setjmp(error.jump)) {
    // error is a local of this function, so its text has to be copied out for ReadJpeg to log.
    std::memcpy(job->message, error.message, sizeof(job->message));
    jpeg_destroy_decompress(&cinfo);
    std::free(pixels);
    return false;
  }
  jpeg_create_decompress(&cinfo);
  cDataManager::JpegSetSource(&cinfo, job->file);
  jpeg_read_header(&cinfo, TRUE);
  // Checked right after the header, before jpeg_start_decompress allocates its working memory and
  // before the pixel buffer is sized.
  if (cinfo.image_width > zel::kMaxImageDimension || cinfo.image_height > zel::kMaxImageDimension) {
    jpeg_destroy_decompress(&cinfo);
    job->too_large = true;
    return false;
  }
  jpeg_start_decompress(&cinfo);
  // The output fields have their final values only after jpeg_start_decompress.
  size_t row_bytes = static_cast<size_t>(cinfo.output_components) * cinfo.output_width;
  pixels = static_cast<unsigned char*>(std::malloc(row_bytes * cinfo.output_height));
  if (pixels == nullptr) {
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  while (cinfo.output_scanline < cinfo.output_height) {
    // output_scanline moves on with each row read, so the row pointer goes to the next free place
    // in the buffer.
    JSAMPROW row = pixels + row_bytes * cinfo.output_scanline;
    if (jpeg_read_scanlines(&cinfo, &row, 1) != 1) {
      // The source never suspends; no progress means broken data.
      jpeg_destroy_decompress(&cinfo);
      std::free(pixels);
      return false;
    }
  }
  // Copied now because the decompressor is about to be finished and destroyed.
  job->width = cinfo.output_width;
  job->height = cinfo.output_height;
  job->components = cinfo.output_components;
  jpeg_finish_decompress(&cinfo);
  // Counted after jpeg_finish_decompress, since reading the rest of the file can add warnings, and
  // saved before the cleanup. One warning is enough to refuse the picture.
  const bool damaged = error.pub.num_warnings > 0;
  jpeg_destroy_decompress(&cinfo);
  if (damaged) {
    job->damaged = true;
    std::memcpy(job->message, error.message, sizeof(job->message));
    std::free(pixels);
    return false;
  }
  job->pixels = pixels;
  return true;
}

// ---- PVR -------------------------------------------------------------------

constexpr size_t kPvrHeaderSize = 52;
constexpr uint32_t kPvrTag = 0x21525650;  // "PVR!"

// Puts the value together byte by byte, so neither the machine's byte order nor the alignment of p
// matters. The bytes 50 56 52 21 give 0x21525650, the PVR tag.
uint32_t ReadLe32(const unsigned char* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

}  // namespace

// libpng expects exactly length bytes, so a short read is an error, whether the file has ended or
// an archive member failed its checksum. png_error doesn't return; it ends in the setjmp of
// DecodePng.
void cDataManager::PngReadData(png_struct_def* png, unsigned char* data, size_t length) {
  auto* file = static_cast<File::Handle*>(png_get_io_ptr(png));
  if (File::Read(*file, length, data, 1) != length) png_error(png, "Read Error");
}

zel::FileResult cDataManager::ReadPng(const zel::cPath& path, zel::cImage* image) {
  if (image == nullptr) return zel::FileInternal;
  File::Handle file;
  if (File::Open(file, path, u"rb") != zel::FileOk) return zel::FileOpenFailed;
  unsigned char signature[8];
  // Tested before the decoder is set up. The eight bytes are not read again, which DecodePng
  // allows for with png_set_sig_bytes.
  if (File::Read(file, 8, signature, 1) != 8 || png_sig_cmp(signature, 0, 8) != 0) {
    zel::Log(zel::LogWarning, kSender, u"Invalid PNG format: Unknown signature in file %s",
             path.FullPath());
    File::Close(file);
    return zel::FileBadData;
  }
  // Zeroed, so failed_stage starts as "none" and pixels as null.
  PngJob job{};
  job.file = &file;
  DecodePng(&job);
  File::Close(file);
  // DecodePng has freed its buffers on each failing stage, so these returns have nothing to
  // release.
  switch (job.failed_stage) {
    case 1:
      zel::Log(zel::LogWarning, kSender, u"Create 'png_struct' - failed");
      return zel::FileInternal;
    case 2:
      zel::Log(zel::LogWarning, kSender, u"Create 'png_info' - failed");
      return zel::FileInternal;
    case 3:
      zel::Log(zel::LogWarning, kSender, u"Invalid PNG file %s: %s", path.FullPath(),
               zel::cString::Utf8(job.message));
      return zel::FileInternal;
    default:
      break;
  }
  // The decoder's buffer comes from malloc, but the image releases its levels with delete[], so
  // the pixels are copied into a new[] buffer. A format without a layout has a LevelSize of 0 and
  // gets one byte.
  image->TakeLevel(job.format, job.width, job.height,
                   std::unique_ptr<uint8_t[]>(new uint8_t[std::max<size_t>(
                       zel::cImage::LevelSize(job.width, zel::GetImageFormat(job.format),
                                              job.height),
                       1)]));
  size_t bytes = static_cast<size_t>(zel::GetImageFormat(job.format).channels) * job.width *
                 job.height;
  if (job.format != zel::ImageNone) std::memcpy(image->Level(0), job.pixels, bytes);
  std::free(job.pixels);
  return zel::FileOk;
}

// The library requires that this doesn't return. The message is stored first through
// JpegKeepMessage, then control jumps to the setjmp in DecodeJpeg.
void cDataManager::JpegErrorExit(jpeg_common_struct* cinfo) {
  (*cinfo->err->output_message)(cinfo);
  auto* error = reinterpret_cast<JpegErrorManager*>(cinfo->err);
  std::longjmp(error->jump, 1);
}

void cDataManager::JpegSetSource(jpeg_decompress_struct* cinfo, File::Handle* file) {
  // Allocated once for each decompressor, in its permanent pool, so jpeg_destroy_decompress frees
  // both the source and its buffer.
  if (cinfo->src == nullptr) {
    auto* source = static_cast<JpegSourceManager*>((*cinfo->mem->alloc_small)(
        reinterpret_cast<j_common_ptr>(cinfo), JPOOL_PERMANENT, sizeof(JpegSourceManager)));
    source->buffer = static_cast<JOCTET*>((*cinfo->mem->alloc_small)(
        reinterpret_cast<j_common_ptr>(cinfo), JPOOL_PERMANENT, kJpegBufferSize));
    cinfo->src = &source->pub;
  }
  auto* source = reinterpret_cast<JpegSourceManager*>(cinfo->src);
  source->file = file;
  source->pub.init_source = JpegInitSource;
  source->pub.fill_input_buffer = JpegFillInput;
  source->pub.skip_input_data = JpegSkipInput;
  source->pub.resync_to_restart = jpeg_resync_to_restart;
  source->pub.term_source = JpegTermSource;
  // An empty buffer makes the library call JpegFillInput for the first byte it needs.
  source->pub.bytes_in_buffer = 0;
  source->pub.next_input_byte = nullptr;
}

// Called by the library when it starts on the header, before the first refill.
void cDataManager::JpegInitSource(jpeg_decompress_struct* cinfo) {
  reinterpret_cast<JpegSourceManager*>(cinfo->src)->start_of_file = TRUE;
}

int cDataManager::JpegFillInput(jpeg_decompress_struct* cinfo) {
  auto* source = reinterpret_cast<JpegSourceManager*>(cinfo->src);
  // With an element size of 1 a short last block still counts: a file of 10000 bytes gives 4096,
  // 4096 and 1808, then 0.
  size_t n = File::Read(*source->file, kJpegBufferSize, source->buffer, 1);
  if (n == 0) {
    // An empty file is an error (returning FALSE would suspend the decoder
    // for ever); later, a missing end is supplied as an end-of-image marker.
    if (source->start_of_file) ERREXIT(cinfo, JERR_INPUT_EMPTY);
    // Raises num_warnings, by which DecodeJpeg later refuses the picture as damaged, even though
    // the marker lets the decoder finish normally.
    WARNMS(cinfo, JWRN_JPEG_EOF);
    std::memcpy(source->buffer, kEndOfImage, sizeof(kEndOfImage));
    n = sizeof(kEndOfImage);
  }
  source->pub.next_input_byte = source->buffer;
  source->pub.bytes_in_buffer = n;
  source->start_of_file = FALSE;
  return TRUE;
}

void cDataManager::JpegSkipInput(jpeg_decompress_struct* cinfo, long count) {
  // A negative count would become a huge size_t below.
  if (count <= 0) return;
  jpeg_source_mgr* source = cinfo->src;
  size_t n = static_cast<size_t>(count);
  // Skips by reading and discarding. With 4096 bytes buffered, a skip of 10000 leaves 5904, then
  // 1808 after one refill; the second refill is entered at byte 1808 with 2288 bytes left. At the
  // end of the file the refills supply end markers, so the loop still ends.
  while (n > source->bytes_in_buffer) {
    n -= source->bytes_in_buffer;
    JpegFillInput(cinfo);
  }
  source->next_input_byte += n;
  source->bytes_in_buffer -= n;
}

zel::FileResult cDataManager::ReadJpeg(const zel::cPath& path, zel::cImage* image) {
  if (image == nullptr) return zel::FileInternal;
  File::Handle file;
  if (File::Open(file, path, u"rb") != zel::FileOk) return zel::FileOpenFailed;
  JpegJob job{};
  job.file = &file;
  bool ok = DecodeJpeg(&job);
  File::Close(file);
  // A damaged picture is told apart so that the library's own message reaches the log. In both
  // failing cases DecodeJpeg has already freed the pixels.
  if (!ok && job.damaged) {
    // A half-made picture is no picture: refused like any library failure.
    zel::Log(zel::LogWarning, kSender, u"Damaged JPEG file %s: %s", path.FullPath(),
             zel::cString::Utf8(job.message));
    return zel::FileInternal;
  }
  if (!ok) {
    zel::Log(zel::LogWarning, kSender, u"Internal error in JPEG file: %s", path.FullPath());
    return zel::FileInternal;
  }
  int32_t format = job.components == 1   ? zel::ImageL8
                   : job.components == 3 ? zel::ImageRgb8
                                         : zel::ImageNone;
  // The decoded rows are kept whole, also for a format without a device
  // layout (four-component CMYK).
  size_t bytes = static_cast<size_t>(job.components) * job.width * job.height;
  // Moves the malloc'ed rows into a new[] buffer, which is what the image will release.
  std::unique_ptr<uint8_t[]> data(new uint8_t[std::max<size_t>(bytes, 1)]);
  std::memcpy(data.get(), job.pixels, bytes);
  std::free(job.pixels);
  image->TakeLevel(format, job.width, job.height, std::move(data));
  return zel::FileOk;
}

zel::FileResult cDataManager::ReadPvr(const zel::cPath& path, zel::cImage* image) {
  if (image == nullptr) return zel::FileInternal;
  File::Handle file;
  if (File::Open(file, path, u"rb") != zel::FileOk) return zel::FileOpenFailed;
  // Closes the file if it is still open, logs the reason and passes the result through, so each
  // refusal below is a single return.
  auto refuse = [&](const char16_t* reason, zel::FileResult result) {
    File::CloseIfOpen(file);
    zel::Log(zel::LogWarning, kSender, u"Invalid PVR file %s: %s", path.FullPath(), reason);
    return result;
  };
  unsigned char header[kPvrHeaderSize];
  // Taken before reading, to compare the length the header implies with what is really there.
  size_t file_size = File::Size(file);
  if (File::Read(file, kPvrHeaderSize, header, 1) != kPvrHeaderSize) {
    return refuse(u"the header is cut short", zel::FileBadData);
  }
  uint32_t height = ReadLe32(header + 4);
  uint32_t width = ReadLe32(header + 8);
  // The pixel format is the low byte of this field; the upper bits are masked off and ignored.
  uint32_t pixel_format = ReadLe32(header + 16) & 0xFF;
  uint32_t alpha_mask = ReadLe32(header + 40);
  uint32_t tag = ReadLe32(header + 44);
  if (tag != kPvrTag) return refuse(u"no PVR tag", zel::FileBadData);
  if (pixel_format != 0x18 && pixel_format != 0x19) {
    return refuse(u"a pixel format other than PVRTC 2 or 4 bits", zel::FileBadData);
  }
  // Must precede LevelSize, which would count a side of 0 as 8 and give 0 bytes for a side that is
  // too large.
  if (width == 0 || height == 0 || width > zel::kMaxImageDimension ||
      height > zel::kMaxImageDimension) {
    return refuse(u"a size of no pixels or beyond the largest texture", zel::FileBadData);
  }
  // A nonzero alpha mask picks the variant with alpha; the bytes per level are the same for both.
  int32_t format = pixel_format == 0x18 ? (alpha_mask != 0 ? zel::ImagePvrtc2Rgba : zel::ImagePvrtc2Rgb)
                                        : (alpha_mask != 0 ? zel::ImagePvrtc4Rgba : zel::ImagePvrtc4Rgb);
  // For 256 x 256 at 4 bits this is 256 * 256 * 4 / 8 = 32768 bytes, so the file must have at
  // least 52 + 32768 = 32820. Only this first level is read, and whatever follows it is ignored.
  size_t level_size = zel::cImage::LevelSize(width, zel::GetImageFormat(format), height);
  // A file shorter than its header says is refused before anything is
  // allocated for it.
  if (file_size < kPvrHeaderSize || file_size - kPvrHeaderSize < level_size) {
    return refuse(u"less data than its header says", zel::FileBadData);
  }
  std::unique_ptr<uint8_t[]> data(new uint8_t[level_size]);
  size_t got = File::Read(file, level_size, data.get(), 1);
  File::Close(file);
  // The size was checked: a short read is a read error (an archive member
  // whose checksum failed), reported as every reader reports one.
  if (got != level_size) return refuse(u"the data cannot be read", zel::FileInternal);
  image->TakeLevel(format, width, height, std::move(data));
  return zel::FileOk;
}

// Chooses the reader by the path's extension, not by the content; "alpha" files are read as JPEG.
// Another extension is refused before the file is opened.
zel::FileResult cDataManager::ReadImage(zel::cImage* image, const zel::cPath& path) {
  if (image == nullptr) return zel::FileInternal;
  const zel::cString& extension = path.Extension();
  zel::FileResult result;
  if (extension == u"png") {
    result = ReadPng(path, image);
  } else if (extension == u"jpg" || extension == u"alpha") {
    result = ReadJpeg(path, image);
  } else if (extension == u"pvr") {
    result = ReadPvr(path, image);
  } else {
    return zel::FileBadData;
  }
  // The readers call TakeLevel only on success, so after a failure the image still holds what it
  // had before.
  if (result != zel::FileOk) return result;
  // An RGB8 pixel 10 20 30 becomes 30 20 10 here and 30 20 10 255 in the next step. Grey and PVRTC
  // images pass through both calls unchanged.
  image->SwapRedBlue();
  image->ExpandToRgba();
  return zel::FileOk;
}
