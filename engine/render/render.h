// The renderer and the device layer beneath it.
//
// Device layer (one device, global): DX8Create / DX8Destroy load and free the
// graphics interface; DX8CreateDevice / DX8ReleaseDevice make and drop the
// device on the main window; Begin / End / SwapBuffers are the frame calls of
// the main loop, with the recovery from a lost device in Begin.
//
// cRender (one instance, CreateRender / DestroyRender, GetRender): viewport,
// transforms, and a cache of render and texture-stage states so that a state
// that did not change is never sent to the device again. Every drawing
// routine may therefore set its states unconditionally.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "backend/gfx_device.h"
#include "engine/render/matrix.h"

namespace zel {
class cBatch;
class cTexture;
class cDeviceTexture;
struct DeviceTextureDesc;
}  // namespace zel

// --- Device layer ------------------------------------------------------------

// Loads the graphics library and creates the interface. Errors (sender
// "DX8"): "d3d8.dll not found", "Function Direct3DCreate8 not found in
// d3d8.dll", "Direct3DCreate8 return NULL. IDirect3D8 driver not found".
bool DX8Create();
// Warns "DX8Destroy(). Device not freed!" while a device exists; releases the
// interface and unloads the library.
void DX8Destroy();
// Fills the present parameters for the window and mode (full screen: the
// desktop size; windowed: the window's client area) and creates the device
// in up to three attempts. False on failure (logged).
bool DX8CreateDevice(backend::NativeWindow* window, bool fullScreen);
bool DX8FillPresentParameters();
void d3dRecreateDepthStencil();
// Releases the depth surface and the device (the renderer forgets it).
void DX8ReleaseDevice();

// The frame calls. Begin: false while no device exists, while a device check
// finds the device lost (after a 100 ms sleep), on the pass that resets it,
// and when the scene cannot begin. SwapBuffers turns a lost device into a
// pending device check.
bool Begin();
void End();
void SwapBuffers();

// The two flags shared with the window procedure. A size message sets both
// (check requested, reset forced); a display change requests a check and
// clears the forced reset.
void SetDeviceCheckRequested(bool requested);
void SetResetForced(bool forced);
bool IsDeviceCheckRequested();
bool IsResetForced();

// Whether the device's present waits for the display (false without a
// device), and the display's refresh rate in Hz (0 when unknown).
bool DX8IsPresentPaced();
uint32_t DX8GetRefreshRate();

backend::IGfx* DX8GetInterface();
backend::IGfxDevice* DX8GetDevice();
const backend::GfxPresentParameters& DX8GetPresentParameters();
// The back buffer as ARGB words, top row first; call before SwapBuffers.
bool DX8ReadBackBuffer(std::vector<uint32_t>* argb, uint32_t* width, uint32_t* height);

// Tests: DX8Create takes the interface from this factory instead of the
// OpenGL library (an empty function restores the default); the device check
// sleeps through this hook (default: the thread sleeps).
void DX8SetInterfaceFactory(std::function<backend::IGfx*()> factory);
void DX8SetSleepHook(std::function<void(int32_t milliseconds)> sleep);

// --- Renderer ------------------------------------------------------------------

namespace zel {

// Vertex formats: position, normal and diffuse flags and the dimension of
// the one set of texture coordinates (0 for none).
inline constexpr uint32_t kVertexPosition = 0x1;
inline constexpr uint32_t kVertexNormal = 0x2;
inline constexpr uint32_t kVertexDiffuse = 0x4;
inline constexpr uint32_t VertexTex(int32_t dimension) {
  return dimension >= 1 && dimension <= 4 ? static_cast<uint32_t>(dimension) << 4 : 0u;
}
// The 2D format: x, y, z floats, ARGB diffuse, u, v (24 bytes).
inline constexpr uint32_t kVertexFormat2D = kVertexPosition | kVertexDiffuse | VertexTex(2);

// Transform kinds of cRender::SetTransform.
enum TransformKind : int32_t {
  TransformProjection = 0,
  TransformView = 1,
  TransformWorld = 2,
  TransformTexture = 3,  // the current stage's texture matrix
};

// Comparison functions (alpha test); 0 in SetAlphaTest disables the test.
enum CompareFunc : uint32_t {
  CmpNever = backend::kGfxCmpNever,
  CmpLess = backend::kGfxCmpLess,
  CmpEqual = backend::kGfxCmpEqual,
  CmpLessEqual = backend::kGfxCmpLessEqual,
  CmpGreater = backend::kGfxCmpGreater,
  CmpNotEqual = backend::kGfxCmpNotEqual,
  CmpGreaterEqual = backend::kGfxCmpGreaterEqual,
  CmpAlways = backend::kGfxCmpAlways,
};

// Blend factors; 0 in SetBlend disables blending.
enum BlendFactor : uint32_t {
  BlendZero = backend::kGfxBlendZero,
  BlendOne = backend::kGfxBlendOne,
  BlendSrcColour = backend::kGfxBlendSrcColour,
  BlendInvSrcColour = backend::kGfxBlendInvSrcColour,
  BlendSrcAlpha = backend::kGfxBlendSrcAlpha,
  BlendInvSrcAlpha = backend::kGfxBlendInvSrcAlpha,
  BlendDestAlpha = backend::kGfxBlendDestAlpha,
  BlendInvDestAlpha = backend::kGfxBlendInvDestAlpha,
  BlendDestColour = backend::kGfxBlendDestColour,
  BlendInvDestColour = backend::kGfxBlendInvDestColour,
};

// SetBlendMode modes: 1 alpha blending, 2 additive, anything else off.
enum BlendMode : int32_t { BlendModeNone = 0, BlendModeAlpha = 1, BlendModeAdd = 2 };

// Texture-stage operations and arguments (SetStageState).
enum StageOp : uint32_t {
  OpDisable = backend::kGfxOpDisable,
  OpSelectArg1 = backend::kGfxOpSelectArg1,
  OpSelectArg2 = backend::kGfxOpSelectArg2,
  OpModulate = backend::kGfxOpModulate,
  OpModulate2x = backend::kGfxOpModulate2x,
  OpModulate4x = backend::kGfxOpModulate4x,
  OpAdd = backend::kGfxOpAdd,
};
enum StageArg : uint32_t {
  ArgDiffuse = backend::kGfxArgDiffuse,
  ArgCurrent = backend::kGfxArgCurrent,
  ArgTexture = backend::kGfxArgTexture,
  ArgFactor = backend::kGfxArgFactor,
};

inline constexpr int32_t kStageCount = 4;

struct Viewport {
  int32_t x = 0;
  int32_t y = 0;
  int32_t width = 0;
  int32_t height = 0;
  bool Empty() const { return width <= 0 || height <= 0; }
};

// The six colour and alpha operations and arguments of one stage.
struct StageOps {
  uint32_t colourOp = OpModulate;
  uint32_t colourArg1 = ArgTexture;
  uint32_t colourArg2 = ArgCurrent;
  uint32_t alphaOp = OpModulate;
  uint32_t alphaArg1 = ArgTexture;
  uint32_t alphaArg2 = ArgCurrent;
  friend bool operator==(const StageOps&, const StageOps&) = default;
};

struct StageCache {
  const cDeviceTexture* texture = nullptr;
  int32_t filter = 0;
  uint32_t address = backend::kGfxAddressWrap;
  int32_t transformTag = -1;
  StageOps ops;
};

// What the renderer believes the device holds.
struct StateCache {
  uint32_t vertexFormat = 0;
  bool lighting = false;
  bool alphaTest = false;
  uint32_t alphaFunc = 0;
  uint32_t alphaRef = 0;  // 0..255
  bool blend = false;
  uint32_t srcBlend = 0;
  uint32_t destBlend = 0;
  uint32_t blendOp = backend::kGfxBlendOpAdd;
  uint32_t textureFactor = 0;
  int32_t stage = 0;
  StageCache stages[kStageCount];
};

struct FrameStats {
  int32_t vertices = 0;
  int32_t triangles = 0;
  int32_t calls = 0;
};

// The orthographic matrix x' = 2x/(r-l) - (r+l)/(r-l), y' = 2y/(t-b) -
// (t+b)/(t-b), z' = -2z/(f-n) - (f+n)/(f-n), with depth in -1..1.
cMatrix MakeOrtho(float left, float right, float bottom, float top, float zNear, float zFar);

}  // namespace zel

class cRender {
 public:
  cRender();
  ~cRender();  // "Destroyed." (sender "cRender")
  cRender(const cRender&) = delete;
  cRender& operator=(const cRender&) = delete;

  // The device the renderer draws with (set by the device layer after each
  // creation, cleared when it is released); none makes every call a no-op.
  void SetDevice(backend::IGfxDevice* device);
  backend::IGfxDevice* GetDevice() const { return device_; }

  // After device creation and every reset: cull clockwise, z test off, stage
  // 0 alpha modulate, two-coordinate texture transforms, the software
  // defaults, and the v flip on stage 0 (texture v counts from the bottom).
  void SetHardwareDefaults();
  // Resets the cache to its defaults and sends those defaults, so that the
  // cache and the device agree afterwards.
  void SetSoftwareDefaults();

  // The base viewport, from the window's client size (a height of 0 is
  // taken as 1; a width of 0 clears it). No device call: the device gets it
  // at the next restoring SetViewport.
  void SetBaseViewport(int32_t x, int32_t y, int32_t width, int32_t height);
  const zel::Viewport& GetBaseViewport() const { return base_; }
  const zel::Viewport& GetNarrowedViewport() const { return narrowed_; }
  // Width or height below 1 restores the base viewport when a narrowed one
  // is active; anything else becomes the narrowed viewport. Nothing happens
  // without a device.
  void SetViewport(int32_t x, int32_t y, int32_t width, int32_t height);

  // r, g, b, a in 0..1, packed as ARGB (each channel x 255, truncated).
  void SetClearColor(float r, float g, float b, float a);
  uint32_t GetClearColor() const { return clearColour_; }
  // Clears the current viewport with the clear colour.
  void Clear();

  void SetTransform(int32_t kind, const zel::cMatrix& matrix);
  const zel::cMatrix& GetTransform(int32_t kind) const;
  zel::cMatrix GetViewWorldMatrix() const;

  // function 0 disables the test; reference 0..1 (sent as x 255, truncated).
  void SetAlphaTest(uint32_t function, float reference);
  // Either factor 0 disables blending; otherwise the factors with "add".
  void SetBlend(uint32_t source, uint32_t destination);
  // Mode 1 alpha, 2 additive, else off; a reference other than 0 enables
  // the alpha test "greater than" reference, 0 disables it.
  void SetBlendMode(int32_t mode, float reference);
  // Opaque white restores stage 0's texture x current; any other colour
  // becomes the texture factor, modulated in the channels below 1.
  void SetModulateColor(uint32_t argb);
  void SetTextureFactor(float r, float g, float b, float a);
  void SetTextureFactor(uint32_t argb);
  // The current stage's six operations and arguments.
  void SetStageState(uint32_t colourOp, uint32_t colourArg1, uint32_t colourArg2,
                     uint32_t alphaOp, uint32_t alphaArg1, uint32_t alphaArg2);
  // The stage that SetTexture, SetStageState and the texture transform use.
  void SetCurrentStage(int32_t stage);
  // Emissive (r, g, b, a), diffuse (0, 0, 0, a).
  void SetMaterialColor(float r, float g, float b, float a);
  void SetCullMode(uint32_t mode);  // backend::GfxCull, always sent
  void SetLighting(bool on);

  void SetVertexFormat(uint32_t format);
  static int32_t GetVertexSize(uint32_t format);

  // Binds the device texture (or none) to the current stage, with its filter
  // kind and address mode when they differ from the stage's.
  void SetTexture(const zel::cDeviceTexture* texture);
  // A managed texture of the description; none without a device or for a
  // format that has no device format.
  std::unique_ptr<zel::cDeviceTexture> CreateDeviceTexture(const zel::DeviceTextureDesc& desc);
  // Called by a device texture as it goes: a stage that still holds it is
  // unbound, so that a later texture at the same address is bound again.
  void ForgetTexture(const zel::cDeviceTexture* texture);

  // A 2D pass in width x height units, y upwards; with keep43 a base
  // viewport wider than 4:3 is narrowed to a centred 4:3 area.
  bool Begin2D(float width, float height, bool keep43);
  void End2D();

  // A triangle list from memory in the current vertex format, indexed when
  // indices are given. Counts into the frame statistics.
  void DrawPrimitives(int32_t triangles, int32_t vertices, const void* data,
                      const uint16_t* indices);

  // Draws the batch's segments in order, each with its texture bound (none
  // for a segment without texture or without device texture); returns the
  // number of segments drawn. Does not empty the batch. (Sprite batch code.)
  int32_t FlushBatch(const zel::cBatch& batch);
  // One ready-made triangle list with the texture bound, or none. (Sprite
  // batch code.)
  void DrawBatchItem(int32_t triangles, int32_t vertices, const void* data,
                     const uint16_t* indices, const std::shared_ptr<zel::cTexture>& texture);

  // Frame statistics: the engine core zeroes them when a frame begins and
  // copies them into the previous frame's when it ends.
  void ResetFrameStats() { frame_ = zel::FrameStats(); }
  void EndFrameStats() { previous_ = frame_; }
  const zel::FrameStats& GetFrameStats() const { return frame_; }
  const zel::FrameStats& GetPreviousFrameStats() const { return previous_; }

  const zel::StateCache& GetCache() const { return cache_; }

 private:
  void SendViewport(const zel::Viewport& viewport);
  void SendStageOps(int32_t stage, const zel::StageOps& ops);
  void SetAlphaTestState(bool enabled, uint32_t function, uint32_t reference);
  void SetBlendState(bool enabled, uint32_t source, uint32_t destination);

  backend::IGfxDevice* device_ = nullptr;
  // The vertex format the device holds (the cache may be emptied while the
  // device keeps its last format); draws use its stride.
  uint32_t sentFormat_ = 0;
  zel::Viewport base_;
  zel::Viewport narrowed_;
  zel::cMatrix projection_;
  zel::cMatrix view_;
  zel::cMatrix world_;
  zel::cMatrix texture_[zel::kStageCount];
  zel::StateCache cache_;
  uint32_t clearColour_ = 0;
  uint32_t stencilClear_ = 0;
  zel::FrameStats frame_;
  zel::FrameStats previous_;
};

// Creates the renderer when none exists (else the warning "Already exist",
// sender "CreateRender") and logs "Ok".
void CreateRender();
// Deletes the renderer ("Destroyed." then "Ok", sender "DestroyRender").
void DestroyRender();
// The renderer, or null.
cRender* GetRender();

// The renderer's DrawPrimitives; a warning without a renderer.
void DrawPrimitives(int32_t triangles, int32_t vertices, const void* data,
                    const uint16_t* indices);
