// element_rule.cpp: the sixteen rules, tested in order; each that applies overwrites the outcome.
#include "battle/lane/element_rule.h"

namespace game {

namespace {

enum Element { fire, water, wind, earth };

struct Rule {
    Element attacker;
    Element target;
    ElementOutcome outcome;
};

// Fire beats Earth, Earth beats Wind, Wind beats Water, Water beats Fire; the reverse pairings
// lose; the rest are even. The order matters when a unit carries several flags: the latest wins.
constexpr Rule kRules[] = {
    {fire, water, ElementOutcome::weakened},     {water, wind, ElementOutcome::weakened},
    {wind, earth, ElementOutcome::weakened},     {earth, fire, ElementOutcome::weakened},
    {fire, earth, ElementOutcome::strengthened}, {earth, wind, ElementOutcome::strengthened},
    {wind, water, ElementOutcome::strengthened}, {water, fire, ElementOutcome::strengthened},
    {fire, wind, ElementOutcome::even},          {fire, fire, ElementOutcome::even},
    {water, earth, ElementOutcome::even},        {water, water, ElementOutcome::even},
    {wind, fire, ElementOutcome::even},          {wind, wind, ElementOutcome::even},
    {earth, water, ElementOutcome::even},        {earth, earth, ElementOutcome::even},
};

bool has(const ElementFlags& f, Element e) {
    switch (e) {
        case fire:
            return f.Fire;
        case water:
            return f.Water;
        case wind:
            return f.Wind;
        case earth:
            return f.Earth;
    }
    return false;
}

}  // namespace

std::optional<ElementOutcome> element_outcome(const ElementFlags& attacker, const ElementFlags& target) {
    std::optional<ElementOutcome> outcome;
    for (const Rule& r : kRules)
        if (has(attacker, r.attacker) && has(target, r.target)) outcome = r.outcome;
    return outcome;
}

int32_t element_damage(ElementOutcome outcome, int32_t base) {
    const int32_t q = wrap32(static_cast<int64_t>(base) * 30) / 100;  // C++ division truncates toward zero
    switch (outcome) {
        case ElementOutcome::weakened:
            return sub32(base, q);
        case ElementOutcome::strengthened:
            return wrap32(static_cast<int64_t>(base) + q);
        case ElementOutcome::even:
            return base;
    }
    return base;
}

std::optional<int32_t> element_rule(const ElementFlags& attacker, const ElementFlags& target, int32_t base) {
    if (auto outcome = element_outcome(attacker, target)) return element_damage(*outcome, base);
    return std::nullopt;
}

}  // namespace game
