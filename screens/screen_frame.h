// What the world map and the achievements screen share: the frame their
// scene is drawn in, the step of their objects with the pick of the one
// under the pointer, the press on the topmost object, and the hover bubble.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/math/vec.h"
#include "world/base_widget.h"

namespace zel {
class cBatch;
class cWindowFunction;
}  // namespace zel

namespace screen_frame {

// Side bars, the 1024 x 768 pass (kept 4:3), the scene into the batch,
// blending and alpha test off, then the GUI over it.
void Draw(cBaseWidget& screen, const std::function<void(zel::cBatch&)>& scene);
// Empties the screen and reads its layout file ("map.lvx", "achieve.lvx")
// into it, the record warnings under sender; false (nothing logged) when
// the file cannot be read.
bool LoadLayout(cBaseWidget& screen, const char16_t* path, const char16_t* sender);
// The objects of the layer drawn in list order, then the batch flushed.
void DrawLayer(cBaseWidget& screen, zel::cBatch& batch, int32_t layer);
// Draws what the batch holds and empties it.
void Flush(zel::cBatch& batch);
// Blending for the layers: additive, or alpha over inverse alpha; the
// alpha test off.
void BlendAdditive();
void BlendAlpha();
void BlendOff();

// Every object of layers 0 to 9 stepped in list order (over a snapshot);
// the last one whose hit test holds at the pointer, when pick is set.
cObject* StepAndPick(cBaseWidget& screen, vec2 pointer, bool pick);
// The first object of mask under the point, from layer 9 down and from the
// last of a layer to the first; null when the first hit is of another kind.
cObject* TopmostAt(cBaseWidget& screen, vec2 point, uint32_t mask);

// The bubble through the hint window function (nothing when it is none).
void ShowHint(zel::cWindowFunction* hint, cObject* object);
void HideHint(zel::cWindowFunction* hint);
// The GUI's named sound ("mouse_in", "click").
void PlayGuiSound(const char16_t* name);
// The pointer in GUI units (the origin without services).
vec2 Pointer();

}  // namespace screen_frame
