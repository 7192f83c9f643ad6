// The graphics device stand-in: a small fixed-function device interface in
// the style the renderer was written against (an interface object that
// reports the desktop mode and creates devices; a device with render states,
// texture-stage states, transforms, managed textures and drawing of triangle
// lists from memory). The real implementation runs on OpenGL 2.1 (gl_device.cpp);
// tests use a recording device (tests/support/recording_device.h).
//
// Conventions the renderer relies on:
// - matrices are 4 x 4 floats, row-major, for row vectors (v' = v * M); the
//   projection maps depth to 0..1;
// - viewports have their origin at the top-left corner of the back buffer;
// - Clear clears the current viewport only;
// - texture v = 0 is the first row of a texture level's memory;
// - a vertex's diffuse colour is a 32-bit ARGB word, stored in memory as the
//   bytes B, G, R, A;
// - textures live in a managed pool: they survive Reset.
//
// Plain C++: no window-system or GL header is included here.
#pragma once

#include <cstdint>
#include <vector>

#include "backend/native_window.h"

namespace backend {

// Results. 0 is success; the others are failure codes printed as 0x%08X.
using GfxResult = int32_t;
inline constexpr GfxResult kGfxOk = 0;
inline constexpr GfxResult kGfxFail = static_cast<GfxResult>(0x80470001u);
inline constexpr GfxResult kGfxInvalidCall = static_cast<GfxResult>(0x80470002u);
inline constexpr GfxResult kGfxNotAvailable = static_cast<GfxResult>(0x80470003u);
inline constexpr GfxResult kGfxOutOfMemory = static_cast<GfxResult>(0x80470004u);
// TestCooperativeLevel and Present: the device is lost and cannot be reset yet.
inline constexpr GfxResult kGfxDeviceLost = static_cast<GfxResult>(0x80470010u);
// TestCooperativeLevel: the device is lost and can be reset now.
inline constexpr GfxResult kGfxDeviceNotReset = static_cast<GfxResult>(0x80470011u);

enum class GfxFormat : int32_t {
  Unknown = 0,
  L8,        // 1 byte: luminance
  A8L8,      // 2 bytes: luminance, alpha
  R5G6B5,    // 16-bit word: red in the high 5 bits
  X8R8G8B8,  // 4 bytes: blue, green, red, unused
  A8R8G8B8,  // 4 bytes: blue, green, red, alpha
  Dxt1,
  Dxt3,
  Dxt5,
  D16,  // 16-bit depth
};

// Bytes of one level of w x h texels (blocks of 4 x 4 for the DXT formats).
uint32_t GfxLevelBytes(GfxFormat format, uint32_t width, uint32_t height);
// Bytes of one row (of blocks for DXT) of a level w texels wide.
uint32_t GfxRowPitch(GfxFormat format, uint32_t width);
// Levels of a full mip chain down to 1 x 1 for a w x h texture.
uint32_t GfxFullMipCount(uint32_t width, uint32_t height);
// Size of mip level `level` along one axis: the base size halved per level,
// at least 1.
uint32_t GfxLevelSize(uint32_t size, uint32_t level);

struct GfxDisplayMode {
  uint32_t width = 0;
  uint32_t height = 0;
  uint32_t refreshRate = 0;
  GfxFormat format = GfxFormat::Unknown;
};

enum class GfxSwapEffect : int32_t { Discard = 1, Flip = 2, Copy = 3 };

struct GfxPresentParameters {
  uint32_t backBufferWidth = 0;   // 0: the window's client area
  uint32_t backBufferHeight = 0;  // 0: the window's client area
  GfxFormat backBufferFormat = GfxFormat::Unknown;
  uint32_t backBufferCount = 0;
  uint32_t multiSampleType = 0;  // 0: none
  GfxSwapEffect swapEffect = GfxSwapEffect::Copy;
  NativeWindow* deviceWindow = nullptr;
  bool windowed = true;
  bool enableAutoDepthStencil = false;
  GfxFormat autoDepthStencilFormat = GfxFormat::Unknown;
  uint32_t flags = 0;
  uint32_t fullScreenRefreshRate = 0;
  uint32_t presentationInterval = 0;
};

enum class GfxVertexProcessing : int32_t { Hardware = 0, Mixed = 1, Software = 2 };

struct GfxCaps {
  uint32_t maxTextureWidth = 0;
  uint32_t maxTextureHeight = 0;
  uint32_t maxTextureStages = 0;
  bool dxtTextures = false;
};

struct GfxViewport {
  uint32_t x = 0;  // from the left edge
  uint32_t y = 0;  // from the top edge
  uint32_t width = 0;
  uint32_t height = 0;
  float minZ = 0.0f;
  float maxZ = 1.0f;
};

struct GfxMatrix {
  float m[4][4];
};

enum class GfxTransform : int32_t {
  View = 2,
  Projection = 3,
  World = 256,
  Texture0 = 16,  // Texture0 + stage
};

struct GfxColourValue {
  float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;
};

struct GfxMaterial {
  GfxColourValue diffuse;
  GfxColourValue ambient;
  GfxColourValue specular;
  GfxColourValue emissive;
  float power = 0.0f;
};

enum class GfxRenderState : int32_t {
  ZEnable = 7,            // 0 or 1
  CullMode = 22,          // GfxCull
  ZFunc = 23,             // GfxCmp
  AlphaRef = 24,          // 0..255
  AlphaFunc = 25,         // GfxCmp
  AlphaBlendEnable = 27,  // 0 or 1
  AlphaTestEnable = 15,   // 0 or 1
  SrcBlend = 19,          // GfxBlend
  DestBlend = 20,         // GfxBlend
  Lighting = 137,         // 0 or 1
  TextureFactor = 60,     // ARGB
  BlendOp = 171,          // GfxBlendOp
};

enum GfxCull : uint32_t { kGfxCullNone = 1, kGfxCullCw = 2, kGfxCullCcw = 3 };

enum GfxCmp : uint32_t {
  kGfxCmpNever = 1,
  kGfxCmpLess = 2,
  kGfxCmpEqual = 3,
  kGfxCmpLessEqual = 4,
  kGfxCmpGreater = 5,
  kGfxCmpNotEqual = 6,
  kGfxCmpGreaterEqual = 7,
  kGfxCmpAlways = 8,
};

enum GfxBlend : uint32_t {
  kGfxBlendZero = 1,
  kGfxBlendOne = 2,
  kGfxBlendSrcColour = 3,
  kGfxBlendInvSrcColour = 4,
  kGfxBlendSrcAlpha = 5,
  kGfxBlendInvSrcAlpha = 6,
  kGfxBlendDestAlpha = 7,
  kGfxBlendInvDestAlpha = 8,
  kGfxBlendDestColour = 9,
  kGfxBlendInvDestColour = 10,
};

enum GfxBlendOp : uint32_t {
  kGfxBlendOpAdd = 1,
  kGfxBlendOpSubtract = 2,
  kGfxBlendOpRevSubtract = 3,
  kGfxBlendOpMin = 4,
  kGfxBlendOpMax = 5,
};

enum class GfxStageState : int32_t {
  ColourOp = 1,
  ColourArg1 = 2,
  ColourArg2 = 3,
  AlphaOp = 4,
  AlphaArg1 = 5,
  AlphaArg2 = 6,
  AddressU = 13,
  AddressV = 14,
  MagFilter = 16,
  MinFilter = 17,
  MipFilter = 18,
  AddressW = 25,
  TextureTransformFlags = 24,
};

enum GfxTextureOp : uint32_t {
  kGfxOpDisable = 1,
  kGfxOpSelectArg1 = 2,
  kGfxOpSelectArg2 = 3,
  kGfxOpModulate = 4,
  kGfxOpModulate2x = 5,
  kGfxOpModulate4x = 6,
  kGfxOpAdd = 7,
};

enum GfxTextureArg : uint32_t {
  kGfxArgDiffuse = 0,
  kGfxArgCurrent = 1,
  kGfxArgTexture = 2,
  kGfxArgFactor = 3,
};

enum GfxFilter : uint32_t { kGfxFilterNone = 0, kGfxFilterPoint = 1, kGfxFilterLinear = 2 };

enum GfxAddress : uint32_t { kGfxAddressWrap = 1, kGfxAddressMirror = 2, kGfxAddressClamp = 3 };

// TextureTransformFlags: 0 disables the stage's texture matrix; n (1..4)
// transforms n coordinates. With 2 the matrix's third row is the translation
// (the coordinates are (u, v, 1)).
enum GfxTextureTransform : uint32_t { kGfxTtfDisable = 0, kGfxTtfCount2 = 2 };

// Fixed-function vertex format flags, in the order the components are
// stored: position (3 floats), normal (3 floats), diffuse (ARGB word), then
// the texture coordinates (one set of 1 to 4 floats).
enum GfxFvf : uint32_t {
  kGfxFvfPosition = 0x002,
  kGfxFvfNormal = 0x010,
  kGfxFvfDiffuse = 0x040,
  kGfxFvfTex1 = 0x100,  // one set of texture coordinates
};
// The coordinate count of the texture set (1..4), stored in bits 16..17 as
// count - 1 (2 coordinates when kGfxFvfTex1 is set and these bits are 1).
inline constexpr uint32_t GfxFvfTexSize(int32_t count) {
  return count >= 1 && count <= 4 ? static_cast<uint32_t>(count - 1) << 16 : 0u;
}
inline constexpr int32_t GfxFvfTexCount(uint32_t fvf) {
  return (fvf & kGfxFvfTex1) ? static_cast<int32_t>((fvf >> 16) & 3u) + 1 : 0;
}
// Stride in bytes of a vertex of this format.
uint32_t GfxFvfStride(uint32_t fvf);

struct GfxLockedRect {
  int32_t pitch = 0;  // bytes per row (per row of blocks for DXT)
  void* bits = nullptr;
};

// A surface: the back buffer or a depth surface. Nothing is drawn into these
// by the engine; they exist for the depth surface bookkeeping.
class IGfxSurface {
 public:
  virtual ~IGfxSurface() = default;
  virtual uint32_t GetWidth() const = 0;
  virtual uint32_t GetHeight() const = 0;
  virtual GfxFormat GetFormat() const = 0;
  virtual void Release() = 0;
};

// A surface that is only its size and format: what the devices hand out for
// the back buffer and for depth surfaces, which nothing reads or binds.
class GfxPlainSurface : public IGfxSurface {
 public:
  GfxPlainSurface(uint32_t w, uint32_t h, GfxFormat f) : w_(w), h_(h), f_(f) {}
  uint32_t GetWidth() const override { return w_; }
  uint32_t GetHeight() const override { return h_; }
  GfxFormat GetFormat() const override { return f_; }
  void Release() override { delete this; }

 private:
  uint32_t w_, h_;
  GfxFormat f_;
};

class IGfxTexture {
 public:
  virtual ~IGfxTexture() = default;
  virtual uint32_t GetLevelCount() const = 0;
  virtual uint32_t GetWidth() const = 0;
  virtual uint32_t GetHeight() const = 0;
  virtual GfxFormat GetFormat() const = 0;
  // Locks a whole level. A read-only lock does not upload on unlock.
  virtual GfxResult LockRect(uint32_t level, GfxLockedRect* out, bool readOnly) = 0;
  virtual GfxResult UnlockRect(uint32_t level) = 0;
  // Frees the texture. A texture still bound to a stage is unbound first.
  virtual void Release() = 0;
};

class IGfxDevice {
 public:
  virtual ~IGfxDevice() = default;

  // kGfxOk, kGfxDeviceLost, or kGfxDeviceNotReset (lost, ready for Reset).
  virtual GfxResult TestCooperativeLevel() = 0;
  virtual GfxResult Reset(GfxPresentParameters* params) = 0;
  virtual GfxResult GetDeviceCaps(GfxCaps* caps) = 0;

  virtual GfxResult BeginScene() = 0;
  virtual GfxResult EndScene() = 0;
  // Shows the whole back buffer in the device window. When the display
  // does not pace the swap, the frame is finished first, so that frames
  // never queue up ahead of the rasterizer.
  virtual GfxResult Present() = 0;
  // Whether Present waits for the display's refresh (vsync accepted and seen
  // to wait). When it does not, the main loop paces itself.
  virtual bool IsPresentPaced() = 0;
  // Clears the current viewport of the target to the ARGB colour.
  virtual GfxResult Clear(uint32_t argb) = 0;

  virtual GfxResult SetViewport(const GfxViewport& viewport) = 0;
  virtual GfxResult SetTransform(GfxTransform kind, const GfxMatrix& matrix) = 0;
  virtual GfxResult SetRenderState(GfxRenderState state, uint32_t value) = 0;
  virtual GfxResult SetTextureStageState(uint32_t stage, GfxStageState state, uint32_t value) = 0;
  virtual GfxResult SetTexture(uint32_t stage, IGfxTexture* texture) = 0;
  // Sets the fixed-function vertex format (GfxFvf flags).
  virtual GfxResult SetVertexShader(uint32_t fvf) = 0;
  virtual GfxResult SetMaterial(const GfxMaterial& material) = 0;

  // Triangle lists from memory.
  virtual GfxResult DrawPrimitiveUP(uint32_t triangles, const void* vertices, uint32_t stride) = 0;
  virtual GfxResult DrawIndexedPrimitiveUP(uint32_t minIndex, uint32_t vertexCount,
                                           uint32_t triangles, const uint16_t* indices,
                                           const void* vertices, uint32_t stride) = 0;

  // A managed texture; levels 0 means the full mip chain.
  virtual GfxResult CreateTexture(uint32_t width, uint32_t height, uint32_t levels,
                                  GfxFormat format, IGfxTexture** out) = 0;
  virtual GfxResult GetBackBuffer(IGfxSurface** out) = 0;
  virtual GfxResult CreateDepthStencilSurface(uint32_t width, uint32_t height, GfxFormat format,
                                              IGfxSurface** out) = 0;
  virtual GfxResult GetDepthStencilSurface(IGfxSurface** out) = 0;

  // The back buffer as 32-bit ARGB words, top row first (for frame dumps and
  // pixel tests; read before Present). False when the device has no pixels.
  virtual bool ReadBackBuffer(std::vector<uint32_t>* argb, uint32_t* width, uint32_t* height) = 0;

  // Test hook: makes TestCooperativeLevel and Present report the given state
  // (kGfxDeviceLost, kGfxDeviceNotReset) until a successful Reset; kGfxOk
  // ends a forced loss.
  virtual void ForceLoss(GfxResult state) = 0;

  virtual void Release() = 0;
};

class IGfx {
 public:
  virtual ~IGfx() = default;
  virtual GfxResult GetAdapterDisplayMode(GfxDisplayMode* mode) = 0;
  // Whether a depth format can be used with the adapter format.
  virtual GfxResult CheckDeviceFormat(GfxFormat adapterFormat, GfxFormat depthFormat) = 0;
  // Whether a depth format matches a back buffer format.
  virtual GfxResult CheckDepthStencilMatch(GfxFormat adapterFormat, GfxFormat backBufferFormat,
                                           GfxFormat depthFormat) = 0;
  // Whether textures of the format can be created.
  virtual bool SupportsTextureFormat(GfxFormat format) = 0;
  virtual GfxResult CreateDevice(NativeWindow* window, GfxVertexProcessing processing,
                                 GfxPresentParameters* params, IGfxDevice** out) = 0;
  virtual void Release() = 0;
};

// --- The OpenGL implementation -------------------------------------------------

// Loads the OpenGL library (the window system must be up). False when it
// cannot be loaded.
bool GfxLoadLibrary();
void GfxUnloadLibrary();
// The OpenGL interface object, or null when the library is not loaded.
IGfx* GfxCreate();

// A hidden window for tests of the real device, on the window system's
// current video driver (tests use the offscreen driver). Brings the video
// system up when needed. Null on failure.
NativeWindow* GfxCreateTestWindow(int width, int height);
void GfxDestroyTestWindow(NativeWindow* window);

}  // namespace backend
