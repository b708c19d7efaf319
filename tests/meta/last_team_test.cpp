// The last team: its record in the save reads back exactly what was written, refuses anything a
// confirmation could not have written, and, on the game's team page, a confirmed team is set up
// again in one tap through the slots' own presses and touches, whatever the page held before.
#include "meta/last_team.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>

#include "content/scenes/scenes.h"
#include "host/engine.h"
#include "meta/choose_gift.h"
#include "meta/team_slots.h"

namespace {

using game::TeamRecord;

TEST(LastTeamRecord, ReadsBackWhatItWrites) {
    const TeamRecord teams[] = {
        {{3, 1, 4, 2, 0}, {1, 2}}, {{2, 0, 4, 0, 0}, {0, 7}}, {{0, 0, 0, 0, 0}, {10, 9}},
        {{0, 0, 0, 0, 3}, {0, 0}}, {{1, 2, 3, 4, 4}, {8, 3}},  // slot 5 may repeat a card: the scene can give
                                                               // it one
    };
    for (const TeamRecord& t : teams) {
        const std::string text = game::write_team(t);
        SCOPED_TRACE(text);
        const auto back = game::read_team(text);
        ASSERT_TRUE(back);
        EXPECT_EQ(*back, t);
    }
    EXPECT_EQ(game::write_team({{3, 1, 4, 0, 0}, {7, 0}}), "3,1,4,0,0;7,0");
    EXPECT_TRUE(TeamRecord{}.empty());
    EXPECT_FALSE((TeamRecord{{0, 0, 0, 0, 0}, {0, 4}}.empty()));
}

TEST(LastTeamRecord, RefusesWhatNoConfirmationWrites) {
    const char* bad[] = {
        "",                 // absent
        "3,1,4,0,0",        // no gifts
        "3,1,4,0;7,0",      // four card slots
        "3,1,4,0,0,0;7,0",  // six
        "3,1,4,0,0;7",      // one gift slot
        "3,1,4,0,0;7,0,0",  // three
        "5,1,4,0,0;7,0",    // no card 5
        "3,3,0,0,0;0,0",    // one card in two slots
        "3,1,4,0,0;5,0",    // gift 5 cannot be chosen
        "3,1,4,0,0;11,0",   // nor 11
        "3,1,4,0,0;7,7",    // one gift in both slots
        "3, 1,4,0,0;7,0",   // a space
        "3,1,4,0,0;7,0;",   // something after
        "-1,1,4,0,0;7,0",   // a sign
        "003,1,4,0,0;7,0",  // three digits
        "a,1,4,0,0;7,0",    // not a number
        "3,,4,0,0;7,0",     // a number missing
        "2147483648,0,0,0,0;0,0",
    };
    for (const char* text : bad) EXPECT_FALSE(game::read_team(text)) << '"' << text << '"';
}

struct LastTeamPage : ::testing::Test {
    host::MemoryStorage storage;
    host::Engine engine{storage};

    void SetUp() override {
        content::register_scenes(engine);
        storage.set_int("NumberOfStage", 1);
        open();
    }
    void open() {
        ASSERT_TRUE(engine.load_scene_now("Teamselected"));
        engine.step();
    }
    host::GameObject& named(const std::string& name) {
        host::GameObject* o = engine.scene().find_any(name);
        if (!o) throw std::runtime_error("no object named " + name);
        return *o;
    }
    void press(const std::string& name) {
        engine.queue_press(named(name));
        engine.step();
    }
    void touch(const std::string& name) {
        engine.queue_touch(named(name));
        engine.step();
        engine.step();  // the panel's gifts start the frame after it opens
    }
    int32_t slot(int k) { return game::team_slots::slot_fields(named("Slot" + std::to_string(k)), k).No; }
    int32_t gift(int j) {
        return named("GiftSlot" + std::to_string(j)).require<game::ChooseGift>().NowGiftNumber;
    }

    // Fills the page as a player would: the cards in order into the first free slots, then slot
    // k pressed out for each 0 before a later card; then the gifts.
    void fill(const TeamRecord& t) {
        int used = 0;
        for (int32_t n : t.cards)
            if (n != 0) ++used;
        std::array<int32_t, 4> spare_for{};
        int32_t spare = 0;
        for (int k = 0; k < 4 && used > 0; ++k) {
            int32_t n = t.cards[static_cast<size_t>(k)];
            if (n == 0) {
                for (n = ++spare; std::find(t.cards.begin(), t.cards.end(), n) != t.cards.end();
                     n = ++spare) {
                }
                spare_for[static_cast<size_t>(k)] = n;
            } else {
                --used;
            }
            press("Card" + std::to_string(n));
        }
        for (int k = 0; k < 4; ++k)
            if (spare_for[static_cast<size_t>(k)] != 0) press("Slot" + std::to_string(k + 1));
        for (int j = 0; j < 2; ++j)
            if (t.gifts[static_cast<size_t>(j)] != 0) {
                touch("GiftSlot" + std::to_string(j + 1));
                touch("PanelGift" + std::to_string(t.gifts[static_cast<size_t>(j)]));
            }
    }
    void expect_page_holds(const TeamRecord& t) {
        for (int k = 1; k <= 4; ++k) EXPECT_EQ(slot(k), t.cards[static_cast<size_t>(k - 1)]) << "slot " << k;
        for (int j = 1; j <= 2; ++j)
            EXPECT_EQ(gift(j), t.gifts[static_cast<size_t>(j - 1)]) << "gift slot " << j;
        // Every card is in one place: hidden in the inventory exactly while a slot holds it.
        for (int n = 1; n <= 4; ++n) {
            const bool in_team = std::find(t.cards.begin(), t.cards.begin() + 4, n) != t.cards.begin() + 4;
            EXPECT_EQ(named("Card" + std::to_string(n)).active_self(), !in_team) << "card " << n;
        }
        for (int n = 1; n <= 10; ++n) {
            if (n == 5 || n == 6) continue;
            const bool chosen = t.gifts[0] == n || t.gifts[1] == n;
            EXPECT_EQ(named("PanelGift" + std::to_string(n)).active_self(), !chosen) << "gift " << n;
        }
        EXPECT_FALSE(named("GiftPanel").active_self()) << "the panel is left closed";
    }
};

TEST_F(LastTeamPage, AConfirmedTeamIsSetUpAgainInOneTapOverWhateverThePageHolds) {
    EXPECT_FALSE(named("LastTeamButton").active_self()) << "no team confirmed yet";
    const TeamRecord teams[] = {
        {{3, 1, 4, 2, 0}, {1, 2}}, {{2, 0, 4, 0, 0}, {0, 7}}, {{0, 0, 0, 1, 0}, {9, 0}},
        {{0, 0, 0, 0, 0}, {3, 4}}, {{4, 0, 0, 0, 0}, {0, 0}},
    };
    const TeamRecord before{{1, 2, 0, 0, 0}, {4, 3}};  // what the page holds when the button is pressed
    for (const TeamRecord& t : teams) {
        SCOPED_TRACE(game::write_team(t));
        open();
        fill(t);
        expect_page_holds(t);
        press("Confirm");
        EXPECT_EQ(storage.get_text("LastTeam"), game::write_team(t));

        open();
        ASSERT_TRUE(named("LastTeamButton").active_self());
        fill(before);
        press("LastTeamButton");
        for (int i = 0; i < 40; ++i) engine.step();
        expect_page_holds(t);
    }
}

TEST_F(LastTeamPage, WithoutAUsableRecordTheButtonIsNotOffered) {
    for (const char* text : {"", "0,0,0,0,0;0,0", "9,9,9;9", "3,3,0,0,0;0,0"}) {
        SCOPED_TRACE(text);
        storage.set_text("LastTeam", text);
        open();
        EXPECT_FALSE(named("LastTeamButton").active_self());
    }
    // Pressed all the same (a script can press a hidden button), a damaged record changes nothing.
    storage.set_text("LastTeam", "3,3,0,0,0;0,0");
    open();
    press("Card2");
    press("LastTeamButton");
    for (int i = 0; i < 10; ++i) engine.step();
    EXPECT_EQ(slot(1), 2);
    EXPECT_EQ(slot(2), 0);
}

}  // namespace
