// card_pictures.h: the pictures that stand for card and gift numbers, for every scene that shows
// them (the team selection and the battle's card bar). A card's picture names the unit it
// summons; a gift's picture names its effect, and only "gungift_0" (the burst) and
// "swordgift (2)_0" (heal and strengthen) have one.
#pragma once

#include <array>
#include <string_view>

namespace content {

// Cards 1 to 4: Skull (earth), Zet (wind), Novil (water), Alexis (fire).
inline constexpr std::array<std::string_view, 4> kCardPictures{"สกัล_0", "เซทท_0", "โนวิลTest_0", "อเล็กซิส_0"};

inline constexpr std::string_view kBurstGift = "gungift_0";
inline constexpr std::string_view kHealGift = "swordgift (2)_0";
// Gifts 1 to 10: the odd numbers are the burst gift, the even numbers heal and strengthen.
inline constexpr std::array<std::string_view, 10> kGiftPictures{kBurstGift, kHealGift, kBurstGift, kHealGift,
                                                                kBurstGift, kHealGift, kBurstGift, kHealGift,
                                                                kBurstGift, kHealGift};

inline constexpr std::string_view kEmptyCard = "card_empty";
inline constexpr std::string_view kEmptyGift = "gift_empty";

}  // namespace content
