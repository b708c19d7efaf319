// old_save.h (web): the browser's earlier save, and its one conversion into the save every
// platform keeps (the SQLite file of host/storage.h, at the same path).
//
// Earlier versions of the page kept the save as text: a first line "riftline-save 1", then one
// line per key,
//   i <key bytes>:<key> <integer>
//   t <key bytes>:<key> <value bytes>:<value>
// (lengths first, so keys and values may hold any bytes, line feeds included).
//
// The conversion builds the new file beside the old one ("<path>.converting"), checks that it
// reads back every value, and only then renames it over the old file. The page stores the folder
// in the browser as one transaction, so the browser holds the old text until the converted file
// replaces it there: a page closed part way converts again on the next visit.
#pragma once

#include <map>
#include <string>

#include "host/storage.h"

namespace host {
class Log;
}

namespace platform_web {

using SavedValues = std::map<std::string, host::Storage::Value>;

// A text of the earlier format read into `values`; false (and `values` untouched) when the text
// is not one, or is damaged.
bool decode_old_save(const std::string& text, SavedValues& values);

struct Conversion {
    enum Result {
        nothing,    // no save at `path`, or one that is not in the earlier format
        converted,  // `path` now holds the SQLite save with the same values
        damaged,    // the earlier format, but cut off or garbled: left as it is (the save's
                    // opening moves it aside as it does any damaged save, and says so)
        failed,     // the new file could not be written: the old one is left, `values` holds it
    } result = nothing;
    SavedValues values;
    std::string why;  // for `failed`
};

// Converts a save of the earlier format at `path` in place; problems are one line on `log`.
Conversion convert_old_save(const std::string& path, host::Log& log);

}  // namespace platform_web
