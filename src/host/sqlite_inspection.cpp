// sqlite_inspection.cpp: the marks, the full check and the schema of a save, judged on a copy in
// memory, and whether its companions are its own.
#include "host/sqlite_inspection.h"

#include <cstring>
#include <filesystem>

#include "host/storage.h"

namespace host {

namespace {

namespace fs = std::filesystem;

Inspection failed(SqliteConnection& c, int code) {
    const int primary = code & 0xFF;
    Inspection out;
    out.found = primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT ? Found::damaged : Found::unreadable;
    out.why = c.message();
    return out;
}

Inspection seen(Found f, std::string why = {}, int64_t version = 0) {
    Inspection out;
    out.found = f;
    out.why = std::move(why);
    out.version = version;
    return out;
}

// What the schema holds besides the game's table and its key's index: the first such object, as
// "a trigger \"name\"", or empty.
std::string stranger(SqliteConnection& c, bool& prefs_exact, bool& prefs_any, int64_t& objects, int& rc) {
    sqlite3_stmt* s = nullptr;
    prefs_exact = prefs_any = false;
    objects = 0;
    std::string first;
    rc = c.prepare("SELECT type, name, sql FROM sqlite_schema", &s);
    if (rc != SQLITE_OK) return {};
    while ((rc = c.step(s)) == SQLITE_ROW) {
        auto text = [&](int column) {
            auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
            return std::string(p ? p : "");
        };
        const std::string type = text(0), name = text(1), sql = text(2);
        ++objects;
        if (type == "table" && name == "prefs") {
            prefs_any = true;
            prefs_exact = sql == kPrefsTable;
        } else if (!(type == "index" && name == "sqlite_autoindex_prefs_1" &&
                     sqlite3_column_type(s, 2) == SQLITE_NULL) &&
                   first.empty()) {
            first = (type == "index" ? "an " : "a ") + type + " \"" + name + "\"";
        }
    }
    sqlite3_finalize(s);
    rc = rc == SQLITE_DONE ? SQLITE_OK : rc;
    return first;
}

Inspection inspect_open(SqliteConnection& c) {
    int rc = SQLITE_OK;
    int64_t application = 0, version = 0;
    if (!c.query_int("PRAGMA application_id", application, rc)) return failed(c, rc);
    if (!c.query_int("PRAGMA user_version", version, rc)) return failed(c, rc);
    if (application == kSaveApplicationId) {
        if (version > kSaveFormatVersion) return seen(Found::newer, "", version);
        if (version != kSaveFormatVersion) return seen(Found::unknown_version, "", version);
    } else if (application != 0 || version != 0) {
        return seen(Found::foreign, "it is a database of another program", version);
    }

    // The full check, not quick_check: that one passes an index that has lost rows or holds rows
    // of no table, and the game would then read values as absent and write on over them. A save
    // is a few kilobytes, so the full check costs nothing.
    sqlite3_stmt* s = nullptr;
    rc = c.prepare("PRAGMA integrity_check(1)", &s);
    if (rc != SQLITE_OK) return failed(c, rc);
    rc = c.step(s);
    std::string check;
    if (rc == SQLITE_ROW) check = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    sqlite3_finalize(s);
    if (rc != SQLITE_ROW) return failed(c, rc);
    if (check != "ok") return seen(Found::damaged, "the database check says: " + check);

    bool prefs_exact = false, prefs_any = false;
    int64_t objects = 0;
    const std::string other = stranger(c, prefs_exact, prefs_any, objects, rc);
    if (rc != SQLITE_OK) return failed(c, rc);
    if (application == kSaveApplicationId) {
        if (!other.empty())
            return seen(Found::strange, "it holds " + other + ", which the game never puts in a save");
        if (!prefs_any) return seen(Found::damaged, "its table of values is missing");
        if (!prefs_exact) return seen(Found::wrong_shape);
        return seen(Found::current);
    }
    if (objects == 0) return seen(Found::empty);
    if (prefs_exact && other.empty()) return seen(Found::unversioned);
    return seen(Found::foreign, "it holds tables of another layout");
}

// The first bytes of every SQLite database; a file without them is not one.
constexpr char kSqliteMagic[] = "SQLite format 3";  // and its terminating zero: 16 bytes
constexpr size_t kSqliteHeader = 100;

Inspection inspect_bytes(const SaveBytes& bytes) {
    if (bytes.file.empty() && !bytes.wal && !bytes.journal) return seen(Found::empty);
    if (!bytes.file.empty()) {
        if (bytes.file.size() < sizeof kSqliteMagic ||
            std::memcmp(bytes.file.data(), kSqliteMagic, sizeof kSqliteMagic) != 0)
            return seen(Found::damaged, "it is not a database");
        if (bytes.file.size() < kSqliteHeader) return seen(Found::damaged, "it is cut off inside its header");
    }
    MemoryCopy copy(bytes);
    if (!copy.connection()) return seen(Found::unreadable, copy.why());
    return inspect_open(*copy.connection());
}

bool good(Found f) {
    return f == Found::current || f == Found::unversioned;
}

// A save no version of the game may write over: left as it is.
bool kept_as_it_is(Found f) {
    return f == Found::newer || f == Found::unknown_version || f == Found::foreign;
}

}  // namespace

Inspection inspect_save_bytes(const SaveBytes& bytes) {
    return inspect_bytes(bytes);
}

Inspection inspect_save(const std::string& path) {
    std::error_code ec;
    const fs::file_status st = fs::status(path, ec);
    if (ec && ec != std::errc::no_such_file_or_directory) return seen(Found::unreadable, ec.message());
    if (!fs::exists(st)) return seen(Found::nothing);
    if (!fs::is_regular_file(st))
        return seen(Found::not_a_file,
                    fs::is_directory(st) ? "a folder is in its place" : "it is not a plain file");
    SaveBytes bytes;
    std::string why;
    if (!read_save_bytes(path, bytes, why))
        return why.empty() ? seen(Found::nothing) : seen(Found::unreadable, why);

    if (!bytes.wal && !bytes.journal) {
        Inspection out = inspect_bytes(bytes);
        out.bytes = std::move(bytes);
        return out;
    }
    // With a -wal or a -journal SQLite would replay or roll back whatever they hold into the save,
    // whichever database they came from. The save is judged with them and without them.
    SaveBytes alone{bytes.file, std::nullopt, std::nullopt};
    Inspection whole = inspect_bytes(bytes);
    Inspection bare = inspect_bytes(alone);
    // SQLite drops the -wal of a file without pages on its first write: a -wal with something in
    // it beside an empty file can only be another database's.
    const bool wal_of_nothing = bytes.file.empty() && bytes.wal && !bytes.wal->empty();
    const bool belongs =
        (good(whole.found) && !(bare.found == Found::current && whole.found != Found::current)) ||
        (whole.found == Found::empty && bare.found == Found::empty && !wal_of_nothing);
    if (belongs) {
        whole.bytes = std::move(bytes);
        return whole;
    }
    // A good save that its companions would spoil, or an empty one they would turn into a damaged
    // one: they are not its own. (Companions that make a newer save, or another program's
    // database, of an empty file are left with it as they are: nothing is written there.)
    if (good(bare.found) || (bare.found == Found::empty && !kept_as_it_is(whole.found))) {
        bare.stray_companions = true;
        bare.stray_found = whole.found;
        bare.stray_why = whole.why;
        bare.bytes = std::move(alone);
        return bare;
    }
    // Neither is a save the game can play. One that must be left as it is wins: nothing is moved.
    if (!kept_as_it_is(whole.found) && kept_as_it_is(bare.found)) {
        bare.bytes = std::move(alone);
        return bare;
    }
    whole.bytes = std::move(bytes);
    return whole;
}

}  // namespace host
