// Script commands of plain files on the host's drive C: data files written
// as a user would save them, and removed again.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "Paths.h"
#include "Script.h"

namespace host {
namespace {

using R = CommandResult;

CommandRegistration writeFileCmd(
    {"write-file", "write-file PATH TEXT",
     "Writes TEXT (UTF-8, the script's escapes applied) as the whole file at PATH (a Windows path on drive C:), "
     "making its folders.",
     2, 2, false, [](CommandContext& c) {
       const std::string local = LocalPath(c.args[0]);
       if (local.empty()) return Unusable(c, "not a path on the host's drives: " + c.args[0]);
       std::error_code ignored;
       std::filesystem::create_directories(std::filesystem::path(local).parent_path(), ignored);
       std::ofstream out(local, std::ios::binary | std::ios::trunc);
       out << c.args[1];
       out.close();
       if (!out) return Unusable(c, "cannot write " + c.args[0]);
       return R::Ok;
     }});

CommandRegistration deleteFileCmd(
    {"delete-file", "delete-file PATH", "Removes the file at PATH (a Windows path on drive C:).", 1, 1, false,
     [](CommandContext& c) {
       const std::string local = LocalPath(c.args[0]);
       if (local.empty()) return Unusable(c, "not a path on the host's drives: " + c.args[0]);
       if (std::remove(local.c_str()) != 0) return Expectation(c, "no file to remove at " + c.args[0]);
       return R::Ok;
     }});

}  // namespace
}  // namespace host
