/*
 * Checks upper-casing on ASCII neighbours of the letters and on bytes above 127.
 */
#include "base/letter_case.h"

#include <gtest/gtest.h>

TEST(UpperCase, ChangesOnlyTheLettersAtoZ) {
  EXPECT_EQ(upperCopy("abc xyz 123 {}~ \x82\xa4"), "ABC XYZ 123 {}~ \x82\xa4");
  std::string s = "Vek-Lord";
  upperCase(s);
  EXPECT_EQ(s, "VEK-LORD");
}
