// Short texts that rise and fade where something happened (the earnings of
// a delivery, for example). The level screen keeps one list, advances it
// with the fixed step and draws it over its objects.
#pragma once

#include <list>
#include <memory>

#include "engine/math/string.h"
#include "engine/math/vec.h"

namespace zel {
class cBatch;
class cFont;
}  // namespace zel

struct FloatingText {
  float lifeLeft = 0.0f;  // seconds
  zel::cString text;
  vec2 position;  // the lower left corner of the text
  uint32_t colour = 0xFFFFFFFFu;
};

class cFloatingTexts {
 public:
  // Draws into batch with font (none: texts are kept but measured and drawn
  // as nothing).
  cFloatingTexts(zel::cBatch& batch, std::shared_ptr<zel::cFont> font);

  // A text that lives 2 s in opaque white, its measured size centred on centre.
  void Add(const zel::cString& text, vec2 centre);
  // Texts rise 12 units a second, fade out over their last second and go
  // when their life is over.
  void Update(float seconds);
  // Empties the batch, draws every text and flushes the batch.
  void Draw();
  void Clear() { texts_.clear(); }

  const std::list<FloatingText>& GetTexts() const { return texts_; }

 private:
  zel::cBatch& batch_;
  std::shared_ptr<zel::cFont> font_;
  std::list<FloatingText> texts_;
};
