// Drawing the sprite batch through the engine's renderer.
#include "engine/render/batch.h"

namespace zel {

void DrawFullBatch(cBatch& batch) {
  (void)batch;
}

}  // namespace zel
