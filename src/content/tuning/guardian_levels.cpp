// guardian_levels.cpp: the level rules, the saved levels and their effect on the battle's
// Guardian templates.
#include "content/tuning/guardian_levels.h"

#include <algorithm>
#include <cmath>

#include "battle/lane/character1.h"
#include "battle/lane/hp_slider.h"
#include "content/tuning/tuning.h"
#include "state/saved_keys.h"

namespace content {

namespace {

// The first part of every key read here: `Levels.Share.percent` splits into object, group and
// name.
constexpr const char* kObject = "Levels";
// The built-in rules, for a file that lacks a line: what assets/tuning/levels.txt gives.
constexpr int32_t kShare = 20;
// Both currencies must rise from entry to entry, since load_level_rules falls back on this table
// when the file's prices do not.
constexpr std::array<LevelPrice, kTopLevel - kFirstLevel> kPrices{{{6, 1}, {10, 2}, {15, 3}, {21, 4}}};

// A whole number from the line `Levels.group.name`, 0 or more; a fraction is reported and the
// built-in value taken.
int32_t whole(Tuning& tuning, const std::string& group, const char* name, int32_t fallback, float at_most) {
    const float v = tuning.number(kObject, group, name, static_cast<float>(fallback), 0, at_most);
    // number() has already replaced a missing, malformed or out-of-range value, so only a fraction
    // is left to catch. The limits passed here stay below 2^24, where a float holds whole numbers
    // exactly, so the cast loses nothing.
    if (v != std::floor(v)) {
        tuning.complain(kObject, group, name,
                        "expected a whole number for " + std::string(kObject) + "." + group + "." + name +
                            "; using " + std::to_string(fallback));
        return fallback;
    }
    return static_cast<int32_t>(v);
}

}  // namespace

// The gain is worked out from `base` in one step, not compounded, and multiplied before dividing
// so that only the final result drops a fraction: base 33 at 20 percent and level 3 gains 1320 /
// 100 = 13, giving 46.
int32_t LevelRules::at_level(int32_t base, int32_t level) const {
    // In 64 bits: a tuned figure times a share cannot overflow on the way.
    const int64_t gained = int64_t{base} * share_percent * (level - kFirstLevel) / 100;
    return static_cast<int32_t>(std::clamp<int64_t>(base + gained, INT32_MIN, INT32_MAX));
}

LevelRules load_level_rules(const host::Assets& assets, host::Log& log) {
    Tuning tuning = Tuning::load(assets, kLevelTuning, log);
    LevelRules rules;
    rules.share_percent = whole(tuning, "Share", "percent", kShare, 1000);
    for (size_t k = 0; k < rules.prices.size(); ++k) {
        const std::string step = "ToLevel" + std::to_string(k + 2);
        rules.prices[k].gold = whole(tuning, step, "gold", kPrices[k].gold, 1000000);
        rules.prices[k].crystal = whole(tuning, step, "crystal", kPrices[k].crystal, 1000000);
    }
    // Must follow the reads above: they mark their lines as taken, and what remains under this
    // object is reported as unknown.
    tuning.report_unused(kObject);
    // Checks the merged table, so one edited line can clash with a built-in: ToLevel2 gold of 12
    // alone fails against ToLevel3's 10.
    for (size_t k = 1; k < rules.prices.size(); ++k) {
        const LevelPrice &before = rules.prices[k - 1], &now = rules.prices[k];
        if (now.gold <= before.gold || now.crystal <= before.crystal) {
            const std::string step = "ToLevel" + std::to_string(k + 2);
            std::string built_in;
            for (const LevelPrice& p : kPrices)
                built_in += (built_in.empty() ? "" : ", ") + std::to_string(p.gold) + " gold " +
                            std::to_string(p.crystal) + " crystal";
            tuning.complain(kObject, step, {"gold", "crystal"},
                            "expected each level to cost more gold and more crystal than the one before (" +
                                step + " against ToLevel" + std::to_string(k + 1) + "); using " + built_in);
            // The whole table is replaced, as mending one step could break the order with its
            // neighbours; the share is kept.
            rules.prices = kPrices;
            break;
        }
    }
    return rules;
}

int32_t guardian_level(host::Storage& storage, int32_t card) {
    const int32_t saved = storage.get_int(game::level_key(card));
    return std::clamp(saved, kFirstLevel, kTopLevel);  // absent reads 0: level 1
}

// Call once per set of templates: it scales the current figures, so a second call at level 3 and
// 20 percent would take 100 to 140 and then 196.
void apply_guardian_levels(const LevelRules& rules, host::Storage& storage,
                           const std::array<host::GameObject*, kLevelledCards>& guardians) {
    for (int32_t card = 1; card <= kLevelledCards; ++card) {
        host::GameObject* g = guardians[static_cast<size_t>(card - 1)];
        auto* unit = g ? g->get<game::Character1>() : nullptr;
        if (!unit) continue;
        const int32_t level = guardian_level(storage, card);
        unit->hp = rules.at_level(unit->hp, level);
        unit->damage = rules.at_level(unit->damage, level);
        // Comes after the raise, so the bar starts at the new figure.
        if (auto* bar = unit->HealthSlider.try_get()) bar->health = unit->hp;
    }
}

}  // namespace content
