// The device layer: the graphics interface, the one device with its present
// parameters, the frame calls and the recovery from a lost device.
#include <chrono>
#include <thread>

#include "engine/core/log.h"
#include "engine/render/render.h"

using backend::GfxFormat;
using backend::GfxResult;

namespace {

// The state behind the free functions of the device layer. The interface, the device and the depth
// surface are each held by one reference, released here and then set to null. The window is only
// borrowed.
struct DeviceLayer {
  bool libraryLoaded = false;
  backend::IGfx* gfx = nullptr;
  backend::IGfxDevice* device = nullptr;
  // Kept after creation because Begin adapts these same parameters and passes them to Reset.
  backend::GfxPresentParameters params;
  backend::GfxCaps caps;
  backend::IGfxSurface* depthSurface = nullptr;
  backend::NativeWindow* window = nullptr;
  bool fullScreen = false;
  // Stays set until a test in Begin finds the device usable with no reset forced.
  bool checkRequested = false;
  // Read only while checkRequested is set; on its own it does nothing.
  bool resetForced = false;
  std::function<backend::IGfx*()> factory;
  std::function<void(int32_t)> sleep;
};

DeviceLayer& Layer() {
  static DeviceLayer layer;
  return layer;
}

// Carries the pause in Begin; a hook, when set, replaces the real sleep entirely.
void Sleep(int32_t milliseconds) {
  DeviceLayer& d = Layer();
  if (d.sleep) {
    d.sleep(milliseconds);
  } else {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
  }
}

// A8R8G8B8 on an X8R8G8B8 desktop, R5G6B5 on any other.
GfxFormat BackBufferFormatFor(GfxFormat desktop) {
  return desktop == GfxFormat::X8R8G8B8 ? GfxFormat::A8R8G8B8 : GfxFormat::R5G6B5;
}

// Clearing the pointer makes a repeated call harmless, which matters because several paths release
// the surface before making a new one.
void ReleaseDepthSurface() {
  DeviceLayer& d = Layer();
  if (d.depthSurface) {
    d.depthSurface->Release();
    d.depthSurface = nullptr;
  }
}

}  // namespace

// Calling it again while the interface exists changes nothing. An interface from the factory
// leaves libraryLoaded false, so no library is unloaded for it later.
bool DX8Create() {
  DeviceLayer& d = Layer();
  if (d.gfx) return true;
  if (d.factory) {
    d.gfx = d.factory();
  } else {
    if (!backend::GfxLoadLibrary()) {
      zel::Log(zel::LogError, u"DX8", u"d3d8.dll not found");
      return false;
    }
    // Set before the interface is made, so the failure branch below knows there is a library to
    // unload.
    d.libraryLoaded = true;
    d.gfx = backend::GfxCreate();
  }
  if (!d.gfx) {
    zel::Log(zel::LogError, u"DX8", u"Direct3DCreate8 return NULL. IDirect3D8 driver not found");
    if (d.libraryLoaded) {
      backend::GfxUnloadLibrary();
      d.libraryLoaded = false;
    }
    return false;
  }
  return true;
}

void DX8Destroy() {
  DeviceLayer& d = Layer();
  if (d.device) zel::Log(zel::LogWarning, u"DX8", u"DX8Destroy(). Device not freed!");
  if (d.gfx) {
    // The interface goes before the library, since its code may live there.
    d.gfx->Release();
    d.gfx = nullptr;
  }
  if (d.libraryLoaded) {
    backend::GfxUnloadLibrary();
    d.libraryLoaded = false;
  }
}

bool DX8FillPresentParameters() {
  DeviceLayer& d = Layer();
  // Starts from the defaults so that nothing carries over from an earlier device. The window and
  // the mode must already be stored in the layer, as they are read below.
  d.params = backend::GfxPresentParameters();
  d.params.swapEffect = backend::GfxSwapEffect::Copy;
  backend::GfxDisplayMode mode;
  if (!d.gfx || d.gfx->GetAdapterDisplayMode(&mode) != backend::kGfxOk) return false;
  if (d.fullScreen) {
    d.params.backBufferWidth = mode.width;
    d.params.backBufferHeight = mode.height;
  }
  d.params.backBufferFormat = BackBufferFormatFor(mode.format);
  d.params.backBufferCount = 1;
  d.params.multiSampleType = 0;
  d.params.deviceWindow = d.window;
  d.params.windowed = !d.fullScreen;
  // Only the 16-bit back buffer asks for a depth buffer; d3dRecreateDepthStencil later reads this
  // flag to decide whether to make its own surface.
  if (d.params.backBufferFormat == GfxFormat::R5G6B5) {
    d.params.enableAutoDepthStencil = true;
    d.params.autoDepthStencilFormat = GfxFormat::D16;
    if (d.gfx->CheckDeviceFormat(mode.format, GfxFormat::D16) != backend::kGfxOk) {
      zel::Log(zel::LogWarning, u"DX8",
               u"Device does not support stencilbuffer, disabling stencil buffer.");
    }
    if (d.gfx->CheckDepthStencilMatch(mode.format, d.params.backBufferFormat, GfxFormat::D16) !=
        backend::kGfxOk) {
      zel::Log(zel::LogWarning, u"DX8",
               u"Depth-stencil format is not compatible with display format, disabling stencil "
               u"buffer.");
    }
  }
  return true;
}

bool DX8CreateDevice(backend::NativeWindow* window, bool fullScreen) {
  DeviceLayer& d = Layer();
  // Stored before the parameters are filled, because DX8FillPresentParameters takes both from the
  // layer.
  d.window = window;
  d.fullScreen = fullScreen;
  if (d.device) DX8ReleaseDevice();
  if (!DX8FillPresentParameters()) {
    if (!d.gfx) zel::Log(zel::LogError, u"DX8", u"Direct3D driver not found");
    return false;
  }
  static const backend::GfxVertexProcessing kAttempts[] = {
      backend::GfxVertexProcessing::Hardware, backend::GfxVertexProcessing::Mixed,
      backend::GfxVertexProcessing::Software};
  // Tries hardware, then mixed, then software vertex processing and stops at the first that works.
  for (int32_t n = 0; n < 3 && !d.device; ++n) {
    zel::Log(zel::LogInfo, u"  DX8", u"Attempt #%i to create Direct3D device", n);
    backend::IGfxDevice* device = nullptr;
    // The result goes through a local, so a failed attempt cannot leave a value in d.device, which
    // the loop tests.
    if (d.gfx->CreateDevice(window, kAttempts[n], &d.params, &device) == backend::kGfxOk) {
      d.device = device;
    }
  }
  if (!d.device) {
    zel::Log(zel::LogError, u"DX8", u"Was not able to create Direct3D8 device");
    return false;
  }
  if (d.device->GetDeviceCaps(&d.caps) != backend::kGfxOk) {
    zel::Log(zel::LogWarning, u"DX8", u"Can't get Direct3D caps");
  }
  // Needed even without a depth buffer: this call also hands the new device to the renderer.
  d3dRecreateDepthStencil();
  return true;
}

void d3dRecreateDepthStencil() {
  DeviceLayer& d = Layer();
  ReleaseDepthSurface();
  if (!d.device) return;
  if (d.params.enableAutoDepthStencil) {
    backend::IGfxSurface* backBuffer = nullptr;
    if (d.device->GetBackBuffer(&backBuffer) != backend::kGfxOk || !backBuffer) {
      zel::Log(zel::LogWarning, u"DX8", u"d3dRecreateDepthStencil. Can't get backbuffer surface");
    } else {
      backend::IGfxSurface* depth = nullptr;
      // The size comes from the back buffer itself, as the parameters are given an explicit size
      // only in full screen.
      if (d.device->CreateDepthStencilSurface(backBuffer->GetWidth(), backBuffer->GetHeight(),
                                              GfxFormat::D16, &depth) != backend::kGfxOk ||
          !depth) {
        zel::Log(zel::LogWarning, u"DX8",
                 u"d3dRecreateDepthStencil. Can't create 16bit depth&stencil surface");
      } else {
        d.depthSurface = depth;
      }
      // The reference from GetBackBuffer is given back whether or not the depth surface was made.
      backBuffer->Release();
    }
  } else {
    zel::Log(zel::LogInfo, u"DX8", u"Depth&stencil surface not used");
  }
  // Reached even when the depth surface could not be made, so the renderer still gets its device.
  if (cRender* render = GetRender()) render->SetDevice(d.device);
}

void DX8ReleaseDevice() {
  DeviceLayer& d = Layer();
  ReleaseDepthSurface();
  // The renderer lets go before the device is released, so it is not left with a dead pointer.
  if (cRender* render = GetRender()) render->SetDevice(nullptr);
  if (d.device) {
    d.device->Release();
    d.device = nullptr;
  }
}

// True means a scene is open and the caller must close it with End. After a resize the first call
// pauses, resets and returns false; if the device then tests fine, the second call pauses again,
// clears the check and opens the scene.
bool Begin() {
  DeviceLayer& d = Layer();
  if (!d.device) return false;
  if (d.checkRequested) {
    // Repeated on each call while the check is pending, which holds retries on a lost device to
    // about ten a second.
    Sleep(100);
    GfxResult level = d.device->TestCooperativeLevel();
    if (level == backend::kGfxDeviceLost) {
      zel::Log(zel::LogInfo, u"DX8", u"Begin. TestCooperativeLevel return 'device lost'");
      return false;
    }
    if (level == backend::kGfxDeviceNotReset || d.resetForced) {
      // Cleared before the attempt, so a forced reset is tried once; after that the device's own
      // answer decides.
      d.resetForced = false;
      zel::Log(zel::LogInfo, u"DX8", u"Begin. TestCooperativeLevel return 'device not reset'");
      // Direct3D 8 refuses a Reset while a depth surface made by the program still exists.
      ReleaseDepthSurface();
      backend::GfxDisplayMode mode;
      // The desktop mode may have changed since creation, so what depends on it is derived again.
      // If the query fails, the previous parameters are used.
      if (d.gfx && d.gfx->GetAdapterDisplayMode(&mode) == backend::kGfxOk) {
        d.params.backBufferFormat = BackBufferFormatFor(mode.format);
        if (!d.params.windowed) {
          d.params.backBufferWidth = mode.width;
          d.params.backBufferHeight = mode.height;
        }
        // The depth buffer follows the format both ways: a desktop going from 32 to 16 bits turns
        // it on, and the way back turns it off.
        d.params.enableAutoDepthStencil = d.params.backBufferFormat == GfxFormat::R5G6B5;
        d.params.autoDepthStencilFormat =
            d.params.enableAutoDepthStencil ? GfxFormat::D16 : GfxFormat::Unknown;
      }
      if (d.device->Reset(&d.params) == backend::kGfxOk) {
        d3dRecreateDepthStencil();
        // A reset loses the device's render states, so they are set again once
        // d3dRecreateDepthStencil has passed the device on.
        if (cRender* render = GetRender()) render->SetHardwareDefaults();
      }
      // This frame is skipped even after a successful reset; checkRequested is still set, so the
      // next call tests the device again.
      return false;
    }
    if (level != backend::kGfxOk) {
      zel::Log(zel::LogWarning, u"DX8", u"Begin. TestCooperativeLevel return code: 0x%08X",
               static_cast<uint32_t>(level));
      return false;
    }
    d.checkRequested = false;
  }
  GfxResult begun = d.device->BeginScene();
  if (begun != backend::kGfxOk) {
    zel::Log(zel::LogWarning, u"DX8", u"Begin. BeginScene failed. Return code: 0x%08X",
             static_cast<uint32_t>(begun));
    return false;
  }
  return true;
}

void End() {
  DeviceLayer& d = Layer();
  if (!d.device) return;
  GfxResult ended = d.device->EndScene();
  if (ended != backend::kGfxOk) {
    zel::Log(zel::LogWarning, u"cRender", u"End. EndScene failed. Return code: 0x%08X",
             static_cast<uint32_t>(ended));
  }
}

void SwapBuffers() {
  DeviceLayer& d = Layer();
  if (!d.device) return;
  GfxResult shown = d.device->Present();
  if (shown == backend::kGfxDeviceLost) {
    zel::Log(zel::LogInfo, u"cRender", u"SwapBuffers. Device lost");
    // Recovery is left to the next Begin. Other failures are only logged and request no check.
    d.checkRequested = true;
  } else if (shown != backend::kGfxOk) {
    zel::Log(zel::LogWarning, u"cRender", u"SwapBuffers. Present failed. Return code: 0x%08X",
             static_cast<uint32_t>(shown));
  }
}

void SetDeviceCheckRequested(bool requested) { Layer().checkRequested = requested; }
void SetResetForced(bool forced) { Layer().resetForced = forced; }
bool IsDeviceCheckRequested() { return Layer().checkRequested; }
bool IsResetForced() { return Layer().resetForced; }

// False without a device, which makes the main loop sleep through its pacer instead.
bool DX8IsPresentPaced() {
  DeviceLayer& d = Layer();
  return d.device && d.device->IsPresentPaced();
}

uint32_t DX8GetRefreshRate() {
  DeviceLayer& d = Layer();
  backend::GfxDisplayMode mode;
  if (!d.gfx || d.gfx->GetAdapterDisplayMode(&mode) != backend::kGfxOk) return 0;
  return mode.refreshRate;
}

backend::IGfx* DX8GetInterface() { return Layer().gfx; }
backend::IGfxDevice* DX8GetDevice() { return Layer().device; }
// Refers to the live parameters, so the values seen through it change when Begin adapts them.
const backend::GfxPresentParameters& DX8GetPresentParameters() { return Layer().params; }

// Without a device it returns false and leaves the outputs untouched.
bool DX8ReadBackBuffer(std::vector<uint32_t>* argb, uint32_t* width, uint32_t* height) {
  DeviceLayer& d = Layer();
  return d.device && d.device->ReadBackBuffer(argb, width, height);
}

// Takes effect at the next DX8Create that finds no interface; an empty function brings back the
// library path.
void DX8SetInterfaceFactory(std::function<backend::IGfx*()> factory) {
  Layer().factory = std::move(factory);
}

void DX8SetSleepHook(std::function<void(int32_t)> sleep) { Layer().sleep = std::move(sleep); }
