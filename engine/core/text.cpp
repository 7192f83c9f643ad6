/*
 * Holds the one id-to-text map, which is filled with its built-in ids on first use and reached
 * through Table(), so code running during static initialisation also finds it ready.
 */
#include "engine/core/text.h"

namespace zel {

namespace {

constexpr const char16_t* kBuiltIn[] = {u"Ok",   u"Cancel",      u"Yes",     u"No",
                                        u"Ignore", u"Abort",     u"Help",    u"Information",
                                        u"Warning", u"Error",    u"Player"};

void EnterBuiltIn(TextTable& table) {
  for (const char16_t* id : kBuiltIn) table[cString(id)] = cString(id);
}

TextTable& Table() {
  static TextTable table = [] {
    TextTable t;
    EnterBuiltIn(t);
    return t;
  }();
  return table;
}

// The table exists with its built-in entries before the program's main code.
[[maybe_unused]] const bool gTextsReady = (Table(), true);

}  // namespace

// Looking up a missing id grows the table. The returned reference stays valid until its entry is
// erased, as ClearTexts and ResetTexts do.
cString& GetText(const cString& id) { return Table()[id]; }

bool HasText(const cString& id) { return Table().count(id) != 0; }

void SetText(const cString& id, const cString& text) { Table()[id] = text; }

void ClearTexts() { Table().clear(); }

void ResetTexts() {
  Table().clear();
  EnterBuiltIn(Table());
}

TextTable& GetTextTable() { return Table(); }

}  // namespace zel
