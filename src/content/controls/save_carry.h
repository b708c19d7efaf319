// save_carry.h: the options' Export save and Import save. Export hands the player a copy of the
// save through the platform's shelf (host/save_shelf.h): on the desktop a new file beside the
// save, whose path the board then shows; in the browser a download. Import takes in the save file
// the player picked (on the desktop the file put beside the save as "riftline-import.save", whose
// place the board names when it is not there yet; in the browser the file chosen in the page's
// picker, which answers some frames later), once host/save_transfer.h has found it a whole
// Riftline save, the save before kept aside. The outcome is said on a panel over the screen, in
// the languages the game shows; after an import its OK loads the scene again, so that everything
// it shows (the name, the coins, the map's stars) is read from the save now in place.
// Depends on host/ (the shelf and the transfer do the work) and the interface's texts.
#pragma once

#include <string>

#include "host/behaviour.h"
#include "host/widgets.h"

namespace content {

class SaveCarry final : public host::Behaviour {
public:
    host::Ref<host::GameObject> Panel;  // shown with what happened, until Close
    host::Ref<host::Text> Message;      // the panel's text
    bool Imported = false;              // an import went in: Close loads the scene again

    void update() override;
    void ExportSave();
    void ImportSave();
    void Close();

private:
    // The interface text under `key` in each shown language, each "{name}" replaced.
    std::string say(const char* key, std::initializer_list<std::pair<const char*, std::string>> names);
    void show(const std::string& text);
};
HOST_FIELDS(SaveCarry, Panel, Message, Imported);
HOST_OPERATIONS(SaveCarry, ExportSave, ImportSave, Close);

}  // namespace content
