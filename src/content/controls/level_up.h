// level_up.h: a Guardian's level-up button on the Guardian page ("LevelUpButton1" to
// "LevelUpButton4", by card number). Beside it the card shows the Guardian's level, its hit points
// and damage now and after the next level, and that level's price in gold and crystal. A press the
// player can pay takes the price from "GetGold" and "GetCrystal" and raises the saved level by one;
// a press that cannot be paid (too little of either currency, or the top level already reached)
// changes nothing and shakes the button for a moment with a soft sound, as a card of the battle does.
// Depends on host/, the coin display's totals and the level rules.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/behaviour.h"
#include "host/widgets.h"

namespace content {

class LevelUp final : public host::Behaviour {
public:
    int32_t Card = 0;    // 1 Skull, 2 Zet, 3 Novil, 4 Alexis
    int32_t BaseHp = 0;  // the Guardian's level-1 figures, from the battle's tuning
    int32_t BaseDamage = 0;
    int32_t SharePercent = 0;        // what a level adds, in hundredths of the level-1 figures
    std::vector<int32_t> PriceGold;  // element k: the step from level k + 1 to k + 2
    std::vector<int32_t> PriceCrystal;
    host::Ref<host::Text> LevelText;  // "ระดับ 2 · Level 2"
    host::Ref<host::Text> HpText;     // hit points now and after the next level
    host::Ref<host::Text> DamageText;
    host::Ref<host::GameObject> Price;  // the price row, hidden at the top level
    host::Ref<host::Text> GoldText;     // the next level's price
    host::Ref<host::Text> CrystalText;
    host::Ref<host::Text> Caption;      // the button's own label
    host::Ref<host::GameObject> Sound;  // a sound source of its own: the chime of a level, or a refused press
    // The texts, with "{level}", "{top}", "{now}" and "{next}" for the figures.
    std::string level_text, level_top_text, hp_text, hp_top_text, damage_text, damage_top_text;
    std::string caption_up, caption_top;
    float shake_seconds = 0.3f;
    float shake_px = 12;
    int32_t refused = 0;  // presses refused, for the harness
    int32_t bought = 0;   // levels bought on this page, for the harness

    void activate() override;
    void update() override;
    void pressed() override;

private:
    void show();
    float base_x_ = 0;
    double shake_until_ = -1;
    // What the card shows now: redrawn only when the level or the totals change.
    int32_t shown_level_ = -1, shown_gold_ = -1, shown_crystal_ = -1;
};
HOST_FIELDS(LevelUp, Card, BaseHp, BaseDamage, SharePercent, PriceGold, PriceCrystal, LevelText, HpText,
            DamageText, Price, GoldText, CrystalText, Caption, Sound, level_text, level_top_text, hp_text,
            hp_top_text, damage_text, damage_top_text, caption_up, caption_top, shake_seconds, shake_px,
            refused, bought);

}  // namespace content
