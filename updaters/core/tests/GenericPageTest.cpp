/*
 * Feeds literal pages, file names and language codes to the generic page functions and compares
 * the results, so no test needs a server or a file.
 */
#include "updaters/core/GenericPage.h"

#include <gtest/gtest.h>

using namespace updaters;

TEST(GenericPage, MarkersEndAtBangBracket) {
  const GenericPage g = readGenericPage(
      "<!WCAPTION=Update Panorel!><!INFO=Neue Version > alt!><!PGMNAME=Panorel!><!REGROOT=HKEY_CU!>"
      "<!REGKEY=Software\\Velmorandi\\Panorel\\INIT!><!REGVAL=REL!><!VERSION=3.1 (210615)!>"
      "<!SHOWSIZE=2 MB!><!SIZE=2097152 bytes!><!ULINK=http://127.0.0.1/files/!><!UFILE=PanorelSetup.exe!>");
  EXPECT_EQ(g.caption, "Update Panorel");
  // The single ">" inside INFO has to survive, because here only the pair "!>" ends a value.
  EXPECT_EQ(g.info, "Neue Version > alt");
  EXPECT_EQ(g.regKey, "Software\\Velmorandi\\Panorel\\INIT");
  EXPECT_EQ(g.version, "3.1 (210615)");
  EXPECT_EQ(g.size, 0);  // not an integer
  EXPECT_EQ(g.file, "PanorelSetup.exe");
  EXPECT_EQ(readGenericPage("<!UFILE=Setup.exe").file, "Setup.exe");  // no end sign: the rest
  EXPECT_EQ(readGenericPage("<!SIZE=1024!>").size, 1024);
}

TEST(GenericPage, OnlyPlainFileNamesAreTaken) {
  for (const char* ok : {"Setup.exe", "a b.exe", "..x"}) EXPECT_TRUE(isPlainFileName(ok)) << ok;
  for (const char* bad : {"", ".", "..", "../Setup.exe", "/tmp/x", "sub/x.exe", "..\\x.exe"})
    EXPECT_FALSE(isPlainFileName(bad)) << bad;
  // The length 3 is given explicitly: built from the literal alone, the string would stop at the
  // NUL and test just "a".
  EXPECT_FALSE(isPlainFileName(std::string("a\0b", 3)));
}

TEST(GenericPage, LanguageByTheLocalesAbbreviation) {
  for (const char* de : {"DEU", "deu", "DES", "de"}) EXPECT_TRUE(isGermanLanguage(de)) << de;
  for (const char* en : {"ENU", "FRA", "", "D"}) EXPECT_FALSE(isGermanLanguage(en)) << en;
  EXPECT_STREQ(genericTexts(true).updateButton, "Update starten");
  EXPECT_STREQ(genericTexts(false).updateButton, "Start update");
  // The English set keeps the German download error, and this line pins that.
  EXPECT_STREQ(genericTexts(false).downloadError, "Fehler beim Download");
}
