// The claim of a folder goes by the folder, whatever the spelling of its
// path: letter case and a last separator make no other folder.
#include "ui/win32_folder_claim.h"

#include <gtest/gtest.h>

namespace vetlomar::ui {
namespace {

TEST(FolderClaim, OneFolderHasOneNameHoweverItIsSpelt) {
  const std::wstring name = FolderClaimName(L"C:\\Games\\Vetlomar");
  EXPECT_EQ(name.rfind(L"Local\\Vetlomar.Folder.", 0), 0u);
  EXPECT_EQ(name.find(L'\\', 6), std::wstring::npos) << "no separator after the namespace";
  EXPECT_EQ(FolderClaimName(L"c:\\games\\VETLOMAR\\"), name);
  EXPECT_EQ(FolderClaimName(L"C:/Games/Vetlomar"), name);
  EXPECT_NE(FolderClaimName(L"C:\\Games\\Vetlomar2"), name);
  EXPECT_NE(FolderClaimName(L"C:\\Games"), name);
  EXPECT_NE(FolderClaimName(L"C:\\"), FolderClaimName(L"D:\\"));
}

}  // namespace
}  // namespace vetlomar::ui
