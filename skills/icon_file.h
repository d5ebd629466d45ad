// Reading an icon file whole, so that a picture is replaced only after every
// byte of the new one is in hand.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <variant>
#include <vector>

namespace vetlomar::skills {

// The text of the error box for a file that cannot be opened: the full path
// and the system's reason, ending in a full stop.
std::string CannotOpenFileText(const std::string& fullPath, std::string reason);

// The file's bytes, or the error box's text. `shownName` is the name the box
// gives the file (the program's own spelling of it); a relative one is shown
// resolved against the current directory, as the program's file names are.
std::variant<std::vector<std::uint8_t>, std::string> ReadWholeFile(
    const std::filesystem::path& path, const std::string& shownName);

}  // namespace vetlomar::skills
