// level_up.cpp: the saved game state holds the level and the totals; the card redraws from them
// whenever either changes, so that a level bought on one card also shows on the others what the
// money left still pays.
#include "content/controls/level_up.h"

#include <cmath>

#include "content/tuning/guardian_levels.h"
#include "host/clock.h"
#include "host/game_api.h"
#include "host/scene.h"
#include "host/sound.h"
#include "meta/coin.h"
#include "state/saved_keys.h"

namespace content {

namespace {

constexpr host::Color kPaid{255, 246, 226, 255};   // a price the player's totals cover
constexpr host::Color kShort{255, 128, 128, 255};  // one they do not

void replace_all(std::string& text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

std::string filled(std::string text, int32_t level, int32_t now, int32_t next) {
    replace_all(text, "{level}", std::to_string(level));
    replace_all(text, "{now}", std::to_string(now));
    replace_all(text, "{next}", std::to_string(next));
    replace_all(text, "{top}", std::to_string(kTopLevel));
    return text;
}

}  // namespace

void LevelUp::activate() {
    base_x_ = object().transform().position.x;
    update();
}

void LevelUp::show() {
    if (Card < 1 || Card > kLevelledCards) return;
    host::Storage& store = engine().storage();
    const int32_t level = guardian_level(store, Card);
    const int32_t gold = store.get_int("GetGold"), crystal = store.get_int("GetCrystal");
    if (level == shown_level_ && gold == shown_gold_ && crystal == shown_crystal_) return;
    shown_level_ = level;
    shown_gold_ = gold;
    shown_crystal_ = crystal;

    LevelRules rules;
    rules.share_percent = SharePercent;
    const bool top = level >= kTopLevel;
    const int32_t next = top ? level : level + 1;
    const int32_t hp = rules.at_level(BaseHp, level), damage = rules.at_level(BaseDamage, level);
    const int32_t next_hp = rules.at_level(BaseHp, next), next_damage = rules.at_level(BaseDamage, next);
    LevelText->text = filled(top ? level_top_text : level_text, level, 0, 0);
    HpText->text = filled(top ? hp_top_text : hp_text, level, hp, next_hp);
    DamageText->text = filled(top ? damage_top_text : damage_text, level, damage, next_damage);
    Caption->text = top ? caption_top : caption_up;
    if (Price->active_self() == top) Price->set_active(!top);
    if (top) return;
    const size_t step = static_cast<size_t>(level - kFirstLevel);
    const int32_t price_gold = step < PriceGold.size() ? PriceGold[step] : 0;
    const int32_t price_crystal = step < PriceCrystal.size() ? PriceCrystal[step] : 0;
    GoldText->text = std::to_string(price_gold);
    CrystalText->text = std::to_string(price_crystal);
    GoldText->color = gold >= price_gold ? kPaid : kShort;
    CrystalText->color = crystal >= price_crystal ? kPaid : kShort;
}

void LevelUp::update() {
    show();
    // The shake: a quick side-to-side that dies away, in real time.
    float dx = 0;
    const double now = time().real_time;
    if (now < shake_until_) {
        const float left = static_cast<float>((shake_until_ - now) / shake_seconds);
        dx = shake_px * left * std::sin(static_cast<float>(now) * 70);
    }
    object().transform().position.x = base_x_ + dx;
}

void LevelUp::pressed() {
    if (Card < 1 || Card > kLevelledCards) return;  // a button of no card: nothing to raise
    host::Storage& store = engine().storage();
    const int32_t level = guardian_level(store, Card);
    const size_t step = static_cast<size_t>(level - kFirstLevel);
    const bool priced = level < kTopLevel && step < PriceGold.size() && step < PriceCrystal.size();
    const int32_t gold = store.get_int("GetGold"), crystal = store.get_int("GetCrystal");
    if (!priced || gold < PriceGold[step] || crystal < PriceCrystal[step]) {
        ++refused;
        shake_until_ = time().real_time + shake_seconds;
        Sound->require<host::SoundSource>().play_once({"denied"});
        return;
    }
    store.set_int("GetGold", gold - PriceGold[step]);
    store.set_int("GetCrystal", crystal - PriceCrystal[step]);
    store.set_int(game::level_key(Card), level + 1);
    // The coin display's in-memory totals follow at once, so that a grant later in this scene adds
    // to what is left, not to what there was.
    game::Coin::LoadTotals(scene());
    ++bought;
    Sound->require<host::SoundSource>().play_once({"gift_heal"});
    show();
}

}  // namespace content

HOST_REGISTER(content::LevelUp);
