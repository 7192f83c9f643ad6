// A graphics device for unit tests: records every call with its arguments
// (so that a test can show that an unchanged state sends nothing), keeps the
// states it was given, and holds texture levels in memory so that locks and
// copies behave as on a real device. RecordingGfx is the interface object
// that creates it; install it with InstallRecordingGfx before DX8Create.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "backend/gfx_device.h"

namespace testing_gfx {

// One recorded call: its name and its arguments as text, for example
// "SetRenderState(AlphaRef, 128)" or "SetTextureStageState(0, ColourOp, 4)".
struct GfxCall {
  std::string name;
  std::string text;
};

std::string RenderStateName(backend::GfxRenderState state);
std::string StageStateName(backend::GfxStageState state);

class RecordingTexture;

class RecordingDevice : public backend::IGfxDevice {
 public:
  RecordingDevice(class RecordingGfx* owner, const backend::GfxPresentParameters& params);
  ~RecordingDevice() override;

  // --- what the test looks at ---
  const std::vector<GfxCall>& Calls() const { return calls_; }
  void ClearCalls() { calls_.clear(); }
  // The texts of every recorded call, in order.
  std::vector<std::string> Texts() const;
  // The texts of the calls with this name.
  std::vector<std::string> Texts(const std::string& name) const;
  size_t Count(const std::string& name) const;

  // The state the device was last given (absent: never set).
  std::map<backend::GfxRenderState, uint32_t> renderStates;
  std::map<std::pair<uint32_t, backend::GfxStageState>, uint32_t> stageStates;
  backend::IGfxTexture* boundTextures[8] = {};
  uint32_t fvf = 0;
  backend::GfxViewport viewport;
  std::map<backend::GfxTransform, backend::GfxMatrix> transforms;
  backend::GfxMaterial material;
  backend::GfxPresentParameters params;
  int32_t liveTextures = 0;

  // --- what the test controls ---
  // What TestCooperativeLevel reports (ForceLoss sets it too).
  backend::GfxResult cooperativeLevel = backend::kGfxOk;
  backend::GfxResult resetResult = backend::kGfxOk;
  backend::GfxResult beginSceneResult = backend::kGfxOk;
  backend::GfxResult presentResult = backend::kGfxOk;
  backend::GfxResult drawResult = backend::kGfxOk;
  bool failCreateTexture = false;
  // What IsPresentPaced answers.
  bool presentPaced = false;

  // --- IGfxDevice ---
  backend::GfxResult TestCooperativeLevel() override;
  backend::GfxResult Reset(backend::GfxPresentParameters* params) override;
  backend::GfxResult GetDeviceCaps(backend::GfxCaps* caps) override;
  backend::GfxResult BeginScene() override;
  backend::GfxResult EndScene() override;
  backend::GfxResult Present() override;
  bool IsPresentPaced() override { return presentPaced; }
  backend::GfxResult Clear(uint32_t argb) override;
  backend::GfxResult SetViewport(const backend::GfxViewport& viewport) override;
  backend::GfxResult SetTransform(backend::GfxTransform kind,
                                  const backend::GfxMatrix& matrix) override;
  backend::GfxResult SetRenderState(backend::GfxRenderState state, uint32_t value) override;
  backend::GfxResult SetTextureStageState(uint32_t stage, backend::GfxStageState state,
                                          uint32_t value) override;
  backend::GfxResult SetTexture(uint32_t stage, backend::IGfxTexture* texture) override;
  backend::GfxResult SetVertexShader(uint32_t fvf) override;
  backend::GfxResult SetMaterial(const backend::GfxMaterial& material) override;
  backend::GfxResult DrawPrimitiveUP(uint32_t triangles, const void* vertices,
                                     uint32_t stride) override;
  backend::GfxResult DrawIndexedPrimitiveUP(uint32_t minIndex, uint32_t vertexCount,
                                            uint32_t triangles, const uint16_t* indices,
                                            const void* vertices, uint32_t stride) override;
  backend::GfxResult CreateTexture(uint32_t width, uint32_t height, uint32_t levels,
                                   backend::GfxFormat format,
                                   backend::IGfxTexture** out) override;
  backend::GfxResult GetBackBuffer(backend::IGfxSurface** out) override;
  backend::GfxResult CreateDepthStencilSurface(uint32_t width, uint32_t height,
                                               backend::GfxFormat format,
                                               backend::IGfxSurface** out) override;
  backend::GfxResult GetDepthStencilSurface(backend::IGfxSurface** out) override;
  bool ReadBackBuffer(std::vector<uint32_t>* argb, uint32_t* width, uint32_t* height) override;
  void ForceLoss(backend::GfxResult state) override;
  void Release() override;

  void Record(const std::string& name, const std::string& args);
  // The interface object went first: the device forgets it.
  void DetachOwner() { owner_ = nullptr; }
  void OnTextureCreated(RecordingTexture* texture);
  void OnTextureReleased(RecordingTexture* texture);

 private:
  RecordingGfx* owner_;
  std::vector<GfxCall> calls_;
  std::vector<RecordingTexture*> textures_;
};

class RecordingGfx : public backend::IGfx {
 public:
  RecordingGfx();
  ~RecordingGfx() override;

  backend::GfxDisplayMode desktop{1024, 768, 60, backend::GfxFormat::X8R8G8B8};
  // The first n CreateDevice calls fail.
  int32_t failDeviceAttempts = 0;
  // Every CreateDevice call fails.
  bool failAllDevices = false;
  bool depthFormatOk = true;
  int32_t createDeviceCalls = 0;
  int32_t devicesCreated = 0;
  std::vector<backend::GfxVertexProcessing> attempts;
  // The live device, or null.
  RecordingDevice* device = nullptr;
  bool released = false;

  backend::GfxResult GetAdapterDisplayMode(backend::GfxDisplayMode* mode) override;
  backend::GfxResult CheckDeviceFormat(backend::GfxFormat adapterFormat,
                                       backend::GfxFormat depthFormat) override;
  backend::GfxResult CheckDepthStencilMatch(backend::GfxFormat adapterFormat,
                                            backend::GfxFormat backBufferFormat,
                                            backend::GfxFormat depthFormat) override;
  bool SupportsTextureFormat(backend::GfxFormat format) override;
  backend::GfxResult CreateDevice(backend::NativeWindow* window,
                                  backend::GfxVertexProcessing processing,
                                  backend::GfxPresentParameters* params,
                                  backend::IGfxDevice** out) override;
  void Release() override;
};

// Makes DX8Create use a fresh RecordingGfx (returned; owned by the device
// layer until DX8Destroy); UninstallRecordingGfx restores the default.
RecordingGfx* InstallRecordingGfx();
void UninstallRecordingGfx();

}  // namespace testing_gfx
