// Loaders and savers of whole files: UTF-16 text files, byte streams and
// images. Every call returns a zel::FileResult and logs its failures.
#pragma once

#include <cstddef>

#include "engine/files/file.h"
#include "engine/files/path.h"
#include "engine/math/string.h"

namespace zel {
class cByteStream;
class cImage;
struct SoundSampleRecord;
struct SoundStreamRecord;
}  // namespace zel

// libpng and libjpeg types of the reader hooks.
struct png_struct_def;
struct jpeg_decompress_struct;
struct jpeg_common_struct;

class cDataManager {
 public:
  cDataManager() = delete;

  // A UTF-16LE text file beginning with FEFF: the text is everything after
  // it up to the first U+0000 unit. null target 4, open failure 2, empty file
  // or no FEFF 3 (the text unchanged).
  static zel::FileResult ReadText(const zel::cPath& path, zel::cString* text);
  // Writes FEFF and the text's units (UTF-16LE, no terminator) to a disk file.
  // The bytes go to a temporary file beside the target, which then replaces
  // the target; any failure leaves the old file as it was and gives 2.
  static zel::FileResult WriteText(const zel::cPath& path, const zel::cString& text);

  // The whole file into the stream (zel::cByteStream::Assign). null stream 4,
  // open failure 2, empty file 3.
  static zel::FileResult ReadBinary(const zel::cPath& path, zel::cByteStream* stream);
  // The stream's written bytes to a disk file, checked like WriteText.
  // null stream 4, failure 2.
  static zel::FileResult WriteBinary(const zel::cByteStream* stream, const zel::cPath& path);

  // Sound files for the audio output: the whole file is read and handed to
  // it as a sample (the playback count held within 1..20) or as a stream that
  // keeps decoding from the record's bytes. null record 4, open failure 2,
  // empty file 3, data the audio output refuses 4 (logged).
  static zel::FileResult ReadSoundBuffer(zel::SoundSampleRecord* sample, const zel::cPath& path);
  static zel::FileResult ReadStreamBuffer(zel::SoundStreamRecord* stream, const zel::cPath& path);

  // Images, by the path's extension (exact case): "png", "jpg" or "alpha"
  // (a JPEG), "pvr"; anything else 3. Successful reads are brought into the
  // device byte order (red and blue swapped, RGB widened to RGBX8). The image
  // is left unchanged by every failure. null image 4.
  static zel::FileResult ReadImage(zel::cImage* image, const zel::cPath& path);
  // The single readers, without the byte-order step.
  static zel::FileResult ReadPng(const zel::cPath& path, zel::cImage* image);
  static zel::FileResult ReadJpeg(const zel::cPath& path, zel::cImage* image);
  static zel::FileResult ReadPvr(const zel::cPath& path, zel::cImage* image);

  // Library hooks: libpng's read callback and libjpeg's source manager and
  // error exit over a File.
  static void PngReadData(png_struct_def* png, unsigned char* data, size_t length);
  static void JpegSetSource(jpeg_decompress_struct* cinfo, File::Handle* file);
  static void JpegInitSource(jpeg_decompress_struct* cinfo);
  static int JpegFillInput(jpeg_decompress_struct* cinfo);
  static void JpegSkipInput(jpeg_decompress_struct* cinfo, long count);
  static void JpegErrorExit(jpeg_common_struct* cinfo);
};
