// element_rule.h: the element rule of the battle lane, the one place where the four elements turn
// a hit's base damage into the damage dealt. Pure functions, no engine; both attack sensors use it.
#pragma once

#include <cstdint>
#include <optional>

namespace game {

// A unit's element flags. A unit may carry none, one or several.
struct ElementFlags {
    bool Fire = false;
    bool Water = false;
    bool Wind = false;
    bool Earth = false;
};

// The flags of a unit of either side (both carry `Fire`, `Water`, `Wind` and `Earth`).
template <class Unit>
ElementFlags flags_of(const Unit& unit) {
    return {unit.Fire, unit.Water, unit.Wind, unit.Earth};
}

enum class ElementOutcome { weakened, strengthened, even };

// The outcome of the latest of the sixteen rules that applies to this pairing, or nothing when no
// rule applies (attacker or target without any flag).
std::optional<ElementOutcome> element_outcome(const ElementFlags& attacker, const ElementFlags& target);

// The damage of one outcome for base damage `base`: 30% off, 30% on, or unchanged, in 32-bit
// integer arithmetic with the 30% truncated toward zero.
int32_t element_damage(ElementOutcome outcome, int32_t base);

// The damage a hit deals, or nothing when no rule applies (the sensor then deals its previous
// damage again).
std::optional<int32_t> element_rule(const ElementFlags& attacker, const ElementFlags& target, int32_t base);

// 32-bit signed arithmetic that wraps on overflow instead of being undefined, so that extreme
// scene values give the same results on every compiler and under the sanitizers.
inline int32_t wrap32(int64_t v) {
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v)));
}
inline int32_t sub32(int32_t a, int32_t b) {
    return wrap32(static_cast<int64_t>(a) - b);
}

}  // namespace game
