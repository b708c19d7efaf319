// gift_pictures.h: which picture each gift number shows, for every scene that shows gifts (the
// team selection's slots and panel, the battle's gift slots). A gift acts in battle by its
// picture's name: "gungift_0" is the burst, "swordgift (2)_0" the heal and strengthen. The odd
// gifts are bursts, the even ones heals. Depends on nothing.
#pragma once

#include <cstdint>

namespace content {

inline const char* gift_picture(int32_t gift) {
    return gift % 2 == 1 ? "gungift_0" : "swordgift (2)_0";
}

// The gift's short name as the panel captions it.
inline const char* gift_caption(int32_t gift) {
    return gift % 2 == 1 ? "ระเบิด · Burst" : "ฟื้นฟู · Heal";
}

}  // namespace content
