// The texts of the error boxes about files, the same on every side.
#pragma once

#include <string>

namespace vetlomar::files {

// "Cannot open file "<full path>". <reason>", the reason ending in a full stop.
std::string CannotOpenFileText(const std::string& fullPath, std::string reason);

// "Cannot create file "<full path>". <reason>", the reason ending in a full stop.
std::string CannotCreateFileText(const std::string& fullPath, std::string reason);

// "Cannot remove file "<full path>". <reason>", the reason ending in a full stop.
std::string CannotRemoveFileText(const std::string& fullPath, std::string reason);

// "Cannot open folder "<full path>". <reason>", the reason ending in a full stop.
std::string CannotOpenFolderText(const std::string& fullPath, std::string reason);

}  // namespace vetlomar::files
