/*
 * Stands in for a graphics device without drawing anything: device calls append their name and
 * arguments as text to a log, store the state they carry, and return success or a result chosen by
 * the test. Textures keep their levels in ordinary memory and log through the device that created
 * them. The device, its textures and the interface object refer to each other by plain pointers,
 * so each Release cuts the links to itself before deleting. Tests reach all this by installing the
 * interface object as the factory's product before the device layer asks for one.
 */
#include "tests/support/recording_device.h"

#include <algorithm>
#include <cstring>
#include <sstream>

#include "engine/render/render.h"

namespace testing_gfx {

using namespace backend;

std::string RenderStateName(GfxRenderState state) {
  switch (state) {
    case GfxRenderState::ZEnable: return "ZEnable";
    case GfxRenderState::CullMode: return "CullMode";
    case GfxRenderState::ZFunc: return "ZFunc";
    case GfxRenderState::AlphaRef: return "AlphaRef";
    case GfxRenderState::AlphaFunc: return "AlphaFunc";
    case GfxRenderState::AlphaBlendEnable: return "AlphaBlendEnable";
    case GfxRenderState::AlphaTestEnable: return "AlphaTestEnable";
    case GfxRenderState::SrcBlend: return "SrcBlend";
    case GfxRenderState::DestBlend: return "DestBlend";
    case GfxRenderState::Lighting: return "Lighting";
    case GfxRenderState::TextureFactor: return "TextureFactor";
    case GfxRenderState::BlendOp: return "BlendOp";
  }
  // A state without a case still gets distinct text from its number: a value of 999 would read
  // "RenderState999".
  return "RenderState" + std::to_string(static_cast<int>(state));
}

std::string StageStateName(GfxStageState state) {
  switch (state) {
    case GfxStageState::ColourOp: return "ColourOp";
    case GfxStageState::ColourArg1: return "ColourArg1";
    case GfxStageState::ColourArg2: return "ColourArg2";
    case GfxStageState::AlphaOp: return "AlphaOp";
    case GfxStageState::AlphaArg1: return "AlphaArg1";
    case GfxStageState::AlphaArg2: return "AlphaArg2";
    case GfxStageState::AddressU: return "AddressU";
    case GfxStageState::AddressV: return "AddressV";
    case GfxStageState::AddressW: return "AddressW";
    case GfxStageState::MagFilter: return "MagFilter";
    case GfxStageState::MinFilter: return "MinFilter";
    case GfxStageState::MipFilter: return "MipFilter";
    case GfxStageState::TextureTransformFlags: return "TextureTransformFlags";
  }
  return "StageState" + std::to_string(static_cast<int>(state));
}

namespace {

// Pads to eight upper-case digits, so 255 becomes "0x000000FF". That is ten characters and a
// terminator, which fits the buffer.
std::string Hex(uint32_t v) {
  char buffer[16];
  snprintf(buffer, sizeof buffer, "0x%08X", v);
  return buffer;
}

std::string MatrixText(const GfxMatrix& m) {
  std::ostringstream out;
  for (int i = 0; i < 4; ++i) {
    // The separator is empty only at i = 0, j = 0, giving sixteen numbers, row by row, with single
    // spaces between. Default stream precision rounds to six significant digits, so compare the
    // stored matrix when exact values matter.
    for (int j = 0; j < 4; ++j) out << (i || j ? " " : "") << m.m[i][j];
  }
  return out.str();
}

}  // namespace

class RecordingTexture : public IGfxTexture {
 public:
  RecordingTexture(RecordingDevice* device, uint32_t w, uint32_t h, uint32_t levels, GfxFormat f)
      : device_(device), w_(w), h_(h), f_(f) {
    for (uint32_t i = 0; i < levels; ++i) {
      // Each level gets its own buffer, filled with 0xCD, so bytes that nobody has written read as
      // 0xCD and not as zero.
      levels_.emplace_back(GfxLevelBytes(f, GfxLevelSize(w, i), GfxLevelSize(h, i)), 0xCD);
    }
  }
  uint32_t GetLevelCount() const override { return static_cast<uint32_t>(levels_.size()); }
  uint32_t GetWidth() const override { return w_; }
  uint32_t GetHeight() const override { return h_; }
  GfxFormat GetFormat() const override { return f_; }
  // Hands out a pointer straight into the level's buffer. The buffers are never resized after
  // construction, so the pointer holds until the texture is deleted. No lock state is kept, and
  // readOnly changes only the recorded text.
  GfxResult LockRect(uint32_t level, GfxLockedRect* out, bool readOnly) override {
    if (level >= levels_.size() || !out) return kGfxInvalidCall;
    out->pitch = static_cast<int32_t>(GfxRowPitch(f_, GfxLevelSize(w_, level)));
    out->bits = levels_[level].data();
    // device_ is null once the device has been released; locking still works then but is not
    // recorded.
    if (device_) device_->Record("LockRect", std::to_string(level) + (readOnly ? ", read" : ""));
    return kGfxOk;
  }
  GfxResult UnlockRect(uint32_t level) override {
    if (level >= levels_.size()) return kGfxInvalidCall;
    if (device_) device_->Record("UnlockRect", std::to_string(level));
    return kGfxOk;
  }
  void Release() override {
    // The device has to hear of this before the delete, because it drops its own pointers to this
    // texture. There is no reference count: one Release ends the texture.
    if (device_) device_->OnTextureReleased(this);
    delete this;
  }
  void Detach() { device_ = nullptr; }

 private:
  RecordingDevice* device_;
  uint32_t w_, h_;
  GfxFormat f_;
  std::vector<std::vector<uint8_t>> levels_;
};

// --- RecordingDevice ---------------------------------------------------------

RecordingDevice::RecordingDevice(RecordingGfx* owner, const GfxPresentParameters& p)
    : params(p), owner_(owner) {}

// Frees no textures: textures_ holds plain pointers, and a texture is deleted by its own Release.
RecordingDevice::~RecordingDevice() = default;

std::vector<std::string> RecordingDevice::Texts() const {
  std::vector<std::string> out;
  for (const GfxCall& c : calls_) out.push_back(c.text);
  return out;
}

std::vector<std::string> RecordingDevice::Texts(const std::string& name) const {
  std::vector<std::string> out;
  for (const GfxCall& c : calls_) {
    if (c.name == name) out.push_back(c.text);
  }
  return out;
}

// Matches the bare call name without arguments, so "SetRenderState" counts the calls for every
// state together.
size_t RecordingDevice::Count(const std::string& name) const {
  size_t n = 0;
  for (const GfxCall& c : calls_) n += c.name == name;
  return n;
}

void RecordingDevice::Record(const std::string& name, const std::string& args) {
  // Empty arguments still leave the brackets, as in "BeginScene()".
  calls_.push_back({name, name + "(" + args + ")"});
}

void RecordingDevice::OnTextureCreated(RecordingTexture* texture) {
  ++liveTextures;
  textures_.push_back(texture);
}

void RecordingDevice::OnTextureReleased(RecordingTexture* texture) {
  --liveTextures;
  // Without this, the device's Release would call Detach on a texture that is already deleted.
  textures_.erase(std::remove(textures_.begin(), textures_.end(), texture), textures_.end());
  // The same texture may be bound to several stages, so every slot is checked and none is left
  // pointing at freed memory.
  for (IGfxTexture*& bound : boundTextures) {
    if (bound == texture) bound = nullptr;
  }
  Record("ReleaseTexture", "");
}

GfxResult RecordingDevice::TestCooperativeLevel() {
  Record("TestCooperativeLevel", "");
  return cooperativeLevel;
}

// A failing resetResult leaves the parameters, the stored states and the cooperative level as they
// were. Success also ends a loss set by ForceLoss.
GfxResult RecordingDevice::Reset(GfxPresentParameters* p) {
  Record("Reset", p ? std::to_string(static_cast<int>(p->backBufferFormat)) : "null");
  if (resetResult == kGfxOk) {
    cooperativeLevel = kGfxOk;
    if (p) params = *p;
    // A reset returns every state to the device defaults.
    renderStates.clear();
    stageStates.clear();
    // Only the bindings go. The textures themselves stay alive, remain in textures_ and still
    // count in liveTextures.
    for (IGfxTexture*& bound : boundTextures) bound = nullptr;
    fvf = 0;
    transforms.clear();
  }
  return resetResult;
}

GfxResult RecordingDevice::GetDeviceCaps(GfxCaps* caps) {
  Record("GetDeviceCaps", "");
  if (!caps) return kGfxInvalidCall;
  caps->maxTextureWidth = caps->maxTextureHeight = 4096;
  caps->maxTextureStages = 4;
  caps->dxtTextures = true;
  return kGfxOk;
}

GfxResult RecordingDevice::BeginScene() {
  Record("BeginScene", "");
  return beginSceneResult;
}

GfxResult RecordingDevice::EndScene() {
  Record("EndScene", "");
  return kGfxOk;
}

GfxResult RecordingDevice::Present() {
  Record("Present", "");
  // A lost device takes precedence over presentResult, and any level other than kGfxOk is reported
  // as kGfxDeviceLost, whatever its own value.
  if (cooperativeLevel != kGfxOk) return kGfxDeviceLost;
  return presentResult;
}

GfxResult RecordingDevice::Clear(uint32_t argb) {
  Record("Clear", Hex(argb));
  return kGfxOk;
}

GfxResult RecordingDevice::SetViewport(const GfxViewport& v) {
  viewport = v;
  std::ostringstream out;
  out << v.x << ", " << v.y << ", " << v.width << ", " << v.height << ", " << v.minZ << ", "
      << v.maxZ;
  Record("SetViewport", out.str());
  return kGfxOk;
}

GfxResult RecordingDevice::SetTransform(GfxTransform kind, const GfxMatrix& matrix) {
  transforms[kind] = matrix;
  Record("SetTransform", std::to_string(static_cast<int>(kind)) + ", " + MatrixText(matrix));
  return kGfxOk;
}

// Repeated values are not filtered: setting the same value twice leaves one map entry but two
// recorded calls.
GfxResult RecordingDevice::SetRenderState(GfxRenderState state, uint32_t value) {
  renderStates[state] = value;
  // The texture factor is written in hex and other states in decimal: 255 reads "TextureFactor,
  // 0x000000FF" but "AlphaRef, 255".
  Record("SetRenderState", RenderStateName(state) + ", " +
                               (state == GfxRenderState::TextureFactor ? Hex(value)
                                                                       : std::to_string(value)));
  return kGfxOk;
}

GfxResult RecordingDevice::SetTextureStageState(uint32_t stage, GfxStageState state,
                                                uint32_t value) {
  // Keyed by stage and state together, so the same state on two stages makes two entries.
  stageStates[{stage, state}] = value;
  Record("SetTextureStageState",
         std::to_string(stage) + ", " + StageStateName(state) + ", " + std::to_string(value));
  return kGfxOk;
}

GfxResult RecordingDevice::SetTexture(uint32_t stage, IGfxTexture* texture) {
  // boundTextures has slots 0 to 7. A higher stage is recorded and reported as a success but not
  // stored.
  if (stage < 8) boundTextures[stage] = texture;
  // The text tells only whether a texture was given; to learn which one, look in boundTextures.
  Record("SetTexture", std::to_string(stage) + ", " + (texture ? "texture" : "none"));
  return kGfxOk;
}

GfxResult RecordingDevice::SetVertexShader(uint32_t value) {
  fvf = value;
  Record("SetVertexShader", Hex(value));
  return kGfxOk;
}

GfxResult RecordingDevice::SetMaterial(const GfxMaterial& m) {
  material = m;
  std::ostringstream out;
  // The text covers diffuse and emissive only; the whole structure is kept in material.
  out << "diffuse " << m.diffuse.r << " " << m.diffuse.g << " " << m.diffuse.b << " "
      << m.diffuse.a << ", emissive " << m.emissive.r << " " << m.emissive.g << " "
      << m.emissive.b << " " << m.emissive.a;
  Record("SetMaterial", out.str());
  return kGfxOk;
}

// The vertex data is never read, so only the triangle count and stride can be checked afterwards.
// The call is recorded even when drawResult is a failure.
GfxResult RecordingDevice::DrawPrimitiveUP(uint32_t triangles, const void*, uint32_t stride) {
  Record("DrawPrimitiveUP", std::to_string(triangles) + ", " + std::to_string(stride));
  return drawResult;
}

GfxResult RecordingDevice::DrawIndexedPrimitiveUP(uint32_t minIndex, uint32_t vertexCount,
                                                  uint32_t triangles, const uint16_t*,
                                                  const void*, uint32_t stride) {
  Record("DrawIndexedPrimitiveUP", std::to_string(minIndex) + ", " + std::to_string(vertexCount) +
                                       ", " + std::to_string(triangles) + ", " +
                                       std::to_string(stride));
  return drawResult;
}

GfxResult RecordingDevice::CreateTexture(uint32_t width, uint32_t height, uint32_t levels,
                                         GfxFormat format, IGfxTexture** out) {
  // Recorded before any check, so refused requests show up too. The level count in the text is the
  // one asked for, not the one created.
  Record("CreateTexture", std::to_string(width) + ", " + std::to_string(height) + ", " +
                              std::to_string(levels) + ", " +
                              std::to_string(static_cast<int>(format)));
  if (!out) return kGfxInvalidCall;
  *out = nullptr;
  // Zero sizes and the same two formats that SupportsTextureFormat denies are refused; by now *out
  // is already null.
  if (failCreateTexture || width == 0 || height == 0 || format == GfxFormat::Unknown ||
      format == GfxFormat::D16) {
    return kGfxInvalidCall;
  }
  uint32_t full = GfxFullMipCount(width, height);
  // Zero, or more levels than the full chain, means the full chain. If full is 9, requests for 0
  // or 12 give 9 and a request for 3 gives 3.
  uint32_t count = levels == 0 || levels > full ? full : levels;
  auto* texture = new RecordingTexture(this, width, height, count, format);
  OnTextureCreated(texture);
  *out = texture;
  return kGfxOk;
}

// Makes a new surface on every call and keeps no pointer to it. Width and height fall back
// separately, so parameters of 0 by 600 give 1024 by 600.
GfxResult RecordingDevice::GetBackBuffer(IGfxSurface** out) {
  Record("GetBackBuffer", "");
  if (!out) return kGfxInvalidCall;
  *out = new GfxPlainSurface(params.backBufferWidth ? params.backBufferWidth : 1024,
                              params.backBufferHeight ? params.backBufferHeight : 768,
                              params.backBufferFormat);
  return kGfxOk;
}

GfxResult RecordingDevice::CreateDepthStencilSurface(uint32_t width, uint32_t height,
                                                     GfxFormat format, IGfxSurface** out) {
  Record("CreateDepthStencilSurface", std::to_string(width) + ", " + std::to_string(height));
  if (!out) return kGfxInvalidCall;
  *out = new GfxPlainSurface(width, height, format);
  return kGfxOk;
}

// Always answers that there is no depth surface, with *out set to null.
GfxResult RecordingDevice::GetDepthStencilSurface(IGfxSurface** out) {
  Record("GetDepthStencilSurface", "");
  if (!out) return kGfxInvalidCall;
  *out = nullptr;
  return kGfxNotAvailable;
}

// Nothing is rendered, so there are no pixels to return; the outputs stay untouched and the call
// is not recorded.
bool RecordingDevice::ReadBackBuffer(std::vector<uint32_t>*, uint32_t*, uint32_t*) {
  return false;
}

// Not recorded. The level lasts until a successful Reset or until a test assigns cooperativeLevel.
void RecordingDevice::ForceLoss(GfxResult state) { cooperativeLevel = state; }

void RecordingDevice::Release() {
  // The delete comes last, since the steps before it still use the device's members.
  Record("Release", "");
  // Textures that outlive the device keep their memory but report nothing.
  for (RecordingTexture* texture : textures_) texture->Detach();
  // CreateDevice overwrites the owner's pointer, so an older device must not clear one that now
  // names a newer device.
  if (owner_ && owner_->device == this) owner_->device = nullptr;
  delete this;
}

// --- RecordingGfx --------------------------------------------------------------

RecordingGfx::RecordingGfx() = default;
RecordingGfx::~RecordingGfx() = default;

GfxResult RecordingGfx::GetAdapterDisplayMode(GfxDisplayMode* mode) {
  if (!mode) return kGfxInvalidCall;
  *mode = desktop;
  return kGfxOk;
}

GfxResult RecordingGfx::CheckDeviceFormat(GfxFormat, GfxFormat) {
  // One switch answers both depth checks, whatever formats are asked about.
  return depthFormatOk ? kGfxOk : kGfxNotAvailable;
}

GfxResult RecordingGfx::CheckDepthStencilMatch(GfxFormat, GfxFormat, GfxFormat) {
  return depthFormatOk ? kGfxOk : kGfxNotAvailable;
}

bool RecordingGfx::SupportsTextureFormat(GfxFormat format) {
  return format != GfxFormat::Unknown && format != GfxFormat::D16;
}

GfxResult RecordingGfx::CreateDevice(NativeWindow*, GfxVertexProcessing processing,
                                     GfxPresentParameters* params, IGfxDevice** out) {
  // Counted before the checks, so attempts refused for null arguments or by a failure switch are
  // included.
  ++createDeviceCalls;
  attempts.push_back(processing);
  if (!out || !params) return kGfxInvalidCall;
  *out = nullptr;
  if (failAllDevices || failDeviceAttempts > 0) {
    // With failDeviceAttempts at 2, two calls fail and the third succeeds, leaving
    // createDeviceCalls at 3 and devicesCreated at 1. Calls refused above for null arguments use
    // up none of these.
    if (failDeviceAttempts > 0) --failDeviceAttempts;
    return kGfxNotAvailable;
  }
  device = new RecordingDevice(this, *params);
  ++devicesCreated;
  *out = device;
  return kGfxOk;
}

void RecordingGfx::Release() {
  released = true;
  // The device may outlive this object, and its Release would otherwise reach through owner_ into
  // freed memory.
  if (device) device->DetachOwner();
  delete this;
}

RecordingGfx* InstallRecordingGfx() {
  auto* gfx = new RecordingGfx();
  // Handed over by the first DX8Create; a second call gets a fresh one.
  auto pending = std::make_shared<RecordingGfx*>(gfx);
  DX8SetInterfaceFactory([pending]() -> IGfx* {
    IGfx* g = *pending;
    *pending = nullptr;
    return g ? g : new RecordingGfx();
  });
  return gfx;
}

void UninstallRecordingGfx() { DX8SetInterfaceFactory(nullptr); }

}  // namespace testing_gfx
