// jetbolt-save: looks into save files and cloud records, and writes them by hand (support,
// tests, trying a restore). Exit codes: 0 done, 1 the file was rejected or not written, 2 usage.
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "app_version.h"
#include "platform/services/safe_file.h"
#include "progression/data_manager.h"
#include "progression/save_format/nrbf_writer.h"
#include "progression/save_system.h"
#include "tools/save_inspector/record_text.h"

namespace jb::savetool {
namespace {

constexpr const char* kUsage =
    "usage: jetbolt-save dump FILE\n"
    "       jetbolt-save --version | --help\n"
    "       jetbolt-save write-player FILE [name=value ...]\n"
    "       jetbolt-save write-state FILE [--padded] [name=value ...]\n"
    "Members are printed and given as name=value, date-times as 'ticks:N kind:K'.\n";

// Hands its own exit code back, so callers write return Usage() and a wrong command line ends in
// 2, while Fail gives 1 for a problem with the file.
int Usage() {
    std::cerr << kUsage;
    return 2;
}

int Fail(const std::string& file, const std::string& why) {
    std::cerr << "jetbolt-save: " << file << ": " << why << "\n";
    return 1;
}

int Dump(const std::string& file) {
    std::string why;
    // Reading and decoding both finish before the first line is printed, so a rejected file leaves
    // standard output empty and only the reason goes to standard error.
    auto bytes = ReadWholeFile(file, &why);
    if (!bytes) return Fail(file, why);
    auto lines = DumpLines(*bytes, &why);
    if (!lines) return Fail(file, "rejected: " + why);
    for (const std::string& l : *lines) std::cout << l << "\n";
    // Flushing here makes a failed write, such as one to a full disk, show up in the stream state
    // and turn into exit code 1.
    return std::cout.flush() ? 0 : 1;
}

int Write(const std::string& file, const std::vector<uint8_t>& bytes) {
    std::string why;
    if (!WriteFileAtomic(file, bytes, &why)) return Fail(file, "not written: " + why);
    return 0;
}

int WritePlayer(const std::string& file, const std::vector<std::string>& assignments) {
    // A fresh record holds what a new store starts with, taken from the store itself.
    const DataManager fresh;
    nrbf::PlayerDataRecord record = PlayerData(fresh);
    std::string why;
    // Assignments are checked before Write is reached, so a bad name or value leaves an existing
    // file as it was.
    if (!Assign(assignments, record, &why)) return Fail(file, why);
    return Write(file, nrbf::WritePlayerData(record));
}

int WriteState(const std::string& file, std::vector<std::string> args) {
    // The flag may stand anywhere after FILE. It has to be taken out before Assign, which would
    // refuse it as not being name=value.
    bool padded = std::erase(args, std::string("--padded")) > 0;
    nrbf::SaveStateRecord record{};
    std::string why;
    if (!Assign(args, record, &why)) return Fail(file, why);
    return Write(file, padded ? nrbf::WriteSaveStateBuffer(record) : nrbf::WriteSaveState(record));
}

int Run(const std::vector<std::string>& args) {
    if (args.size() == 1 && args[0] == "--version") {
        std::cout << "jetbolt-save " << kVersion << "\n" << kLicenceLine << "\n";
        return 0;
    }
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        std::cout << kUsage;
        return 0;
    }
    // Guards args[1] and begin() + 2 below: a command without FILE, such as a lone dump, ends here
    // with 2.
    if (args.size() < 2) return Usage();
    const std::string& command = args[0];
    const std::string& file = args[1];
    std::vector<std::string> rest(args.begin() + 2, args.end());
    if (command == "dump") return rest.empty() ? Dump(file) : Usage();
    if (command == "write-player") return WritePlayer(file, rest);
    if (command == "write-state") return WriteState(file, rest);
    return Usage();
}

}  // namespace
}  // namespace jb::savetool

int main(int argc, char** argv) {
    return jb::savetool::Run(std::vector<std::string>(argv + 1, argv + argc));
}
