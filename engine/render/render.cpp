/*
 * Keeps the renderer's state and passes it on to the graphics device. Most setters compare the new
 * value with a cache and call the device only on a difference, so the cache has to mirror what the
 * device holds; the defaults functions reset both together. Textures, stage operations and texture
 * matrices go to the stage chosen last, except where a function names its stage. A 2D pass is
 * opened with Begin2D, drawn through DrawPrimitives and closed with End2D. One global renderer is
 * made and destroyed by free functions, and without a device the cached setters still record their
 * values.
 */
#include "engine/render/render.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/render/texture.h"

using backend::GfxRenderState;
using backend::GfxStageState;

namespace zel {

// Maps l..r and b..t to -1..1, and z from -n to -f to -1..1, with the translation in the fourth
// row for row vectors. With l 0 and r 800, x 400 gives 400 * 2 / 800 - 1 = 0. The two bounds of
// each pair must differ, since their difference is a divisor.
cMatrix MakeOrtho(float l, float r, float b, float t, float n, float f) {
  cMatrix m;
  m.m[0][0] = 2.0f / (r - l);
  m.m[1][1] = 2.0f / (t - b);
  m.m[2][2] = -2.0f / (f - n);
  m.m[3][0] = -(r + l) / (r - l);
  m.m[3][1] = -(t + b) / (t - b);
  m.m[3][2] = -(f + n) / (f - n);
  m.m[3][3] = 1.0f;
  return m;
}

}  // namespace zel

namespace {

// Owned here: set by CreateRender and null again after DestroyRender.
cRender* g_render = nullptr;

backend::GfxMatrix ToGfx(const zel::cMatrix& m) {
  backend::GfxMatrix g;
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) g.m[i][j] = m.m[i][j];
  }
  return g;
}

// A 0..1 channel as a byte, truncated; values outside 0..1 are held at the ends.
uint32_t ChannelByte(float v) {
  float scaled = v * 255.0f;
  // Written as a negated comparison so that NaN also ends up as 0. Both limits are tested before
  // the cast because converting a float outside the integer's range is undefined. 0.5 gives 127.5
  // and so 127.
  if (!(scaled > 0.0f)) return 0;
  if (scaled >= 255.0f) return 255;
  return static_cast<uint32_t>(scaled);
}

// Alpha goes into the top byte: red 1 with alpha 0.5 and no green or blue gives 0x7FFF0000.
uint32_t PackArgb(float r, float g, float b, float a) {
  return ChannelByte(a) << 24 | ChannelByte(r) << 16 | ChannelByte(g) << 8 | ChannelByte(b);
}

// Bits 4 to 6 of the format hold the number of texture coordinates; values other than 1 to 4 add
// none. GetVertexSize reads the format in the same way, and the two must stay in step or the
// stride no longer fits the layout the device was told.
uint32_t ToFvf(uint32_t format) {
  uint32_t fvf = 0;
  if (format & zel::kVertexPosition) fvf |= backend::kGfxFvfPosition;
  if (format & zel::kVertexNormal) fvf |= backend::kGfxFvfNormal;
  if (format & zel::kVertexDiffuse) fvf |= backend::kGfxFvfDiffuse;
  int32_t dimension = static_cast<int32_t>((format >> 4) & 7u);
  if (dimension >= 1 && dimension <= 4) fvf |= backend::kGfxFvfTex1 | backend::GfxFvfTexSize(dimension);
  return fvf;
}

struct FilterRow {
  uint32_t mag, min, mip;
};
// Indexed by a texture's filter value, 0 to 3. The first two rows use no mip levels, which matches
// the single level CreateDeviceTexture asks for with those filters.
const FilterRow kFilters[4] = {
    {backend::kGfxFilterPoint, backend::kGfxFilterPoint, backend::kGfxFilterNone},
    {backend::kGfxFilterLinear, backend::kGfxFilterLinear, backend::kGfxFilterNone},
    {backend::kGfxFilterLinear, backend::kGfxFilterLinear, backend::kGfxFilterPoint},
    {backend::kGfxFilterLinear, backend::kGfxFilterLinear, backend::kGfxFilterLinear},
};

}  // namespace

cRender::cRender() = default;

cRender::~cRender() {
  // The renderer only borrows the device, so it drops the pointer without releasing anything.
  device_ = nullptr;
  zel::Log(zel::LogInfo, u"cRender", u"Destroyed.");
}

// Changes the pointer only. No state is sent and the cache is kept, so a defaults function has to
// run before cache and device can be relied on to agree.
void cRender::SetDevice(backend::IGfxDevice* device) { device_ = device; }

void cRender::SetHardwareDefaults() {
  if (device_) {
    device_->SetRenderState(GfxRenderState::CullMode, backend::kGfxCullCw);
    // Direct3D starts with depth testing on when it creates the depth buffer itself, so it is
    // switched off in that case.
    if (DX8GetPresentParameters().enableAutoDepthStencil) {
      device_->SetRenderState(GfxRenderState::ZEnable, 0);
    }
    device_->SetRenderState(GfxRenderState::ZFunc, backend::kGfxCmpLess);
    device_->SetTextureStageState(0, GfxStageState::AlphaOp, backend::kGfxOpModulate);
    for (uint32_t stage = 0; stage < zel::kStageCount; ++stage) {
      // The stages transform two coordinates, which is why SetTransform moves a texture matrix's
      // translation into the third row.
      device_->SetTextureStageState(stage, GfxStageState::TextureTransformFlags,
                                    backend::kGfxTtfCount2);
    }
  }
  // Must come before the flip below, because it resets the stored texture matrices to the
  // identity.
  SetSoftwareDefaults();
  // Texture v coordinates count from the bottom of the image.
  zel::cMatrix flip;
  // Together these give v' = 1 - v, so v 0.25 reads at 0.75.
  flip.m[1][1] = -1.0f;
  flip.m[3][1] = 1.0f;
  SetTransform(zel::TransformTexture, flip);
  zel::Log(zel::LogInfo, u"  cRender", u"Set hardware defaults - ok");
}

// Resets the cache and then sends the matching states without comparing. The fixed values sent
// here must equal the defaults of StateCache; otherwise a later setter would find its value
// already cached and skip a call the device needs. The matrices are reset in memory only, and the
// device keeps its own until the next SetTransform.
void cRender::SetSoftwareDefaults() {
  cache_ = zel::StateCache();
  sentFormat_ = 0;
  projection_ = view_ = world_ = zel::cMatrix();
  for (zel::cMatrix& m : texture_) m = zel::cMatrix();
  if (device_) {
    device_->SetRenderState(GfxRenderState::Lighting, 0);
    device_->SetRenderState(GfxRenderState::AlphaTestEnable, 0);
    device_->SetRenderState(GfxRenderState::AlphaRef, 0);
    device_->SetRenderState(GfxRenderState::AlphaBlendEnable, 0);
    device_->SetRenderState(GfxRenderState::BlendOp, backend::kGfxBlendOpAdd);
    device_->SetRenderState(GfxRenderState::TextureFactor, 0);
    for (uint32_t stage = 0; stage < zel::kStageCount; ++stage) {
      const zel::StageCache& s = cache_.stages[stage];
      device_->SetTexture(stage, nullptr);
      // Row 0 stands for the filter value of a fresh stage cache, so the two have to be changed
      // together.
      device_->SetTextureStageState(stage, GfxStageState::MagFilter, kFilters[0].mag);
      device_->SetTextureStageState(stage, GfxStageState::MinFilter, kFilters[0].min);
      device_->SetTextureStageState(stage, GfxStageState::MipFilter, kFilters[0].mip);
      device_->SetTextureStageState(stage, GfxStageState::AddressU, s.address);
      device_->SetTextureStageState(stage, GfxStageState::AddressV, s.address);
      device_->SetTextureStageState(stage, GfxStageState::AddressW, s.address);
      device_->SetTextureStageState(stage, GfxStageState::ColourOp, s.ops.colourOp);
      device_->SetTextureStageState(stage, GfxStageState::ColourArg1, s.ops.colourArg1);
      device_->SetTextureStageState(stage, GfxStageState::ColourArg2, s.ops.colourArg2);
      device_->SetTextureStageState(stage, GfxStageState::AlphaOp, s.ops.alphaOp);
      device_->SetTextureStageState(stage, GfxStageState::AlphaArg1, s.ops.alphaArg1);
      device_->SetTextureStageState(stage, GfxStageState::AlphaArg2, s.ops.alphaArg2);
    }
  }
  zel::Log(zel::LogInfo, u"  cRender", u"Set software defaults - ok");
}

// Only stores the viewport; nothing is sent to the device here. A width of 0 or less clears it,
// and a height below 1 is raised to 1, so 640 x 0 is kept as 640 x 1.
void cRender::SetBaseViewport(int32_t x, int32_t y, int32_t width, int32_t height) {
  if (width <= 0) {
    base_ = zel::Viewport();
    return;
  }
  base_ = {x, y, width, std::max(height, 1)};
}

void cRender::SendViewport(const zel::Viewport& v) {
  if (!device_ || v.Empty()) return;
  backend::GfxViewport g;
  // A negative origin is held at 0, since the cast to unsigned would turn it into a huge number.
  // The size isn't reduced to match: x -10 with width 100 covers 0 to 100.
  g.x = static_cast<uint32_t>(std::max(v.x, 0));
  g.y = static_cast<uint32_t>(std::max(v.y, 0));
  g.width = static_cast<uint32_t>(v.width);
  g.height = static_cast<uint32_t>(v.height);
  g.minZ = 0.0f;
  g.maxZ = 1.0f;
  device_->SetViewport(g);
}

// Sets a temporary viewport over the base one. A width or height below 1 means going back to the
// base, and that is sent only if a temporary one is in force, so End2D can ask for it
// unconditionally.
void cRender::SetViewport(int32_t x, int32_t y, int32_t width, int32_t height) {
  if (!device_) return;
  if (width < 1 || height < 1) {
    if (!narrowed_.Empty()) {
      narrowed_ = zel::Viewport();
      SendViewport(base_);
    }
    return;
  }
  narrowed_ = {x, y, width, height};
  SendViewport(narrowed_);
}

void cRender::SetClearColor(float r, float g, float b, float a) {
  clearColour_ = PackArgb(r, g, b, a);
}

void cRender::Clear() {
  if (device_) device_->Clear(clearColour_);
}

// The matrix is stored even without a device, so GetTransform returns what was set, not the
// adjusted form the device receives. Unknown kinds are ignored.
void cRender::SetTransform(int32_t kind, const zel::cMatrix& matrix) {
  switch (kind) {
    case zel::TransformProjection: {
      projection_ = matrix;
      if (!device_) return;
      // Stored with depth in -1..1; the device takes depth in 0..1.
      zel::cMatrix sent = matrix;
      // With row vectors, column 2 yields z and column 3 yields w, so this makes z' = 0.5 z + 0.5
      // w. At w 1, depth -1 becomes 0 and depth 1 stays 1.
      for (int i = 0; i < 4; ++i) sent.m[i][2] = 0.5f * matrix.m[i][2] + 0.5f * matrix.m[i][3];
      device_->SetTransform(backend::GfxTransform::Projection, ToGfx(sent));
      return;
    }
    case zel::TransformView:
      view_ = matrix;
      if (device_) device_->SetTransform(backend::GfxTransform::View, ToGfx(matrix));
      return;
    case zel::TransformWorld:
      world_ = matrix;
      if (device_) device_->SetTransform(backend::GfxTransform::World, ToGfx(matrix));
      return;
    case zel::TransformTexture: {
      int32_t stage = cache_.stage;
      texture_[stage] = matrix;
      // With any other transformTag the matrix is only remembered for the stage.
      if (!device_ || cache_.stages[stage].transformTag != -1) return;
      // Two texture coordinates: (u, v, 1) times the matrix, so the
      // translation moves into the third row.
      zel::cMatrix sent = matrix;
      for (int j = 0; j < 4; ++j) sent.m[2][j] = matrix.m[3][j];
      // The fourth row goes back to that of the identity, as its translation now sits in the
      // third.
      sent.m[3][0] = sent.m[3][1] = sent.m[3][2] = 0.0f;
      sent.m[3][3] = 1.0f;
      // Counts on the texture transforms of the stages having consecutive values from Texture0 on.
      device_->SetTransform(
          static_cast<backend::GfxTransform>(static_cast<int32_t>(backend::GfxTransform::Texture0) +
                                             stage),
          ToGfx(sent));
      return;
    }
    default:
      return;
  }
}

const zel::cMatrix& cRender::GetTransform(int32_t kind) const {
  switch (kind) {
    case zel::TransformProjection: return projection_;
    case zel::TransformView: return view_;
    case zel::TransformWorld: return world_;
    // Any other kind gives the current stage's texture matrix, so there is always a matrix to
    // refer to.
    default: return texture_[cache_.stage];
  }
}

zel::cMatrix cRender::GetViewWorldMatrix() const { return view_ * world_; }

// Turning the test off leaves function and reference alone in both cache and device, so turning it
// on again sends only what differs from the last use.
void cRender::SetAlphaTestState(bool enabled, uint32_t function, uint32_t reference) {
  if (!enabled) {
    if (cache_.alphaTest) {
      cache_.alphaTest = false;
      if (device_) device_->SetRenderState(GfxRenderState::AlphaTestEnable, 0);
    }
    return;
  }
  if (!cache_.alphaTest) {
    cache_.alphaTest = true;
    if (device_) device_->SetRenderState(GfxRenderState::AlphaTestEnable, 1);
  }
  if (cache_.alphaFunc != function) {
    cache_.alphaFunc = function;
    if (device_) device_->SetRenderState(GfxRenderState::AlphaFunc, function);
  }
  if (cache_.alphaRef != reference) {
    cache_.alphaRef = reference;
    if (device_) device_->SetRenderState(GfxRenderState::AlphaRef, reference);
  }
}

// A function of 0 turns the test off. The reference is given as 0..1 and compared as a byte, so
// 0.5 becomes 127.
void cRender::SetAlphaTest(uint32_t function, float reference) {
  SetAlphaTestState(function != 0, function, ChannelByte(reference));
}

// Works like the alpha test: the factors survive while blending is off and are compared once it is
// turned on. The blend operation is brought back to addition as well.
void cRender::SetBlendState(bool enabled, uint32_t source, uint32_t destination) {
  if (!enabled) {
    if (cache_.blend) {
      cache_.blend = false;
      if (device_) device_->SetRenderState(GfxRenderState::AlphaBlendEnable, 0);
    }
    return;
  }
  if (!cache_.blend) {
    cache_.blend = true;
    if (device_) device_->SetRenderState(GfxRenderState::AlphaBlendEnable, 1);
  }
  if (cache_.srcBlend != source) {
    cache_.srcBlend = source;
    if (device_) device_->SetRenderState(GfxRenderState::SrcBlend, source);
  }
  if (cache_.destBlend != destination) {
    cache_.destBlend = destination;
    if (device_) device_->SetRenderState(GfxRenderState::DestBlend, destination);
  }
  if (cache_.blendOp != backend::kGfxBlendOpAdd) {
    cache_.blendOp = backend::kGfxBlendOpAdd;
    if (device_) device_->SetRenderState(GfxRenderState::BlendOp, backend::kGfxBlendOpAdd);
  }
}

// A 0 for either factor turns blending off.
void cRender::SetBlend(uint32_t source, uint32_t destination) {
  SetBlendState(source != 0 && destination != 0, source, destination);
}

// Modes other than alpha and add turn blending off. The alpha test is set separately by reference:
// 0 disables it, and 0.5 lets through only pixels whose alpha is above 127.
void cRender::SetBlendMode(int32_t mode, float reference) {
  if (mode == zel::BlendModeAlpha) {
    SetBlend(zel::BlendSrcAlpha, zel::BlendInvSrcAlpha);
  } else if (mode == zel::BlendModeAdd) {
    SetBlend(zel::BlendOne, zel::BlendOne);
  } else {
    SetBlend(0, 0);
  }
  if (reference != 0.0f) {
    SetAlphaTest(zel::CmpGreater, reference);
  } else {
    SetAlphaTest(0, 0.0f);
  }
}

// Pairs each StageOps member with its device state, so one loop can compare, cache and send all of
// them. A new member needs a row here, or its changes never reach the device.
void cRender::SendStageOps(int32_t stage, const zel::StageOps& ops) {
  zel::StageOps& c = cache_.stages[stage].ops;
  struct Field {
    uint32_t zel::StageOps::*member;
    GfxStageState state;
  };
  static const Field kFields[] = {
      {&zel::StageOps::colourOp, GfxStageState::ColourOp},
      {&zel::StageOps::colourArg1, GfxStageState::ColourArg1},
      {&zel::StageOps::colourArg2, GfxStageState::ColourArg2},
      {&zel::StageOps::alphaOp, GfxStageState::AlphaOp},
      {&zel::StageOps::alphaArg1, GfxStageState::AlphaArg1},
      {&zel::StageOps::alphaArg2, GfxStageState::AlphaArg2},
  };
  for (const Field& f : kFields) {
    if (c.*f.member == ops.*f.member) continue;
    c.*f.member = ops.*f.member;
    if (device_) device_->SetTextureStageState(static_cast<uint32_t>(stage), f.state, ops.*f.member);
  }
}

// Tints stage 0, whichever stage is current. The constant factor replaces the second argument only
// where it is needed: 0x80FFFFFF changes the alpha argument, 0xFFFF0000 the colour argument, and
// 0x80FF0000 both. Opaque white goes back to the plain defaults and leaves the old factor unused.
void cRender::SetModulateColor(uint32_t argb) {
  zel::StageOps ops;  // texture x current for colour and alpha
  if (argb != 0xFFFFFFFFu) {
    SetTextureFactor(argb);
    bool opaque = (argb >> 24) == 0xFF;
    bool white = (argb & 0x00FFFFFFu) == 0x00FFFFFFu;
    if (!opaque && !white) {
      ops.colourArg2 = zel::ArgFactor;
      ops.alphaArg2 = zel::ArgFactor;
    } else if (!opaque) {
      ops.alphaArg2 = zel::ArgFactor;
    } else {
      ops.colourArg2 = zel::ArgFactor;
    }
  }
  SendStageOps(0, ops);
}

void cRender::SetTextureFactor(float r, float g, float b, float a) {
  SetTextureFactor(PackArgb(r, g, b, a));
}

// There is one factor for all stages, so setting it also changes a tint made earlier by
// SetModulateColor.
void cRender::SetTextureFactor(uint32_t argb) {
  if (cache_.textureFactor == argb) return;
  cache_.textureFactor = argb;
  if (device_) device_->SetRenderState(GfxRenderState::TextureFactor, argb);
}

void cRender::SetStageState(uint32_t colourOp, uint32_t colourArg1, uint32_t colourArg2,
                            uint32_t alphaOp, uint32_t alphaArg1, uint32_t alphaArg2) {
  SendStageOps(cache_.stage, {colourOp, colourArg1, colourArg2, alphaOp, alphaArg1, alphaArg2});
}

// The clamp keeps the index valid for the stage and matrix arrays, which are read elsewhere
// without a check.
void cRender::SetCurrentStage(int32_t stage) {
  cache_.stage = std::clamp(stage, 0, zel::kStageCount - 1);
}

void cRender::SetMaterialColor(float r, float g, float b, float a) {
  if (!device_) return;
  backend::GfxMaterial material;
  material.emissive = {r, g, b, a};
  // With lighting off, the colour comes from the emissive part alone and diffuse carries just the
  // alpha. The choice is made at the time of this call, so SetLighting has to come first; it
  // doesn't send the material again.
  material.diffuse = cache_.lighting ? backend::GfxColourValue{r, g, b, a}
                                     : backend::GfxColourValue{0.0f, 0.0f, 0.0f, a};
  device_->SetMaterial(material);
}

// Not cached, so each call reaches the device.
void cRender::SetCullMode(uint32_t mode) {
  if (device_) device_->SetRenderState(GfxRenderState::CullMode, mode);
}

void cRender::SetLighting(bool on) {
  if (cache_.lighting == on) return;
  cache_.lighting = on;
  if (device_) device_->SetRenderState(GfxRenderState::Lighting, on ? 1 : 0);
}

void cRender::SetVertexFormat(uint32_t format) {
  if (cache_.vertexFormat == format) return;
  cache_.vertexFormat = format;
  // A format of 0 is noted in the cache only. The device keeps its previous layout, and
  // sentFormat_ remembers which one that is for DrawPrimitives.
  if (format == 0 || !device_) return;
  sentFormat_ = format;
  // In Direct3D 8 a vertex format code is set through the same call as a vertex shader.
  device_->SetVertexShader(ToFvf(format));
}

// Three floats each for position and normal, four bytes for a packed colour and four per texture
// coordinate. Position, colour and two coordinates give 12 + 4 + 8 = 24 bytes.
int32_t cRender::GetVertexSize(uint32_t format) {
  int32_t size = 0;
  if (format & zel::kVertexPosition) size += 12;
  if (format & zel::kVertexNormal) size += 12;
  if (format & zel::kVertexDiffuse) size += 4;
  int32_t dimension = static_cast<int32_t>((format >> 4) & 7u);
  if (dimension >= 1 && dimension <= 4) size += 4 * dimension;
  return size;
}

// Binds to the current stage. Filter and address mode are compared on every call with a texture,
// even when that texture is already bound, so a changed mode takes effect at the next binding.
// Unbinding with null leaves both modes as they are.
void cRender::SetTexture(const zel::cDeviceTexture* texture) {
  const uint32_t stage = static_cast<uint32_t>(cache_.stage);
  zel::StageCache& s = cache_.stages[stage];
  if (!texture) {
    if (s.texture) {
      s.texture = nullptr;
      if (device_) device_->SetTexture(stage, nullptr);
    }
    return;
  }
  if (s.texture != texture) {
    s.texture = texture;
    if (device_) device_->SetTexture(stage, texture->GetGfxTexture());
  }
  // The clamp keeps the value within the four rows of kFilters.
  int32_t filter = std::clamp(texture->GetFilter(), 0, 3);
  if (s.filter != filter) {
    s.filter = filter;
    if (device_) {
      device_->SetTextureStageState(stage, GfxStageState::MagFilter, kFilters[filter].mag);
      device_->SetTextureStageState(stage, GfxStageState::MinFilter, kFilters[filter].min);
      device_->SetTextureStageState(stage, GfxStageState::MipFilter, kFilters[filter].mip);
    }
  }
  uint32_t address = texture->GetAddressMode();
  if (s.address != address) {
    s.address = address;
    if (device_) {
      device_->SetTextureStageState(stage, GfxStageState::AddressU, address);
      device_->SetTextureStageState(stage, GfxStageState::AddressV, address);
      device_->SetTextureStageState(stage, GfxStageState::AddressW, address);
    }
  }
}

// Needed before a texture goes away. A pointer left in the cache could equal that of a later
// texture at the same address, and SetTexture would then skip binding it. Every stage is searched,
// since one texture may be bound to several.
void cRender::ForgetTexture(const zel::cDeviceTexture* texture) {
  if (!texture) return;
  for (uint32_t stage = 0; stage < zel::kStageCount; ++stage) {
    if (cache_.stages[stage].texture != texture) continue;
    cache_.stages[stage].texture = nullptr;
    if (device_) device_->SetTexture(stage, nullptr);
  }
}

std::unique_ptr<zel::cDeviceTexture> cRender::CreateDeviceTexture(
    const zel::DeviceTextureDesc& desc) {
  if (!device_) return nullptr;
  backend::GfxFormat format = zel::DeviceFormatOf(desc.format.id);
  if (format == backend::GfxFormat::Unknown) return nullptr;
  backend::IGfx* gfx = DX8GetInterface();
  // Without an interface to ask, this test is passed over and the creation call below decides.
  if (gfx && !gfx->SupportsTextureFormat(format)) return nullptr;
  // For Direct3D, 0 asks for the full chain of mip levels, which only filters 2 and 3 use.
  uint32_t levels = desc.filter < 2 ? 1u : 0u;
  backend::IGfxTexture* texture = nullptr;
  if (device_->CreateTexture(std::max(desc.width, 1u), std::max(desc.height, 1u), levels, format,
                             &texture) != backend::kGfxOk ||
      !texture) {
    return nullptr;
  }
  zel::DeviceTextureDesc kept = desc;
  // The description keeps the number of levels actually made, as the request may have been 0.
  kept.levels = static_cast<int32_t>(texture->GetLevelCount());
  return std::make_unique<zel::cDeviceTexture>(kept, texture);
}

bool cRender::Begin2D(float width, float height, bool keep43) {
  // Narrows the view only when the base is wider than 4:3. A base of 1920 x 1080 gives w43 = 1440
  // and moves x by 240, leaving equal bars at both sides. Multiplying before dividing keeps the
  // integer result from being cut too early.
  if (keep43 && base_.height * 4 / 3 < base_.width) {
    int32_t w43 = base_.height * 4 / 3;
    SetViewport(base_.x + (base_.width - w43) / 2, base_.y, w43, base_.height);
  }
  // The origin is the lower-left corner with y upwards, and z 0, which the 2D vertices use, lies
  // in the middle of the depth range.
  SetTransform(zel::TransformProjection, zel::MakeOrtho(0.0f, width, 0.0f, height, -128.0f, 128.0f));
  SetTransform(zel::TransformView, zel::cMatrix());
  SetTransform(zel::TransformWorld, zel::cMatrix());
  SetLighting(false);
  SetVertexFormat(zel::kVertexFormat2D);
  SetCullMode(backend::kGfxCullNone);
  return true;
}

// Sets fixed values rather than what was in force before Begin2D: lighting is on afterwards in any
// case. The three matrices keep their 2D values, so later 3D drawing has to set its own.
void cRender::End2D() {
  SetCullMode(backend::kGfxCullCw);
  // Clearing the cached format makes the next SetVertexFormat send its format even if it is the
  // same one.
  cache_.vertexFormat = 0;
  SetLighting(true);
  SetViewport(0, 0, 0, 0);
}

void cRender::DrawPrimitives(int32_t triangles, int32_t vertices, const void* data,
                             const uint16_t* indices) {
  if (triangles <= 0 || vertices <= 0 || !data) {
    zel::Log(zel::LogWarning, u"cRender", u"Trying to draw empty primitive.");
    return;
  }
  if (!device_) return;
  // After End2D the cached format is 0, so the stride is taken from the layout the device still
  // holds.
  uint32_t format = cache_.vertexFormat ? cache_.vertexFormat : sentFormat_;
  uint32_t stride = static_cast<uint32_t>(GetVertexSize(format));
  // Without indices the vertices are used in order, three to a triangle, so the data must hold
  // triangles * 3 of them.
  backend::GfxResult result =
      indices ? device_->DrawIndexedPrimitiveUP(0, static_cast<uint32_t>(vertices),
                                                static_cast<uint32_t>(triangles), indices, data,
                                                stride)
              : device_->DrawPrimitiveUP(static_cast<uint32_t>(triangles), data, stride);
  if (result != backend::kGfxOk) {
    zel::Log(zel::LogWarning, u"cRender", u"DrawPrimitives. DIP return code: 0x%08X",
             static_cast<uint32_t>(result));
  }
  // Counted even when the device reported an error, so these are the draws submitted, not those
  // that succeeded.
  frame_.vertices += vertices;
  frame_.triangles += triangles;
  frame_.calls += 1;
}

// A second call keeps the existing renderer and only logs a warning.
void CreateRender() {
  if (g_render) {
    zel::Log(zel::LogWarning, u"CreateRender", u"Already exist");
    return;
  }
  g_render = new cRender();
  // A device made before the renderer is taken over at once.
  if (backend::IGfxDevice* device = DX8GetDevice()) g_render->SetDevice(device);
  zel::Log(zel::LogInfo, u"CreateRender", u"Ok");
}

void DestroyRender() {
  if (!g_render) {
    zel::Log(zel::LogWarning, u"DestroyRender", u"Not exist");
    return;
  }
  delete g_render;
  // Makes GetRender return null and lets CreateRender build a new renderer.
  g_render = nullptr;
  zel::Log(zel::LogInfo, u"DestroyRender", u"Ok");
}

cRender* GetRender() { return g_render; }

// Forwards to the global renderer. Without one, it logs the same warning as an empty draw and does
// nothing else.
void DrawPrimitives(int32_t triangles, int32_t vertices, const void* data,
                    const uint16_t* indices) {
  if (g_render) {
    g_render->DrawPrimitives(triangles, vertices, data, indices);
  } else {
    zel::Log(zel::LogWarning, u"cRender", u"Trying to draw empty primitive.");
  }
}
