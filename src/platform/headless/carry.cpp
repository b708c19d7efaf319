// carry.cpp: --export-save and --import-save.
#include "platform/headless/carry.h"

#include <ostream>

#include "host/log.h"
#include "host/sqlite_transfer.h"
#include "host/storage_files.h"
#include "platform/headless/harness.h"
#include "platform/headless/outputs.h"

namespace platform_headless {

// Carries a save out to a named file, or puts a file's values in its place. The path checks come
// first, so a bad argument ends the run before open_storage is called. Both directions then share
// one opened store and part again. Success is told on out with kOk; each refusal goes to err with
// kBadInput.
int carry_main(Carry carry, const std::string& save, const std::string& file, std::ostream& out,
               std::ostream& err) {
    const bool exporting = carry == Carry::export_to;
    const std::string flag = exporting ? "--export-save" : "--import-save";
    if (save.empty() || save == ":memory:") {
        err << "riftline: " << flag << " expects a save file to carry (--save PATH), got "
            << (save.empty() ? "none (neither XDG_DATA_HOME nor HOME is set)" : "\":memory:\"") << "\n";
        return kBadInput;
    }
    // An import has no such condition: it may begin with no save, and an empty kept is then
    // reported as "it held nothing before".
    if (exporting && !host::exists(save)) {
        err << "riftline: " << flag << " expects a save to carry, but there is none at \"" << save << "\"\n";
        return kBadInput;
    }
    if (exporting) {
        Outputs outputs;
        // The save must be protected before the destination is claimed, so that the claim can be
        // weighed against it.
        outputs.protect_save(save);
        if (std::string clash = outputs.claim(flag, file); !clash.empty()) {
            err << "riftline: " << clash << "\n";
            return kBadInput;
        }
    }
    host::Log log;
    log.add_sink([&err](const std::string& line) { err << line << "\n"; });
    host::SaveOpening report;
    auto store = host::open_storage(save, log, report);
    std::string why;
    if (exporting) {
        // Another copy may own the save: its values are read all the same, without touching it.
        const auto values = store->all_values();
        // When all_values gives nothing, the short circuit skips write_save_copy and leaves why
        // empty, which is why the message has a text of its own for that case.
        if (!values || !host::write_save_copy(*values, file, why)) {
            err << "riftline: " << flag << " could not write \"" << file << "\" ("
                << (values ? why : "the save's values cannot be read") << ")\n";
            return kBadInput;
        }
        out << "the saved game \"" << save << "\" was copied to \"" << file << "\"\n";
        return kOk;
    }
    std::string kept;
    if (!host::import_save_file(*store, save, file, kept, why)) {
        err << "riftline: " << flag << " refused \"" << file << "\": " << why << "\n";
        return kBadInput;
    }
    out << "the saved game \"" << save << "\" now holds the values of \"" << file << "\""
        << (kept.empty() ? std::string("; it held nothing before")
                         : "; the save before is kept as \"" + kept + "\"")
        << "\n";
    return kOk;
}

}  // namespace platform_headless
