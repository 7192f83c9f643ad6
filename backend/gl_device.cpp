// The graphics device on OpenGL 2.1, fixed function, with an SDL window's GL
// context. Render states are applied when they are set; the texture stages
// (GL texture combiners), transforms and per-texture filters are applied
// before each draw, from the states the device was given.
#include <SDL.h>
#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "backend/gfx_device.h"
#include "backend/gfx_native_window.h"
#include "backend/pin_libraries.h"
#include "backend/swap_pacing.h"

namespace backend {

namespace {

// Entry points beyond OpenGL 1.1, fetched from the context.
struct GlProcs {
  // CreateDevice refuses to make a device without the first two pointers, so the drawing code
  // calls them unchecked. The last two may stay null: blendEquation is tested before use, and
  // compressed textures are refused when compressedTexImage2D is missing.
  PFNGLACTIVETEXTUREPROC activeTexture = nullptr;
  void(APIENTRY* clientActiveTexture)(GLenum) = nullptr;
  PFNGLBLENDEQUATIONPROC blendEquation = nullptr;
  PFNGLCOMPRESSEDTEXIMAGE2DPROC compressedTexImage2D = nullptr;
};

constexpr uint32_t kStages = 4;

// Gate for GfxCreate, which returns null while this is false.
bool g_libraryLoaded = false;


GfxFormat FormatOfSdl(uint32_t sdlFormat) {
  return SDL_BITSPERPIXEL(sdlFormat) >= 24 ? GfxFormat::X8R8G8B8 : GfxFormat::R5G6B5;
}

GLenum CmpToGl(uint32_t cmp) {
  switch (cmp) {
    case kGfxCmpNever: return GL_NEVER;
    case kGfxCmpLess: return GL_LESS;
    case kGfxCmpEqual: return GL_EQUAL;
    case kGfxCmpLessEqual: return GL_LEQUAL;
    case kGfxCmpGreater: return GL_GREATER;
    case kGfxCmpNotEqual: return GL_NOTEQUAL;
    case kGfxCmpGreaterEqual: return GL_GEQUAL;
    default: return GL_ALWAYS;
  }
}

GLenum BlendToGl(uint32_t blend) {
  switch (blend) {
    case kGfxBlendZero: return GL_ZERO;
    case kGfxBlendOne: return GL_ONE;
    case kGfxBlendSrcColour: return GL_SRC_COLOR;
    case kGfxBlendInvSrcColour: return GL_ONE_MINUS_SRC_COLOR;
    case kGfxBlendSrcAlpha: return GL_SRC_ALPHA;
    case kGfxBlendInvSrcAlpha: return GL_ONE_MINUS_SRC_ALPHA;
    case kGfxBlendDestAlpha: return GL_DST_ALPHA;
    case kGfxBlendInvDestAlpha: return GL_ONE_MINUS_DST_ALPHA;
    case kGfxBlendDestColour: return GL_DST_COLOR;
    case kGfxBlendInvDestColour: return GL_ONE_MINUS_DST_COLOR;
    default: return GL_ONE;
  }
}

GLenum BlendOpToGl(uint32_t op) {
  switch (op) {
    case kGfxBlendOpSubtract: return GL_FUNC_SUBTRACT;
    case kGfxBlendOpRevSubtract: return GL_FUNC_REVERSE_SUBTRACT;
    case kGfxBlendOpMin: return GL_MIN;
    case kGfxBlendOpMax: return GL_MAX;
    default: return GL_FUNC_ADD;
  }
}

struct GlFormat {
  GLint internal;
  GLenum format;
  GLenum type;
  bool compressed;
};

// An internal format of 0 means the format cannot be a texture (Unknown, D16); CreateTexture and
// SupportsTextureFormat test for it. X8R8G8B8 and Dxt1 use internal formats without alpha, so
// their samples read as opaque whatever the unused byte or the block holds.
GlFormat GlFormatOf(GfxFormat format) {
  switch (format) {
    case GfxFormat::L8: return {GL_LUMINANCE8, GL_LUMINANCE, GL_UNSIGNED_BYTE, false};
    case GfxFormat::A8L8: return {GL_LUMINANCE8_ALPHA8, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE, false};
    case GfxFormat::R5G6B5: return {GL_RGB5, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, false};
    case GfxFormat::X8R8G8B8: return {GL_RGB8, GL_BGRA, GL_UNSIGNED_BYTE, false};
    case GfxFormat::A8R8G8B8: return {GL_RGBA8, GL_BGRA, GL_UNSIGNED_BYTE, false};
    case GfxFormat::Dxt1: return {GL_COMPRESSED_RGB_S3TC_DXT1_EXT, 0, 0, true};
    case GfxFormat::Dxt3: return {GL_COMPRESSED_RGBA_S3TC_DXT3_EXT, 0, 0, true};
    case GfxFormat::Dxt5: return {GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, 0, 0, true};
    default: return {0, 0, 0, false};
  }
}

// GlTexture needs just a pointer type here. Its UnlockRect, Upload and Release call into the
// device, so they are defined after the GlDevice class.
class GlDevice;

// A managed texture: every level is kept in memory too, so locks read and
// write that copy and an unlock uploads the level.
class GlTexture : public IGfxTexture {
 public:
  // Allocates a zero-filled buffer for each level, sized like the memory a lock hands out. A 5 x 3
  // texture with 3 levels gets 5 x 3, 2 x 1 and 1 x 1. The GL name has to exist already;
  // CreateTexture uploads the levels afterwards.
  GlTexture(GlDevice* device, GLuint name, uint32_t w, uint32_t h, uint32_t levels, GfxFormat f)
      : device_(device), name_(name), w_(w), h_(h), format_(f) {
    for (uint32_t i = 0; i < levels; ++i) {
      levels_.emplace_back(GfxLevelBytes(f, GfxLevelSize(w, i), GfxLevelSize(h, i)), 0);
    }
  }
  uint32_t GetLevelCount() const override { return static_cast<uint32_t>(levels_.size()); }
  uint32_t GetWidth() const override { return w_; }
  uint32_t GetHeight() const override { return h_; }
  GfxFormat GetFormat() const override { return format_; }
  GfxResult LockRect(uint32_t level, GfxLockedRect* out, bool readOnly) override {
    if (!out || level >= levels_.size()) return kGfxInvalidCall;
    out->pitch = static_cast<int32_t>(GfxRowPitch(format_, GfxLevelSize(w_, level)));
    out->bits = levels_[level].data();
    // One bit per level marks it for upload in UnlockRect. A read-only lock leaves the bit alone,
    // so it does not cancel a write lock still open on the same level.
    if (!readOnly) dirty_ |= 1u << level;
    return kGfxOk;
  }
  GfxResult UnlockRect(uint32_t level) override;
  void Release() override;

  void Upload(uint32_t level);
  // The device went (and its GL names with it): the texture samples as no
  // texture from now on.
  void Detach() {
    // Clearing device_ makes UnlockRect and Upload skip GL and lets Release delete just the
    // object; the level memory can still be locked.
    device_ = nullptr;
    name_ = 0;
  }
  GLuint Name() const { return name_; }

  // The sampler settings last given to the GL texture object.
  GLint appliedMin = -1, appliedMag = -1, appliedWrap = -1;

 private:
  GlDevice* device_;
  GLuint name_;
  uint32_t w_, h_;
  GfxFormat format_;
  std::vector<std::vector<uint8_t>> levels_;
  uint32_t dirty_ = 0;
};

class GlDevice : public IGfxDevice {
 public:
  // Expects the context to be current, because it creates the 1 x 1 white texture straight away.
  // CreateDevice fills in s3tc_ and pacing_ after this returns, so nothing here may rely on them.
  GlDevice(SDL_Window* window, SDL_GLContext context, const GfxPresentParameters& params,
           const GlProcs& procs, bool bgraColours)
      : window_(window), context_(context), params_(params), procs_(procs),
        bgraColours_(bgraColours) {
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    const uint8_t white[4] = {255, 255, 255, 255};
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    ApplyDefaults();
  }

  ~GlDevice() override = default;

  // --- lifecycle ---
  GfxResult TestCooperativeLevel() override {
    // A forced state wins over the real one. Otherwise a minimised full-screen window sets lost_,
    // which stays set after the window is restored: the answer then changes from kGfxDeviceLost to
    // kGfxDeviceNotReset until Reset succeeds.
    if (forced_ != kGfxOk) return forced_;
    bool minimised = (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) != 0;
    if (!params_.windowed && minimised) {
      lost_ = true;
      return kGfxDeviceLost;
    }
    return lost_ ? kGfxDeviceNotReset : kGfxOk;
  }

  GfxResult Reset(GfxPresentParameters* params) override {
    // A forced kGfxDeviceNotReset is let through, a forced kGfxDeviceLost is not. Parameters and
    // loss flags change after both checks, so a refused Reset leaves them as they were.
    if (forced_ == kGfxDeviceLost) return kGfxDeviceLost;
    if (!params_.windowed && (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED)) {
      return kGfxDeviceLost;
    }
    // Null parameters keep the previous ones. The GL context is kept too, which is why textures
    // and their GL names survive.
    if (params) params_ = *params;
    forced_ = kGfxOk;
    lost_ = false;
    MakeCurrent();
    ApplyDefaults();
    return kGfxOk;
  }

  GfxResult GetDeviceCaps(GfxCaps* caps) override {
    if (!caps) return kGfxInvalidCall;
    MakeCurrent();
    GLint size = 0, units = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
    glGetIntegerv(GL_MAX_TEXTURE_UNITS, &units);
    caps->maxTextureWidth = caps->maxTextureHeight = static_cast<uint32_t>(size);
    caps->maxTextureStages = std::min<uint32_t>(static_cast<uint32_t>(units), kStages);
    caps->dxtTextures = procs_.compressedTexImage2D != nullptr && s3tc_;
    return kGfxOk;
  }

  GfxResult BeginScene() override {
    if (inScene_) return kGfxInvalidCall;
    inScene_ = true;
    MakeCurrent();
    return kGfxOk;
  }
  GfxResult EndScene() override {
    if (!inScene_) return kGfxInvalidCall;
    inScene_ = false;
    glFlush();
    return kGfxOk;
  }
  GfxResult Present() override {
    // Reports kGfxDeviceLost even when TestCooperativeLevel would say kGfxDeviceNotReset; a caller
    // has to ask there to learn when Reset can work.
    if (forced_ != kGfxOk || lost_) return kGfxDeviceLost;
    if (!params_.windowed && (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED)) {
      lost_ = true;
      return kGfxDeviceLost;
    }
    // Without a display that paces the swap, the driver would take frame
    // after frame ahead of its rasterizer and stall for a second later.
    if (!pacing_.IsPaced()) {
      MakeCurrent();
      glFinish();
    }
    const auto start = std::chrono::steady_clock::now();
    SDL_GL_SwapWindow(window_);
    pacing_.OnSwap(static_cast<uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() -
                                                             start)
            .count()));
    return kGfxOk;
  }
  bool IsPresentPaced() override { return pacing_.IsPaced(); }

  GfxResult Clear(uint32_t argb) override {
    MakeCurrent();
    GLint x, y;
    GLsizei w, h;
    // glClear ignores the viewport but obeys the scissor box, so the viewport rectangle is used as
    // a scissor. The test is switched off again afterwards, because it would also cut later draws
    // to this rectangle.
    GlViewportRect(&x, &y, &w, &h);
    glScissor(x, y, w, h);
    glEnable(GL_SCISSOR_TEST);
    glClearColor(((argb >> 16) & 255) / 255.0f, ((argb >> 8) & 255) / 255.0f,
                 (argb & 255) / 255.0f, ((argb >> 24) & 255) / 255.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    return kGfxOk;
  }

  GfxResult SetViewport(const GfxViewport& viewport) override {
    viewport_ = viewport;
    hasViewport_ = true;
    MakeCurrent();
    GLint x, y;
    GLsizei w, h;
    GlViewportRect(&x, &y, &w, &h);
    glViewport(x, y, w, h);
    glDepthRange(viewport.minZ, viewport.maxZ);
    return kGfxOk;
  }

  GfxResult SetTransform(GfxTransform kind, const GfxMatrix& matrix) override {
    int32_t k = static_cast<int32_t>(kind);
    if (kind == GfxTransform::Projection) {
      projection_ = matrix;
    } else if (kind == GfxTransform::View) {
      view_ = matrix;
    } else if (kind == GfxTransform::World) {
      world_ = matrix;
    } else if (k >= static_cast<int32_t>(GfxTransform::Texture0) &&
               k < static_cast<int32_t>(GfxTransform::Texture0) + static_cast<int32_t>(kStages)) {
      // Texture0 is 16 and kStages is 4, so values 16 to 19 are accepted; 18, for example, sets
      // the matrix of stage 2.
      textureMatrix_[k - static_cast<int32_t>(GfxTransform::Texture0)] = matrix;
    } else {
      return kGfxInvalidCall;
    }
    transformsDirty_ = true;
    return kGfxOk;
  }

  GfxResult SetRenderState(GfxRenderState state, uint32_t value) override {
    // The context must be current, since the cases below call GL directly. TextureFactor is the
    // exception and waits for ApplyStages, because GL stores that colour per texture unit.
    MakeCurrent();
    switch (state) {
      case GfxRenderState::ZEnable:
        value ? glEnable(GL_DEPTH_TEST) : glDisable(GL_DEPTH_TEST);
        break;
      case GfxRenderState::ZFunc:
        glDepthFunc(CmpToGl(value));
        break;
      case GfxRenderState::CullMode:
        if (value == kGfxCullNone) {
          glDisable(GL_CULL_FACE);
        } else {
          // Both APIs name the winding as the viewer sees it on screen.
          glEnable(GL_CULL_FACE);
          glCullFace(GL_BACK);
          // GL culls what it counts as the back, so the front winding is set to the opposite of
          // the one to drop: kGfxCullCw makes counter-clockwise faces the front. Values other than
          // kGfxCullNone and kGfxCullCw are treated like kGfxCullCcw.
          glFrontFace(value == kGfxCullCw ? GL_CCW : GL_CW);
        }
        break;
      case GfxRenderState::Lighting:
        value ? glEnable(GL_LIGHTING) : glDisable(GL_LIGHTING);
        break;
      case GfxRenderState::AlphaTestEnable:
        value ? glEnable(GL_ALPHA_TEST) : glDisable(GL_ALPHA_TEST);
        break;
      case GfxRenderState::AlphaFunc:
        alphaFunc_ = value;
        // GL takes function and reference in one call, so both are remembered and sent together
        // whichever changed. A reference of 128 becomes 128 / 255 = 0.502.
        glAlphaFunc(CmpToGl(alphaFunc_), static_cast<float>(alphaRef_) / 255.0f);
        break;
      case GfxRenderState::AlphaRef:
        alphaRef_ = std::min<uint32_t>(value, 255);
        glAlphaFunc(CmpToGl(alphaFunc_), static_cast<float>(alphaRef_) / 255.0f);
        break;
      case GfxRenderState::AlphaBlendEnable:
        value ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
        break;
      case GfxRenderState::SrcBlend:
        srcBlend_ = value;
        glBlendFunc(BlendToGl(srcBlend_), BlendToGl(destBlend_));
        break;
      case GfxRenderState::DestBlend:
        destBlend_ = value;
        glBlendFunc(BlendToGl(srcBlend_), BlendToGl(destBlend_));
        break;
      case GfxRenderState::BlendOp:
        // Without the entry point the request is dropped and kGfxOk is still returned, leaving
        // GL's default addition in place.
        if (procs_.blendEquation) procs_.blendEquation(BlendOpToGl(value));
        break;
      case GfxRenderState::TextureFactor:
        textureFactor_ = value;
        stagesDirty_ = true;
        break;
      default:
        return kGfxInvalidCall;
    }
    return kGfxOk;
  }

  GfxResult SetTextureStageState(uint32_t stage, GfxStageState state, uint32_t value) override {
    if (stage >= kStages) return kGfxInvalidCall;
    Stage& s = stages_[stage];
    switch (state) {
      case GfxStageState::ColourOp: s.colourOp = value; break;
      case GfxStageState::ColourArg1: s.colourArg1 = value; break;
      case GfxStageState::ColourArg2: s.colourArg2 = value; break;
      case GfxStageState::AlphaOp: s.alphaOp = value; break;
      case GfxStageState::AlphaArg1: s.alphaArg1 = value; break;
      case GfxStageState::AlphaArg2: s.alphaArg2 = value; break;
      case GfxStageState::AddressU: s.addressU = value; break;
      case GfxStageState::AddressV: s.addressV = value; break;
      case GfxStageState::AddressW: break;  // 2D textures only
      case GfxStageState::MagFilter: s.magFilter = value; break;
      case GfxStageState::MinFilter: s.minFilter = value; break;
      case GfxStageState::MipFilter: s.mipFilter = value; break;
      case GfxStageState::TextureTransformFlags:
        s.transformFlags = value;
        transformsDirty_ = true;
        break;
      default:
        return kGfxInvalidCall;
    }
    stagesDirty_ = true;
    return kGfxOk;
  }

  GfxResult SetTexture(uint32_t stage, IGfxTexture* texture) override {
    if (stage >= kStages) return kGfxInvalidCall;
    // The cast relies on the texture having come from a GlDevice. The stage does not own it;
    // OnTextureReleased clears the pointer when the texture goes, so that no dangling one is left.
    stages_[stage].texture = static_cast<GlTexture*>(texture);
    stagesDirty_ = true;
    return kGfxOk;
  }

  GfxResult SetVertexShader(uint32_t fvf) override {
    if (!(fvf & kGfxFvfPosition)) return kGfxInvalidCall;
    fvf_ = fvf;
    return kGfxOk;
  }

  GfxResult SetMaterial(const GfxMaterial& m) override {
    MakeCurrent();
    const GfxColourValue* values[] = {&m.diffuse, &m.ambient, &m.specular, &m.emissive};
    const GLenum names[] = {GL_DIFFUSE, GL_AMBIENT, GL_SPECULAR, GL_EMISSION};
    for (int i = 0; i < 4; ++i) {
      const float c[4] = {values[i]->r, values[i]->g, values[i]->b, values[i]->a};
      glMaterialfv(GL_FRONT_AND_BACK, names[i], c);
    }
    // GL raises an error for a shininess outside 0..128 and would keep the old value.
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, std::clamp(m.power, 0.0f, 128.0f));
    return kGfxOk;
  }

  GfxResult DrawPrimitiveUP(uint32_t triangles, const void* vertices, uint32_t stride) override {
    // The stride has to match the packed size of the current format, because PrepareDraw finds the
    // components by adding up their sizes. After a reset fvf_ is 0 and so is its stride, so a
    // normal vertex stride fails until SetVertexShader is called.
    if (!triangles || !vertices || stride != GfxFvfStride(fvf_)) return kGfxInvalidCall;
    if (!PrepareDraw(vertices, triangles * 3, stride)) return kGfxInvalidCall;
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(triangles * 3));
    return kGfxOk;
  }

  GfxResult DrawIndexedPrimitiveUP(uint32_t minIndex, uint32_t vertexCount, uint32_t triangles,
                                   const uint16_t* indices, const void* vertices,
                                   uint32_t stride) override {
    if (!triangles || !vertices || !indices || !vertexCount || stride != GfxFvfStride(fvf_)) {
      return kGfxInvalidCall;
    }
    // Indices count from the start of vertices, not from minIndex, so the colour conversion in
    // PrepareDraw must cover minIndex + vertexCount vertices. With minIndex 10 and vertexCount 4
    // that is 14, and index 13 is the last one covered.
    if (!PrepareDraw(vertices, minIndex + vertexCount, stride)) return kGfxInvalidCall;
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(triangles * 3), GL_UNSIGNED_SHORT, indices);
    return kGfxOk;
  }

  GfxResult CreateTexture(uint32_t width, uint32_t height, uint32_t levels, GfxFormat format,
                          IGfxTexture** out) override {
    if (!out) return kGfxInvalidCall;
    *out = nullptr;
    GlFormat gl = GlFormatOf(format);
    if (!width || !height || !gl.internal) return kGfxInvalidCall;
    if (gl.compressed && (!s3tc_ || !procs_.compressedTexImage2D)) return kGfxNotAvailable;
    GLint maxSize = 0;
    MakeCurrent();
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    if (width > static_cast<uint32_t>(maxSize) || height > static_cast<uint32_t>(maxSize)) {
      return kGfxInvalidCall;
    }
    uint32_t full = GfxFullMipCount(width, height);
    // 0 and values beyond the full chain both give the full chain: 64 x 64 has 7 levels, so a
    // request for 20 yields 7 and a request for 3 stays 3.
    uint32_t count = levels == 0 || levels > full ? full : levels;
    GLuint name = 0;
    glGenTextures(1, &name);
    if (!name) return kGfxOutOfMemory;
    // The caller owns the texture and frees it through Release; textures_ holds a plain pointer so
    // that the device can detach it if the device goes first.
    auto* texture = new GlTexture(this, name, width, height, count, format);
    glBindTexture(GL_TEXTURE_2D, name);
    // GL expects levels down to 1 x 1 unless told otherwise. With 3 of 7 levels present and no
    // limit, a mipmapped filter would treat the texture as incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(count - 1));
    // Uploading the zero-filled levels gives each one storage in GL before the first lock, which
    // keeps the chain complete while levels are filled one at a time.
    for (uint32_t i = 0; i < count; ++i) texture->Upload(i);
    glBindTexture(GL_TEXTURE_2D, 0);
    // The binds above replaced the active unit's texture, so ApplyStages has to bind the stage
    // textures again before the next draw.
    stagesDirty_ = true;
    textures_.push_back(texture);
    *out = texture;
    return kGfxOk;
  }

  GfxResult GetBackBuffer(IGfxSurface** out) override {
    if (!out) return kGfxInvalidCall;
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    *out = new GfxPlainSurface(static_cast<uint32_t>(w), static_cast<uint32_t>(h),
                         params_.backBufferFormat);
    return kGfxOk;
  }

  GfxResult CreateDepthStencilSurface(uint32_t width, uint32_t height, GfxFormat format,
                                      IGfxSurface** out) override {
    if (!out) return kGfxInvalidCall;
    // Depth is never tested: the surface is bookkeeping only.
    *out = new GfxPlainSurface(width, height, format);
    return kGfxOk;
  }

  GfxResult GetDepthStencilSurface(IGfxSurface** out) override {
    if (!out) return kGfxInvalidCall;
    *out = nullptr;
    if (!params_.enableAutoDepthStencil) return kGfxNotAvailable;
    IGfxSurface* back = nullptr;
    GetBackBuffer(&back);
    *out = new GfxPlainSurface(back->GetWidth(), back->GetHeight(), params_.autoDepthStencilFormat);
    back->Release();
    return kGfxOk;
  }

  bool ReadBackBuffer(std::vector<uint32_t>* argb, uint32_t* width, uint32_t* height) override {
    if (!argb) return false;
    MakeCurrent();
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    if (w <= 0 || h <= 0) return false;
    std::vector<uint32_t> rows(static_cast<size_t>(w) * static_cast<size_t>(h));
    glFinish();
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, w, h, GL_BGRA, GL_UNSIGNED_BYTE, rows.data());
    argb->resize(rows.size());
    for (int y = 0; y < h; ++y) {
      // GL returns the bottom row first. With h = 3, output row 0 is copied from row 2, row 1 from
      // row 1 and row 2 from row 0.
      std::memcpy(argb->data() + static_cast<size_t>(y) * w,
                  rows.data() + static_cast<size_t>(h - 1 - y) * w, static_cast<size_t>(w) * 4);
    }
    if (width) *width = static_cast<uint32_t>(w);
    if (height) *height = static_cast<uint32_t>(h);
    return true;
  }

  void ForceLoss(GfxResult state) override {
    forced_ = state;
    if (state != kGfxOk) lost_ = true;
  }

  void Release() override {
    MakeCurrent();
    // GL objects go first, while their context still exists. The GlTexture objects are not
    // deleted, because their holders may still call Release on them; Detach keeps that call away
    // from this device.
    for (GlTexture* texture : textures_) {
      GLuint name = texture->Name();
      glDeleteTextures(1, &name);
      texture->Detach();
    }
    textures_.clear();
    glDeleteTextures(1, &white_);
    SDL_GL_MakeCurrent(window_, nullptr);
    SDL_GL_DeleteContext(context_);
    delete this;
  }

  void OnTextureReleased(GlTexture* texture) {
    MakeCurrent();
    // A texture can be bound to several stages, so all of them are searched. GlTexture::Release
    // calls this before the object is deleted; a pointer left in a stage would be followed by the
    // next ApplyStages.
    for (Stage& s : stages_) {
      if (s.texture == texture) s.texture = nullptr;
    }
    GLuint name = texture->Name();
    glDeleteTextures(1, &name);
    textures_.erase(std::remove(textures_.begin(), textures_.end(), texture), textures_.end());
    stagesDirty_ = true;
  }

  void MakeCurrent() {
    if (SDL_GL_GetCurrentContext() != context_) SDL_GL_MakeCurrent(window_, context_);
  }

  const GlProcs& Procs() const { return procs_; }

 private:
  struct Stage {
    GlTexture* texture = nullptr;
    uint32_t colourOp = kGfxOpModulate, colourArg1 = kGfxArgTexture, colourArg2 = kGfxArgCurrent;
    uint32_t alphaOp = kGfxOpSelectArg1, alphaArg1 = kGfxArgTexture, alphaArg2 = kGfxArgCurrent;
    uint32_t addressU = kGfxAddressWrap, addressV = kGfxAddressWrap;
    uint32_t magFilter = kGfxFilterPoint, minFilter = kGfxFilterPoint, mipFilter = kGfxFilterNone;
    uint32_t transformFlags = kGfxTtfDisable;
  };

  // The device defaults after creation and every reset.
  void ApplyDefaults() {
    MakeCurrent();
    for (uint32_t i = 0; i < kStages; ++i) {
      stages_[i] = Stage();
      if (i > 0) {
        stages_[i].colourOp = kGfxOpDisable;
        stages_[i].alphaOp = kGfxOpDisable;
      }
    }
    stages_[0].alphaOp = kGfxOpSelectArg1;
    GfxMatrix identity = {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
    projection_ = view_ = world_ = identity;
    for (GfxMatrix& m : textureMatrix_) m = identity;
    fvf_ = 0;
    // The saved values and the GL calls below must say the same, because later setters combine the
    // saved half of a pair (function and reference, source and destination factor) with the new
    // half.
    alphaFunc_ = kGfxCmpAlways;
    alphaRef_ = 0;
    srcBlend_ = kGfxBlendOne;
    destBlend_ = kGfxBlendZero;
    textureFactor_ = 0xFFFFFFFFu;
    hasViewport_ = false;
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    glViewport(0, 0, w, h);
    glDepthRange(0.0, 1.0);
    glDisable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    glDisable(GL_LIGHTING);
    const float black[4] = {0, 0, 0, 0};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, black);
    glDisable(GL_ALPHA_TEST);
    glAlphaFunc(GL_ALWAYS, 0.0f);
    glDisable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ZERO);
    if (procs_.blendEquation) procs_.blendEquation(GL_FUNC_ADD);
    glDisable(GL_SCISSOR_TEST);
    glShadeModel(GL_SMOOTH);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    stagesDirty_ = true;
    transformsDirty_ = true;
  }

  // The viewport in GL's bottom-left window coordinates.
  void GlViewportRect(GLint* x, GLint* y, GLsizei* w, GLsizei* h) {
    // The y axis flips, since GL measures up from the bottom edge: a 200-high viewport at y = 100
    // in a 600-high drawable starts at 600 - 100 - 200 = 300. The height is written before y is
    // worked out from it.
    int dw = 0, dh = 0;
    SDL_GL_GetDrawableSize(window_, &dw, &dh);
    if (!hasViewport_) {
      *x = 0;
      *y = 0;
      *w = dw;
      *h = dh;
      return;
    }
    *x = static_cast<GLint>(viewport_.x);
    *w = static_cast<GLsizei>(viewport_.width);
    *h = static_cast<GLsizei>(viewport_.height);
    *y = dh - static_cast<GLint>(viewport_.y) - *h;
  }

  static GLenum ArgToGl(uint32_t arg, uint32_t stage) {
    // The low four bits pick the source. Stage 0 has no previous unit, so its current colour is
    // the vertex colour; unknown arguments are handled as kGfxArgCurrent.
    switch (arg & 0xF) {
      case kGfxArgDiffuse: return GL_PRIMARY_COLOR;
      case kGfxArgTexture: return GL_TEXTURE;
      case kGfxArgFactor: return GL_CONSTANT;
      default: return stage == 0 ? GL_PRIMARY_COLOR : GL_PREVIOUS;
    }
  }

  // One combiner (colour or alpha) of a unit from a stage operation.
  void SetCombiner(bool alpha, uint32_t op, uint32_t arg1, uint32_t arg2, uint32_t stage) {
    const GLenum combine = alpha ? GL_COMBINE_ALPHA : GL_COMBINE_RGB;
    const GLenum scale = alpha ? GL_ALPHA_SCALE : GL_RGB_SCALE;
    const GLenum src0 = alpha ? GL_SRC0_ALPHA : GL_SRC0_RGB;
    const GLenum src1 = alpha ? GL_SRC1_ALPHA : GL_SRC1_RGB;
    const GLenum operand0 = alpha ? GL_OPERAND0_ALPHA : GL_OPERAND0_RGB;
    const GLenum operand1 = alpha ? GL_OPERAND1_ALPHA : GL_OPERAND1_RGB;
    const GLint operand = alpha ? GL_SRC_ALPHA : GL_SRC_COLOR;
    GLint mode = GL_MODULATE;
    GLenum a = ArgToGl(arg1, stage);
    GLenum b = ArgToGl(arg2, stage);
    float factor = 1.0f;
    switch (op) {
      case kGfxOpSelectArg1: mode = GL_REPLACE; break;
      // GL_REPLACE takes argument 0 alone, so selecting the second argument means moving it to the
      // first place.
      case kGfxOpSelectArg2: mode = GL_REPLACE; a = b; break;
      // The extra factor is applied by the unit's output scale: 0.5 x 0.5 x 2 gives 0.5. GL clamps
      // the result to 1.
      case kGfxOpModulate2x: factor = 2.0f; break;
      case kGfxOpModulate4x: factor = 4.0f; break;
      case kGfxOpAdd: mode = GL_ADD; break;
      case kGfxOpModulate: break;
      default:  // disabled alpha: pass the current value on
        mode = GL_REPLACE;
        a = stage == 0 ? GL_PRIMARY_COLOR : GL_PREVIOUS;
        break;
    }
    glTexEnvi(GL_TEXTURE_ENV, combine, mode);
    // The scale is part of the unit's state, so it is sent even when it is 1; a factor left from
    // an earlier modulate-2x would otherwise remain.
    glTexEnvf(GL_TEXTURE_ENV, scale, factor);
    glTexEnvi(GL_TEXTURE_ENV, src0, static_cast<GLint>(a));
    glTexEnvi(GL_TEXTURE_ENV, operand0, operand);
    glTexEnvi(GL_TEXTURE_ENV, src1, static_cast<GLint>(b));
    glTexEnvi(GL_TEXTURE_ENV, operand1, operand);
  }

  // Needs the texture bound on the active unit, as glTexParameteri works on the bound object. GL
  // 2.1 stores filters and wrapping in the texture and not in the unit, so the last values are
  // cached on the GlTexture; when two stages share a texture, the later stage's settings win.
  void ApplySampler(GlTexture* texture, const Stage& s) {
    GLint mag = s.magFilter == kGfxFilterLinear ? GL_LINEAR : GL_NEAREST;
    GLint min = GL_NEAREST;
    bool linear = s.minFilter == kGfxFilterLinear;
    bool mips = texture->GetLevelCount() > 1;
    // With a single level the mip filter is ignored. Otherwise linear minification with a point
    // mip filter gives GL_LINEAR_MIPMAP_NEAREST: the first word is the filter inside a level, the
    // last the choice between levels.
    if (!mips || s.mipFilter == kGfxFilterNone) {
      min = linear ? GL_LINEAR : GL_NEAREST;
    } else if (s.mipFilter == kGfxFilterPoint) {
      min = linear ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST;
    } else {
      min = linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_LINEAR;
    }
    GLint wrap = s.addressU == kGfxAddressClamp ? GL_CLAMP_TO_EDGE
                 : s.addressU == kGfxAddressMirror ? GL_MIRRORED_REPEAT
                                                   : GL_REPEAT;
    if (texture->appliedMin != min) {
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
      texture->appliedMin = min;
    }
    if (texture->appliedMag != mag) {
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
      texture->appliedMag = mag;
    }
    if (texture->appliedWrap != wrap) {
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
      texture->appliedWrap = wrap;
    }
  }

  void ApplyStages() {
    const float factor[4] = {((textureFactor_ >> 16) & 255) / 255.0f,
                             ((textureFactor_ >> 8) & 255) / 255.0f,
                             (textureFactor_ & 255) / 255.0f,
                             ((textureFactor_ >> 24) & 255) / 255.0f};
    // The stages form a chain: once one is disabled, the later ones are switched off even if they
    // hold textures. Stage 0 can run without a texture, the others need one.
    bool chain = true;
    for (uint32_t i = 0; i < kStages; ++i) {
      const Stage& s = stages_[i];
      procs_.activeTexture(GL_TEXTURE0 + i);
      bool enabled = chain && s.colourOp != kGfxOpDisable && (i == 0 || s.texture);
      if (!enabled) {
        chain = false;
        glDisable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, 0);
        continue;
      }
      glEnable(GL_TEXTURE_2D);
      // A stage without texture samples opaque white.
      if (s.texture && s.texture->Name()) {
        glBindTexture(GL_TEXTURE_2D, s.texture->Name());
        ApplySampler(s.texture, s);
      } else {
        // Reached for stage 0 without a texture and for a texture whose GL name is gone. White
        // keeps a modulate neutral, as colour x 1 = colour.
        glBindTexture(GL_TEXTURE_2D, white_);
      }
      glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
      glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, factor);
      SetCombiner(false, s.colourOp, s.colourArg1, s.colourArg2, i);
      SetCombiner(true, s.alphaOp, s.alphaArg1, s.alphaArg2, i);
    }
    procs_.activeTexture(GL_TEXTURE0);
    stagesDirty_ = false;
  }

  static void LoadRowMajor(const GfxMatrix& m) { glLoadMatrixf(&m.m[0][0]); }

  // With row vectors the left factor acts first, so Multiply(world_, view_) takes a vertex to
  // world space and then to view space.
  static GfxMatrix Multiply(const GfxMatrix& a, const GfxMatrix& b) {
    GfxMatrix r;
    for (int i = 0; i < 4; ++i) {
      for (int j = 0; j < 4; ++j) {
        float s = 0.0f;
        for (int k = 0; k < 4; ++k) s += a.m[i][k] * b.m[k][j];
        r.m[i][j] = s;
      }
    }
    return r;
  }

  void ApplyTransforms() {
    // Row vectors and row-major storage load unchanged as GL's column
    // vectors with column-major storage.
    glMatrixMode(GL_MODELVIEW);
    LoadRowMajor(Multiply(world_, view_));
    // Depth 0..1 back to GL's -1..1.
    GfxMatrix p = projection_;
    // The new z column is 2 x z - w in each row, since column 3 produces w. With w = 1, depth 0
    // becomes -1, depth 0.5 becomes 0 and depth 1 stays 1.
    for (int i = 0; i < 4; ++i) p.m[i][2] = 2.0f * projection_.m[i][2] - projection_.m[i][3];
    glMatrixMode(GL_PROJECTION);
    LoadRowMajor(p);
    glMatrixMode(GL_TEXTURE);
    for (uint32_t i = 0; i < kStages; ++i) {
      procs_.activeTexture(GL_TEXTURE0 + i);
      if (stages_[i].transformFlags == kGfxTtfCount2) {
        // (u, v, 1) with the translation in the third row becomes GL's
        // (s, t, 0, 1) with the translation in the fourth.
        const GfxMatrix& t = textureMatrix_[i];
        // A translation of 0.5 in t.m[2][0] lands in g.m[3][0], where GL multiplies it by the
        // fourth coordinate, 1; u = 0.25 with unit scale becomes 0.75.
        GfxMatrix g = {{{t.m[0][0], t.m[0][1], 0, 0},
                        {t.m[1][0], t.m[1][1], 0, 0},
                        {0, 0, 1, 0},
                        {t.m[2][0], t.m[2][1], 0, 1}}};
        LoadRowMajor(g);
      } else {
        glLoadIdentity();
      }
    }
    procs_.activeTexture(GL_TEXTURE0);
    glMatrixMode(GL_MODELVIEW);
    transformsDirty_ = false;
  }

  // Brings GL up to date and points the client arrays at the caller's memory. Those pointers are
  // read during the following glDrawArrays or glDrawElements, so the vertices must stay alive
  // until that call returns. The offsets follow the storage order: with all components present
  // they are 0, 12, 24 and 28.
  bool PrepareDraw(const void* vertices, uint32_t count, uint32_t stride) {
    MakeCurrent();
    if (stagesDirty_) ApplyStages();
    if (transformsDirty_) ApplyTransforms();
    const auto* base = static_cast<const uint8_t*>(vertices);
    uint32_t offset = 0;
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FLOAT, static_cast<GLsizei>(stride), base);
    offset += 12;
    if (fvf_ & kGfxFvfNormal) {
      glEnableClientState(GL_NORMAL_ARRAY);
      glNormalPointer(GL_FLOAT, static_cast<GLsizei>(stride), base + offset);
      offset += 12;
    } else {
      glDisableClientState(GL_NORMAL_ARRAY);
      glNormal3f(0.0f, 0.0f, 1.0f);
    }
    if (fvf_ & kGfxFvfDiffuse) {
      glEnableClientState(GL_COLOR_ARRAY);
      if (bgraColours_) {
        // The ARGB word's bytes in memory are B, G, R, A.
        glColorPointer(GL_BGRA, GL_UNSIGNED_BYTE, static_cast<GLsizei>(stride), base + offset);
      } else {
        // Without the BGRA extension the colours are copied to a tightly packed RGBA array: bytes
        // 40 20 10 FF become 10 20 40 FF. The buffer is a member because GL reads it after this
        // method has returned, during the draw.
        colours_.resize(static_cast<size_t>(count) * 4);
        for (uint32_t i = 0; i < count; ++i) {
          const uint8_t* c = base + static_cast<size_t>(i) * stride + offset;
          colours_[i * 4 + 0] = c[2];
          colours_[i * 4 + 1] = c[1];
          colours_[i * 4 + 2] = c[0];
          colours_[i * 4 + 3] = c[3];
        }
        glColorPointer(4, GL_UNSIGNED_BYTE, 0, colours_.data());
      }
      offset += 4;
    } else {
      glDisableClientState(GL_COLOR_ARRAY);
      // GL leaves the current colour undefined after a draw with the colour array on, so white is
      // set again for each draw without vertex colours.
      glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    }
    procs_.clientActiveTexture(GL_TEXTURE0);
    int32_t coords = GfxFvfTexCount(fvf_);
    if (coords > 0) {
      glEnableClientState(GL_TEXTURE_COORD_ARRAY);
      glTexCoordPointer(coords, GL_FLOAT, static_cast<GLsizei>(stride), base + offset);
    } else {
      glDisableClientState(GL_TEXTURE_COORD_ARRAY);
      glTexCoord2f(0.0f, 0.0f);
    }
    return true;
  }

  SDL_Window* window_;
  SDL_GLContext context_;
  GfxPresentParameters params_;
  GlProcs procs_;
  bool bgraColours_;
  bool s3tc_ = false;
  SwapPacing pacing_{false, 0};
  GLuint white_ = 0;
  GfxResult forced_ = kGfxOk;
  bool lost_ = false;
  bool inScene_ = false;
  Stage stages_[kStages];
  GfxMatrix projection_, view_, world_;
  GfxMatrix textureMatrix_[kStages];
  bool stagesDirty_ = true;
  bool transformsDirty_ = true;
  uint32_t fvf_ = 0;
  uint32_t alphaFunc_ = kGfxCmpAlways;
  uint32_t alphaRef_ = 0;
  uint32_t srcBlend_ = kGfxBlendOne;
  uint32_t destBlend_ = kGfxBlendZero;
  uint32_t textureFactor_ = 0xFFFFFFFFu;
  GfxViewport viewport_;
  bool hasViewport_ = false;
  // Textures still alive, not owned. Release walks the list to detach them.
  std::vector<GlTexture*> textures_;
  std::vector<uint8_t> colours_;

  friend class GlGfx;
};

GfxResult GlTexture::UnlockRect(uint32_t level) {
  if (level >= levels_.size()) return kGfxInvalidCall;
  // A level locked just for reading has no dirty bit and skips GL. Once the device has gone, a
  // change stays in memory.
  if ((dirty_ & (1u << level)) && device_) {
    device_->MakeCurrent();
    glBindTexture(GL_TEXTURE_2D, name_);
    Upload(level);
    glBindTexture(GL_TEXTURE_2D, 0);
  }
  dirty_ &= ~(1u << level);
  return kGfxOk;
}

// Sends one whole level from memory to the texture bound on the active unit. Binding it and making
// the context current is the caller's job, as UnlockRect and CreateTexture do.
void GlTexture::Upload(uint32_t level) {
  if (!device_) return;
  GlFormat gl = GlFormatOf(format_);
  const std::vector<uint8_t>& bytes = levels_[level];
  GLsizei w = static_cast<GLsizei>(GfxLevelSize(w_, level));
  GLsizei h = static_cast<GLsizei>(GfxLevelSize(h_, level));
  // GfxRowPitch packs rows without padding. GL's default alignment of 4 would read 8 bytes for a
  // 3-texel R5G6B5 row that holds 6.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  if (gl.compressed) {
    device_->Procs().compressedTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(level),
                                          static_cast<GLenum>(gl.internal), w, h, 0,
                                          static_cast<GLsizei>(bytes.size()), bytes.data());
  } else {
    glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), gl.internal, w, h, 0, gl.format,
                 gl.type, bytes.data());
  }
}

void GlTexture::Release() {
  // The device has to forget the texture before it is deleted. When the device went first, device_
  // is null and the GL name was freed there.
  if (device_) device_->OnTextureReleased(this);
  delete this;
}

// Spaces around the list and the name make the match cover whole words: a search for
// GL_EXT_texture does not hit GL_EXT_texture3D. A null list reads as no extension.
bool HasExtension(const char* name) {
  const char* all = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
  if (!all) return false;
  std::string list = std::string(" ") + all + " ";
  return list.find(std::string(" ") + name + " ") != std::string::npos;
}

class GlGfx : public IGfx {
 public:
  GfxResult GetAdapterDisplayMode(GfxDisplayMode* mode) override {
    if (!mode) return kGfxInvalidCall;
    SDL_DisplayMode desktop;
    if (SDL_GetDesktopDisplayMode(0, &desktop) != 0) return kGfxNotAvailable;
    mode->width = static_cast<uint32_t>(desktop.w);
    mode->height = static_cast<uint32_t>(desktop.h);
    mode->refreshRate = static_cast<uint32_t>(desktop.refresh_rate);
    mode->format = FormatOfSdl(desktop.format);
    return kGfxOk;
  }
  GfxResult CheckDeviceFormat(GfxFormat, GfxFormat depthFormat) override {
    return depthFormat == GfxFormat::D16 ? kGfxOk : kGfxNotAvailable;
  }
  GfxResult CheckDepthStencilMatch(GfxFormat, GfxFormat, GfxFormat depthFormat) override {
    return depthFormat == GfxFormat::D16 ? kGfxOk : kGfxNotAvailable;
  }
  bool SupportsTextureFormat(GfxFormat format) override {
    GlFormat gl = GlFormatOf(format);
    if (!gl.internal) return false;
    // Compressed formats need a context to ask; without one, assume none.
    if (gl.compressed) return s3tcKnown_ && s3tc_;
    return true;
  }
  // All three vertex-processing kinds make the same GL context.
  GfxResult CreateDevice(NativeWindow* window, GfxVertexProcessing, GfxPresentParameters* params,
                         IGfxDevice** out) override {
    if (!out || !params) return kGfxInvalidCall;
    *out = nullptr;
    if (!window || !window->sdl) return kGfxInvalidCall;
    // SDL reads these when it creates the context, so they come first. Version 2.1 still has the
    // fixed-function calls the device is built on.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GLContext context = SDL_GL_CreateContext(window->sdl);
    PinLoadedLibraries();
    if (!context) return kGfxNotAvailable;
    // The swap interval, entry points and extension strings below belong to the current context,
    // so this step has to come before them.
    if (SDL_GL_MakeCurrent(window->sdl, context) != 0) {
      SDL_GL_DeleteContext(context);
      return kGfxNotAvailable;
    }
    // Vsync where the driver allows it; the device watches whether the
    // swaps then really wait (the main loop paces itself when they do not).
    const bool vsync = SDL_GL_SetSwapInterval(1) == 0;
    SDL_DisplayMode shown;
    const int display = SDL_GetWindowDisplayIndex(window->sdl);
    // 0 stands for an unknown rate, used when the query fails or SDL reports none. A negative
    // display index falls back to display 0.
    const uint32_t refresh =
        SDL_GetCurrentDisplayMode(display < 0 ? 0 : display, &shown) == 0 && shown.refresh_rate > 0
            ? static_cast<uint32_t>(shown.refresh_rate)
            : 0;
    GlProcs procs;
    procs.activeTexture =
        reinterpret_cast<PFNGLACTIVETEXTUREPROC>(SDL_GL_GetProcAddress("glActiveTexture"));
    procs.clientActiveTexture = reinterpret_cast<void(APIENTRY*)(GLenum)>(
        SDL_GL_GetProcAddress("glClientActiveTexture"));
    procs.blendEquation =
        reinterpret_cast<PFNGLBLENDEQUATIONPROC>(SDL_GL_GetProcAddress("glBlendEquation"));
    procs.compressedTexImage2D = reinterpret_cast<PFNGLCOMPRESSEDTEXIMAGE2DPROC>(
        SDL_GL_GetProcAddress("glCompressedTexImage2D"));
    if (!procs.activeTexture || !procs.clientActiveTexture) {
      SDL_GL_MakeCurrent(window->sdl, nullptr);
      SDL_GL_DeleteContext(context);
      return kGfxNotAvailable;
    }
    bool bgra = HasExtension("GL_EXT_vertex_array_bgra") ||
                HasExtension("GL_ARB_vertex_array_bgra");
    s3tc_ = HasExtension("GL_EXT_texture_compression_s3tc");
    s3tcKnown_ = true;
    auto* device = new GlDevice(window->sdl, context, *params, procs, bgra);
    device->s3tc_ = s3tc_;
    device->pacing_ = SwapPacing(vsync, refresh);
    *out = device;
    return kGfxOk;
  }
  void Release() override { delete this; }

 private:
  // Remembered from the latest CreateDevice that got as far as the extension query, so
  // SupportsTextureFormat can answer without touching GL.
  bool s3tc_ = false;
  bool s3tcKnown_ = false;
};

}  // namespace

bool GfxLoadLibrary() {
  if (g_libraryLoaded) return true;
  if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  // The driver is loaded once and stays for the life of the process: a
  // driver unloaded and loaded again gains nothing, and its unloaded code
  // could no longer be named in leak and crash reports.
  static bool loadedOnce = false;
  if (!loadedOnce) {
    if (SDL_GL_LoadLibrary(nullptr) != 0) return false;
    PinLoadedLibraries();
    loadedOnce = true;
  }
  g_libraryLoaded = true;
  return true;
}

// Clears the gate but keeps the driver and the video system. A later GfxLoadLibrary returns true
// without loading the driver again.
void GfxUnloadLibrary() { g_libraryLoaded = false; }

IGfx* GfxCreate() { return g_libraryLoaded ? new GlGfx() : nullptr; }

// The returned pointer belongs to the caller and goes back through GfxDestroyTestWindow, which
// frees both the SDL window and the wrapper. The OpenGL flag lets CreateDevice make a context on
// the window.
NativeWindow* GfxCreateTestWindow(int width, int height) {
  if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return nullptr;
  SDL_Window* sdl = SDL_CreateWindow("Molvane test", 0, 0, width, height,
                                     SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (!sdl) return nullptr;
  auto* window = new NativeWindow();
  window->sdl = sdl;
  return window;
}

// Null is accepted. A device made on the window has to be released first, since its Release still
// passes the SDL window to SDL_GL_MakeCurrent.
void GfxDestroyTestWindow(NativeWindow* window) {
  if (!window) return;
  if (window->sdl) SDL_DestroyWindow(window->sdl);
  delete window;
}

}  // namespace backend
