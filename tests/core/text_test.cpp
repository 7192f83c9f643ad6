/*
 * Checks the table that turns text ids into texts: its built-in entries, what a missing id does,
 * and replacing and clearing. The table is state shared by all three tests, so each one first
 * calls ResetTexts to get the built-in entries back.
 */
#include <gtest/gtest.h>

#include "engine/core/text.h"

TEST(TextTable, BuiltInIdsMapToThemselves) {
  zel::ResetTexts();
  for (const char16_t* id : {u"Ok", u"Cancel", u"Yes", u"No", u"Ignore", u"Abort", u"Help",
                             u"Information", u"Warning", u"Error", u"Player"}) {
    ASSERT_TRUE(zel::HasText(id));
    EXPECT_EQ(zel::GetText(id), zel::cString(id));
  }
  EXPECT_EQ(zel::GetTextTable().size(), 11u);
}

TEST(TextTable, MissingIdIsEnteredEmpty) {
  zel::ResetTexts();
  EXPECT_FALSE(zel::HasText(u"NoLocaleHasThis"));
  EXPECT_FALSE(zel::HasText(u"NoLocaleHasThis"));  // HasText enters nothing
  // GetText makes the entry it doesn't find, so a lookup takes the table from 11 entries to 12.
  EXPECT_TRUE(zel::GetText(u"NoLocaleHasThis").Empty());
  EXPECT_TRUE(zel::HasText(u"NoLocaleHasThis"));
  EXPECT_EQ(zel::GetTextTable().size(), 12u);
}

TEST(TextTable, SetReplacesLookupIsExactAndClearEmpties) {
  zel::ResetTexts();
  zel::SetText(u"GameTitle", u"Molvane");
  zel::SetText(u"Ok", u"D'accord");
  EXPECT_EQ(zel::GetText(u"GameTitle"), zel::cString(u"Molvane"));
  EXPECT_EQ(zel::GetText(u"Ok"), zel::cString(u"D'accord"));
  EXPECT_FALSE(zel::HasText(u"ok"));  // case matters
  zel::GetText(u"[btOk]") = u"Fine";  // the reference is the entry
  EXPECT_EQ(zel::GetText(u"[btOk]"), zel::cString(u"Fine"));
  zel::ClearTexts();
  EXPECT_TRUE(zel::GetTextTable().empty());
  EXPECT_FALSE(zel::HasText(u"Ok"));
  zel::ResetTexts();
}
