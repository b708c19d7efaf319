// Tests of the card bar set-up: saved card numbers put their picture on the slot and its overlay
// and their cost into the slot's SpawnCharacter; saved gift numbers put their picture on the gift
// slot and its overlay; absent and out-of-range numbers leave the scene's own values.
#include "battle/flow/sprite_card_gameplay.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>

#include "battle/flow/spawn_character.h"
#include "host/engine.h"

namespace {

using namespace host;
using game::SpawnCharacter;
using game::SpriteCardGameplay;

// Checks how saved card and gift numbers fill the card bar when the scene starts. The fixture
// builds slots and overlays with known scene values and wires them to the bar; a test stores
// numbers, steps one frame and compares pictures and costs. The numbers have to be stored before
// that first step, because the bar reads them once. A number that is absent or outside the range
// leaves the scene's picture and cost as they were.
constexpr int32_t kSceneCost = 7;
const char* const kScenePicture = "emptycard_0";
const char* const kSceneGift = "emptygift_0";

struct CardBarTest : ::testing::Test {
    MemoryStorage storage;
    Engine engine{storage};
    Scene* scene = nullptr;
    SpriteCardGameplay* bar = nullptr;
    // Index k stands for the slot numbered k + 1 in object names and storage keys, so slots[0]
    // belongs to "No1".
    std::array<GameObject*, 5> slots{}, overlays{};
    std::array<GameObject*, 2> gift_slots{}, gift_overlays{};

    GameObject& image(const std::string& name, const char* picture) {
        GameObject& o = scene->create(name);
        o.add<Widget>();
        o.add<Image>().sprite = Picture{picture};
        return o;
    }
    // The table tests call this again per case to get a new scene and a bar that has not yet run;
    // the storage is not cleared here.
    void SetUp() override {
        scene = &engine.replace_scene("Battle");
        for (int k = 0; k < 5; ++k) {
            slots[k] = &image("CardSlot" + std::to_string(k + 1), kScenePicture);
            // No card costs 7, so a cost that was left alone cannot be mistaken for one that was
            // written.
            slots[k]->add<SpawnCharacter>().manacost = kSceneCost;
            overlays[k] = &image("CooldownSlot" + std::to_string(k + 1), kScenePicture);
        }
        for (int g = 0; g < 2; ++g) {
            gift_slots[g] = &image("GiftSlot" + std::to_string(g + 1), kSceneGift);
            gift_overlays[g] = &image("CooldownGiftSlot" + std::to_string(g + 1), kSceneGift);
        }
        bar = &scene->create("CardBar").add<SpriteCardGameplay>();
        bar->slot1 = *slots[0], bar->slot2 = *slots[1], bar->slot3 = *slots[2], bar->slot4 = *slots[3],
        bar->slot5 = *slots[4];
        bar->CooldownSlot1 = *overlays[0], bar->CooldownSlot2 = *overlays[1],
        bar->CooldownSlot3 = *overlays[2], bar->CooldownSlot4 = *overlays[3],
        bar->CooldownSlot5 = *overlays[4];
        bar->Giftslot1 = *gift_slots[0], bar->Giftslot2 = *gift_slots[1];
        bar->CooldownGiftSlot1 = *gift_overlays[0], bar->CooldownGiftSlot2 = *gift_overlays[1];
        bar->pic1 = Picture{"สกัล_0"};
        bar->pic2 = Picture{"เซทท_0"};
        bar->pic3 = Picture{"โนวิลTest_0"};
        bar->pic4 = Picture{"อเล็กซิส_0"};
        // Given a name of its own so that it would show up if the number 5 picked it; the cases
        // expect 5 to leave the scene picture in place.
        bar->pic5 = Picture{"unused_0"};
        // The bar has separate fields instead of an array, so this table lets the loop name them
        // by index: n = 9 gives the tenth "gift10_0".
        Picture* gifts[] = {&bar->Giftpic1, &bar->Giftpic2, &bar->Giftpic3, &bar->Giftpic4, &bar->Giftpic5,
                            &bar->Giftpic6, &bar->Giftpic7, &bar->Giftpic8, &bar->Giftpic9, &bar->Giftpic10};
        for (int n = 0; n < 10; ++n) gifts[n]->name = "gift" + std::to_string(n + 1) + "_0";
    }
    std::string picture(GameObject* o) const { return o->get<Image>()->sprite.name; }
    int32_t cost(int k) const { return slots[k]->get<SpawnCharacter>()->manacost; }
};

// One row of the card table: the numbers to store, then the picture and cost expected per slot. A
// key left out of the map is not stored at all, which is a different case from storing 0.
struct CardCase {
    std::map<std::string, int32_t> saved;
    std::array<const char*, 5> pictures;  // expected per slot
    std::array<int32_t, 5> costs;
};

TEST_F(CardBarTest, CardSlotsTakeTheSavedCardsPictureAndCost) {
    const CardCase cases[] = {
        // Each card number gives its picture and cost: 4, 4, 3, 2.
        {{{"No1", 1}, {"No2", 2}, {"No3", 3}, {"No4", 4}, {"No5", 1}},
         {"สกัล_0", "เซทท_0", "โนวิลTest_0", "อเล็กซิส_0", "สกัล_0"},
         {4, 4, 3, 2, 4}},
        // No keys at all: every slot keeps its scene picture and cost.
        {{}, {kScenePicture, kScenePicture, kScenePicture, kScenePicture, kScenePicture}, {7, 7, 7, 7, 7}},
        // "No3" absent, "No2" out of range, 0 for an empty slot, the same card twice.
        {{{"No1", 4}, {"No2", 5}, {"No4", 0}, {"No5", 4}},
         {"อเล็กซิส_0", kScenePicture, kScenePicture, kScenePicture, "อเล็กซิส_0"},
         {2, 7, 7, 7, 2}},
        {{{"No1", -1}, {"No2", 3}, {"No3", 3}},
         {kScenePicture, "โนวิลTest_0", "โนวิลTest_0", kScenePicture, kScenePicture},
         {7, 3, 3, 7, 7}},
    };
    for (const CardCase& c : cases) {
        // The order matters. Numbers of the previous case would otherwise remain for keys this
        // case leaves out; then SetUp supplies an unused bar, and the new numbers go in before its
        // first step.
        storage.delete_all();
        SetUp();
        for (auto& [key, value] : c.saved) storage.set_int(key, value);
        engine.step();
        for (int k = 0; k < 5; ++k) {
            SCOPED_TRACE("slot " + std::to_string(k + 1));
            EXPECT_EQ(picture(slots[k]), c.pictures[k]);
            EXPECT_EQ(picture(overlays[k]), c.pictures[k]) << "the overlay shows the slot's card";
            EXPECT_EQ(cost(k), c.costs[k]);
        }
        // Card numbers must not reach the gift slots, and no gift number is stored in these cases.
        EXPECT_EQ(picture(gift_slots[0]), kSceneGift);
        EXPECT_EQ(picture(gift_slots[1]), kSceneGift);
    }
}

TEST_F(CardBarTest, GiftSlotsTakeTheSavedGiftsPicture) {
    struct GiftCase {
        std::map<std::string, int32_t> saved;
        const char* first;
        const char* second;
    };
    // Gift numbers run from 1 to 10: the rows try both ends, then 0 and 11 just outside them. The
    // last row adds a card number, which must not affect a gift slot.
    const GiftCase cases[] = {
        {{{"GiftNo1", 10}, {"GiftNo2", 1}}, "gift10_0", "gift1_0"},
        {{{"GiftNo1", 3}}, "gift3_0", kSceneGift},
        {{{"GiftNo1", 0}, {"GiftNo2", 11}}, kSceneGift, kSceneGift},
        {{{"GiftNo2", 7}, {"No1", 2}}, kSceneGift, "gift7_0"},
    };
    for (const GiftCase& c : cases) {
        storage.delete_all();
        SetUp();
        for (auto& [key, value] : c.saved) storage.set_int(key, value);
        engine.step();
        EXPECT_EQ(picture(gift_slots[0]), c.first);
        EXPECT_EQ(picture(gift_overlays[0]), c.first);
        EXPECT_EQ(picture(gift_slots[1]), c.second);
        EXPECT_EQ(picture(gift_overlays[1]), c.second);
    }
}

TEST_F(CardBarTest, TheSetUpRunsOnceAndWritesNothingBack) {
    storage.set_int("No1", 3);
    engine.step();
    ASSERT_EQ(cost(0), 3);
    // Card 4 would write a cost of 2 if the bar read the storage again, and the 9 set next would
    // be lost. Changing both after the first frame exposes either kind of repeat.
    storage.set_int("No1", 4);
    slots[0]->get<SpawnCharacter>()->manacost = 9;
    for (int i = 0; i < 5; ++i) engine.step();
    EXPECT_EQ(cost(0), 9) << "nothing happens per frame";
    // lookup() tells an absent key from a stored 0, so this shows that reading an absent number
    // did not create it.
    EXPECT_FALSE(storage.lookup("No2").has_value());
    EXPECT_FALSE(storage.lookup("GiftNo1").has_value());
}

}  // namespace
