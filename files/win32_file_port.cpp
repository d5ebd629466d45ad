#include "files/win32_file_port.h"

#include <windows.h>

#include "files/file_messages.h"
#include "win32/files.h"
#include "win32/text.h"

namespace vetlomar::files {
namespace {

std::wstring FullPathOf(const std::string& name) {
  return win32::FullPathName(win32::Utf8ToWide(name));
}

std::string Shown(const std::wstring& fullPath) { return win32::WideToUtf8(fullPath); }

}  // namespace

std::variant<std::vector<std::uint8_t>, std::string> Win32FilePort::Read(const std::string& name,
                                                                         std::uint64_t largest) {
  const std::wstring path = FullPathOf(name);
  try {
    return win32::ReadWholeFile(path, largest);
  } catch (const win32::Error& error) {
    return CannotOpenFileText(Shown(path), win32::ErrorReasonText(error.code()));
  }
}

std::optional<std::uint64_t> Win32FilePort::SizeOf(const std::string& name) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!::GetFileAttributesExW(FullPathOf(name).c_str(), GetFileExInfoStandard, &data) ||
      (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
    return std::nullopt;
  return std::uint64_t{data.nFileSizeHigh} << 32 | data.nFileSizeLow;
}

std::optional<ReplaceFailure> Win32FilePort::Replace(const std::vector<FileToReplace>& files,
                                                     Folders folders) {
  std::vector<win32::FileToWrite> targets;
  targets.reserve(files.size());
  for (const FileToReplace& file : files) targets.push_back({FullPathOf(file.name), file.bytes});
  const auto failed = [&](std::size_t file, DWORD error, std::size_t replaced) {
    return ReplaceFailure{CannotCreateFileText(Shown(targets[file].path), win32::ErrorReasonText(error)),
                          replaced};
  };
  if (folders == Folders::Create) {
    for (std::size_t i = 0; i < targets.size(); ++i) {
      try {
        win32::CreateFolders(targets[i].path);
      } catch (const win32::Error& error) {
        return failed(i, error.code(), 0);
      }
    }
  }
  try {
    win32::ReplaceFiles(targets);
  } catch (const win32::ReplaceError& error) {
    return failed(error.file, error.code(), error.replaced);
  }
  return std::nullopt;
}

}  // namespace vetlomar::files
