// save_carry.h: the options' Export save and Import save. Export makes a copy of the save where
// the platform keeps the player's copies (on the desktop a new file beside the save, whose path
// the board then shows); Import takes in the save file the player picked (on the desktop, the
// file the player puts beside the save as "riftline-import.save", whose place the board names
// when it is not there yet), once it is known to be a whole Riftline save, the save before kept
// aside. The outcome is said on a panel over the screen, in the languages the game shows.
// Depends on host/ (the store does the work) and the interface's texts.
#pragma once

#include <string>

#include "host/behaviour.h"
#include "host/widgets.h"

namespace content {

class SaveCarry final : public host::Behaviour {
public:
    host::Ref<host::GameObject> Panel;  // shown with what happened, until Close
    host::Ref<host::Text> Message;      // the panel's text

    void ExportSave();
    void ImportSave();
    void Close();

private:
    // The interface text under `key` in each shown language, each "{name}" replaced.
    std::string say(const char* key, std::initializer_list<std::pair<const char*, std::string>> names);
};
HOST_FIELDS(SaveCarry, Panel, Message);
HOST_OPERATIONS(SaveCarry, ExportSave, ImportSave, Close);

}  // namespace content
