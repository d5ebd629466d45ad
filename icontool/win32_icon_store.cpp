#include "icontool/win32_icon_store.h"

#include <windows.h>

#include "game/win32_file.h"
#include "game/win32_text.h"
#include "skills/icon_file.h"

namespace vetlomar::icontool {
namespace {

// A game archive is tens of megabytes; anything past this is no file of ours.
constexpr std::uint64_t kLargestFile = 1ull << 30;

// Every folder on the way to the file, from the outermost; ERROR_SUCCESS or
// the error of the first that could not be made.
DWORD CreateFolders(const std::wstring& fullPath) {
  for (std::size_t at = fullPath.find_first_of(L"\\/", 3); at != std::wstring::npos;
       at = fullPath.find_first_of(L"\\/", at + 1)) {
    const std::wstring folder = fullPath.substr(0, at);
    if (::CreateDirectoryW(folder.c_str(), nullptr)) continue;
    const DWORD error = ::GetLastError();
    if (error == ERROR_ALREADY_EXISTS || error == ERROR_ACCESS_DENIED) {
      // A folder that exists may still refuse creation (a drive's root, a
      // share): what counts is whether it is a folder.
      const DWORD attributes = ::GetFileAttributesW(folder.c_str());
      if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) continue;
    }
    return error;
  }
  return ERROR_SUCCESS;
}

}  // namespace

std::variant<std::vector<std::uint8_t>, std::string> Win32IconStore::Read(const std::string& name) {
  const std::wstring wide = game::Utf8ToWide(name);
  auto read = game::ReadWholeFile(wide, kLargestFile);
  if (auto* error = std::get_if<DWORD>(&read)) {
    return skills::CannotOpenFileText(game::WideToUtf8(game::FullPathName(wide)),
                                      game::ErrorReasonText(*error));
  }
  return std::move(std::get<std::vector<std::uint8_t>>(read));
}

std::optional<WriteFailure> Win32IconStore::WriteAll(const std::vector<FileWrite>& files) {
  std::vector<game::FileToWrite> targets;
  targets.reserve(files.size());
  for (const FileWrite& file : files)
    targets.push_back({game::FullPathName(game::Utf8ToWide(file.name)), &file.bytes});
  auto message = [&](std::size_t file, DWORD error) {
    return "Cannot create file \"" + game::WideToUtf8(targets[file].fullPath) + "\". " +
           game::ErrorReasonText(error);
  };
  for (std::size_t i = 0; i < targets.size(); ++i) {
    if (const DWORD error = CreateFolders(targets[i].fullPath); error != ERROR_SUCCESS)
      return WriteFailure{message(i, error), 0};
  }
  if (const auto failure = game::WriteFilesReplacing(targets))
    return WriteFailure{message(failure->file, failure->error), failure->replaced};
  return std::nullopt;
}

}  // namespace vetlomar::icontool
