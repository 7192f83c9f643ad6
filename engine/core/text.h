// The localised text table: text ids mapped to texts. It starts with the
// built-in ids ("Ok", "Cancel", "Yes", "No", "Ignore", "Abort", "Help",
// "Information", "Warning", "Error", "Player"), each mapped to its own id;
// locale scripts add and replace entries (setLocale).
#pragma once

#include <map>

#include "engine/math/string.h"

namespace zel {

using TextTable = std::map<cString, cString>;

// The entry for the id. A missing id is entered with an empty text, which is
// returned; HasText of that id is true afterwards.
cString& GetText(const cString& id);
// The table holds the id (nothing is entered).
bool HasText(const cString& id);
// Enters or replaces the text of an id.
void SetText(const cString& id, const cString& text);
// Empties the table, the built-in ids included (the engine core does so when
// it is destroyed).
void ClearTexts();
// Empties the table and enters the built-in ids again.
void ResetTexts();
// The table itself, ordered by id (UTF-16 unit order).
TextTable& GetTextTable();

}  // namespace zel
