// coin.cpp: the saved game state holds the true totals; Gold and Crystal are a cache of them.
#include "meta/coin.h"

#include <string>

#include "host/game_api.h"
#include "host/scene.h"

namespace game {

namespace {
// A scene without a camera object gives an empty id, which LoadForGrant treats as never loaded.
host::ObjectId scene_identity(host::Scene& scene) {
    host::GameObject* camera = scene.camera_object();
    return camera ? camera->id() : host::ObjectId{};
}
}  // namespace

void Coin::LoadTotals(host::Scene& scene) {
    host::Storage& store = scene.game().storage();
    Totals& t = totals(scene.game());
    t.Gold = store.get_int("GetGold");
    t.Crystal = store.get_int("GetCrystal");
    t.LoadedIn = scene_identity(scene);
}

void Coin::LoadForGrant(host::Scene& scene) {
    const host::ObjectId here = scene_identity(scene);
    // The empty test comes first because LoadedIn also starts as a default id: comparing alone
    // could take a scene without a camera for one already loaded.
    if (here.empty() || !(totals(scene.game()).LoadedIn == here)) LoadTotals(scene);
}

void Coin::update() {
    // Loading comes before showing, since both labels read the cache. If a grant stores 6 over 5,
    // the next update shows 6.
    LoadTotals(scene());
    ShowTextGold();
    ShowTextCrystal();
}

void Coin::ShowTextGold() {
    GoldText->text = std::to_string(totals(engine()).Gold);
}

void Coin::ShowTextCrystal() {
    CrystalText->text = std::to_string(totals(engine()).Crystal);
}

}  // namespace game

HOST_REGISTER(game::Coin);
