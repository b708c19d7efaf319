// Tests of the title menu's exit item.
#include "menus/exit.h"

#include <gtest/gtest.h>

#include "host/engine.h"

namespace {

// Runs one frame before the touch to show that the item's presence alone requests no quit, then
// expects the request within the frame that handles the touch.
TEST(ExitTest, TouchingQuitsWithoutALogLine) {
    host::MemoryStorage storage;
    host::Engine engine{storage};
    host::GameObject& item = engine.replace_scene("Title", 0).create("Exit");
    item.add<game::Exit>();
    engine.step();
    EXPECT_FALSE(engine.quit_requested());
    engine.queue_touch(item);
    engine.step();
    EXPECT_TRUE(engine.quit_requested());
    EXPECT_TRUE(engine.log().game_lines().empty());
}

}  // namespace
