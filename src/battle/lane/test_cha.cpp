// test_cha.cpp: the test walker's step.
#include "battle/lane/test_cha.h"

#include "battle/lane/character2.h"
#include "host/game_api.h"

namespace game {

void TestCha::update() {
    host::GameObject& self = object();
    self.set_position(self.position() + host::Vec3{-1, 0, 0} * (speed * time().frame_time));
    host::Vec3 p = self.position();
    // A negative length points the ray the other way: one unit toward the walker's own -x.
    host::GameObject* hit = engine().raycast({p.x, p.y, 0}, self.right(), -1);
    if (hit && hit->tag == "Void") hit->require<Character2>().speed = 0;
}

}  // namespace game

HOST_REGISTER(game::TestCha);
