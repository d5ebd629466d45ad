/*
 * Maps an icon index to its file name and title, and reads the whole set of icon files through a
 * FilePort into one IconFiles. In LoadIconFiles an index ends either as pixels in its own slot or
 * as one message in problems, so a bad file costs its own icon and the rest still load. The slots
 * keep their index whatever fails, which lets a match report an icon by position.
 */
#include "skills/icon_set.h"

#include <algorithm>
#include <variant>

#include "skills/bmp_reader.h"

namespace vetlomar::skills {

std::string IconFileName(int index) { return SkillIconFileName(SkillOfIcon(index)); }

std::string IconTitle(int index, texts::Language language) {
  const TSkillRef ref = SkillOfIcon(index);
  // Skills count from 1 and levels from 0, so the skill alone is shifted: index 5 is skill 2,
  // level 2, and takes entries 1 and 2 of the two lists.
  std::string skill(texts::SkillTextsOf(language)[static_cast<std::size_t>(ref.skill - 1)]);
  while (!skill.empty() && skill.back() == ' ') skill.pop_back();
  return skill + ", " + std::string(texts::LevelTextsOf(language)[static_cast<std::size_t>(ref.level)]);
}

int IconFiles::Loaded() const {
  return static_cast<int>(std::count_if(icons.begin(), icons.end(),
                                        [](const auto& icon) { return icon.has_value(); }));
}

IconFiles LoadIconFiles(files::FilePort& store) {
  IconFiles files;
  for (int index = 0; index < kIconCount; ++index) {
    const std::string name = IconFileName(index);
    // The size is asked before the read so that a file over the limit is reported with its size.
    // When no size comes back, the read below goes ahead and its own error gives the message.
    if (const auto size = store.SizeOf(name); size && *size > kLargestBitmapFile) {
      files.problems.push_back(name + ": " + BitmapFileTooLargeText(*size) + ".");
      continue;
    }
    auto bytes = store.Read(name, kLargestBitmapFile);
    if (auto* error = std::get_if<files::FileError>(&bytes)) {
      files.problems.push_back(error->message);
      continue;
    }
    auto decoded = DecodeBmp(std::get<std::vector<std::uint8_t>>(bytes));
    if (auto* error = std::get_if<std::string>(&decoded)) {
      files.problems.push_back(name + ": " + *error + ".");
      continue;
    }
    Picture& picture = std::get<Picture>(decoded);
    if (picture.width != kIconSide || picture.height != kIconSide) {
      files.problems.push_back(name + ": the picture is " + std::to_string(picture.width) +
                               " by " + std::to_string(picture.height) + ", not 44 by 44.");
      continue;
    }
    files.icons[static_cast<std::size_t>(index)] = std::move(picture.pixels);
  }
  return files;
}

}  // namespace vetlomar::skills
