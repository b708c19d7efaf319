// battle_parts.h: what the two halves of the battle scene's builder hand each other. The world
// half (battle_scene.cpp: lane, castles, unit templates, spawners, stage set-up) builds first;
// the screen half (battle_hud.cpp: card bar, gifts, mana bar, timer, pause button and panels)
// wires its card and gift slots to the world's templates and places.
#pragma once

#include "host/scene.h"

namespace content::battle {

struct WorldLinks {
    // Guardian templates, summoned by the card slots.
    host::GameObject* skull = nullptr;
    host::GameObject* zet = nullptr;
    host::GameObject* novil = nullptr;
    host::GameObject* alexis = nullptr;
    host::GameObject* summon_aura = nullptr;  // template
    host::GameObject* aura_spot = nullptr;    // where the aura appears
    host::GameObject* gate = nullptr;         // where Skull, Novil and Alexis appear
    host::GameObject* zet_gate = nullptr;     // where Zet appears
    // Gift effect templates.
    host::GameObject* gift_burst = nullptr;
    host::GameObject* gift_heal = nullptr;
    host::GameObject* music = nullptr;          // the battle music's sound source
    host::GameObject* player_castle = nullptr;  // carries MyCastle
};

// The screen: card bar, gift slots, mana bar, timer with its warning and time-out display, the
// pause button ("PauseButton", carrying the PauseMenu) and its panels.
void build_hud(host::Scene& scene, const WorldLinks& world);

}  // namespace content::battle
