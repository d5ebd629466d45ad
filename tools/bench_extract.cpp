// bench-extract: what the extract command holds and takes on a hostile
// archive: many directory entries over one packed animation of the largest
// size an entry may have, each a 44-by-44 animation of skill icons.
//
//   bench-extract write FILE [ENTRIES [NAME]]   makes the archive (NAME: the
//                                               entries' names, "A<n>.DEF" by default)
//   bench-extract copies FILE [ENTRIES]         the same with a copy of the packed
//                                               bytes for each entry, so that none
//                                               shares another's
//   bench-extract FILE                          extracts from it and prints
//                                               the time and the peak resident size
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <variant>

#include "files/native_file_port.h"
#include "gamefiles/icon_extract.h"
#include "tools/lod_def_writer.h"

namespace {

using namespace vetlomar;

constexpr std::uint32_t kAnimationSize = 256u << 20;

int Write(const std::string& file, std::size_t entries, const std::string& name, bool copies) {
  std::vector<std::uint8_t> def = tools::WriteDef(tools::IconDef(tools::TestFrame{}));
  def.resize(kAnimationSize, 0);
  const std::vector<std::uint8_t> packed = tools::Packed(def);
  def = {};
  std::vector<std::uint8_t> out = {'L', 'O', 'D', 0};
  tools::Append32(out, 200);
  tools::Append32(out, static_cast<std::uint32_t>(entries));
  out.resize(tools::kLodDirectory + tools::kLodEntry * entries, 0);
  const auto first = static_cast<std::uint32_t>(out.size());
  for (std::size_t i = 0; i < entries; ++i) {
    const auto at = static_cast<std::uint32_t>(first + (copies ? i * packed.size() : 0));
    const std::string entry = name.empty() ? "A" + std::to_string(i) + ".DEF" : name;
    std::copy(entry.begin(), entry.end(), out.begin() + tools::kLodDirectory + tools::kLodEntry * i);
    tools::Put32At(out, tools::AtEntryOffset(i), at);
    tools::Put32At(out, tools::AtEntrySize(i), kAnimationSize);
    tools::Put32At(out, tools::AtEntryPacked(i), static_cast<std::uint32_t>(packed.size()));
  }
  for (std::size_t i = 0; i < (copies ? entries : 1); ++i) out.insert(out.end(), packed.begin(), packed.end());
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(out.data()),
                                              static_cast<std::streamsize>(out.size()));
  std::printf("%s: %zu bytes, %zu entries over %s packed animation of %u bytes\n", file.c_str(),
              out.size(), entries, copies ? "a copy each of one" : "one", kAnimationSize);
  return 0;
}

int Extract(const std::string& file) {
  files::NativeFilePort port(".");
  auto read = port.Read(file, 512u << 20);
  if (const auto* error = std::get_if<files::FileError>(&read)) {
    std::printf("%s\n", error->message.c_str());
    return 1;
  }
  const auto& bytes = std::get<std::vector<std::uint8_t>>(read);
  const auto started = std::chrono::steady_clock::now();
  std::string outcome;
  try {
    outcome = "the icons of " + gamefiles::ExtractSkillIcons(bytes, {}).source;
  } catch (const gamefiles::ExtractError& error) {
    outcome = error.what();
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("%s (%zu bytes): %.1f s, peak resident size %.0f MB\n  %s\n", file.c_str(),
              bytes.size(), seconds, usage.ru_maxrss / 1024.0, outcome.c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() >= 2 && (args[0] == "write" || args[0] == "copies"))
    return Write(args[1], args.size() > 2 ? std::stoul(args[2]) : 12, args.size() > 3 ? args[3] : "",
                 args[0] == "copies");
  if (args.size() == 1) return Extract(args[0]);
  std::fprintf(stderr,
               "usage: bench-extract write|copies FILE [ENTRIES [NAME]] | bench-extract FILE\n");
  return 2;
}
