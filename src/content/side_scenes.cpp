// side_scenes.cpp: the hub's three side pages: the Guardians (scene 6), the gifts (scene 7) and
// summoning (scene 8). Each is a short page of pictures and text with a back button that goes
// through the loading scene to the hub.
#include <string>

#include "content/gift_pictures.h"
#include "content/menu_kit.h"
#include "content/scenes.h"
#include "host/widgets.h"
#include "state/back_to_hub.h"

namespace content {

namespace {
using host::GameObject;
using host::Scene;
using host::Vec3;

// The frame every page shares: dimmed hub art, music, a heading, a back button.
void page(Scene& scene, const std::string& heading) {
    GameObject& backdrop = kit::backdrop(scene, "bg_hub");
    backdrop.require<host::Sprite>().color = {110, 110, 140, 255};
    kit::menu_music(scene);
    GameObject& title = kit::picture(scene, "PageTitle", "panel", kit::kTop, {0, 62, 0}, {640, 96, 0}, false);
    title.require<host::Image>().color = {255, 255, 255, 235};
    kit::label(scene, "PageTitleText", title, heading, 42, kit::kGold, true);
    GameObject& back =
        kit::button(scene, "BackButton", "‹ กลับ · Back", kit::kTopLeft, {170, 62, 0}, {280, 90, 0});
    back.add<game::BackToHub>();
}

// A veiled card of text under a picture.
void entry(Scene& scene, const std::string& name, const std::string& picture, Vec3 picture_size, float x,
           const std::string& title, const std::string& line1, const std::string& line2,
           const std::string& body) {
    GameObject& veil =
        kit::picture(scene, name + "Veil", "panel", kit::kTopLeft, {x, 600, 0}, {420, 700, 0}, false);
    kit::picture(scene, name, picture, kit::kTop, {0, 40 + picture_size.y / 2, 0}, picture_size, false,
                 &veil);
    const float text_top = 70 + picture_size.y;
    kit::text_box(scene, name + "Title", title, kit::kTop, {0, text_top, 0}, {380, 50, 0}, 36, kit::kGold, 1,
                  &veil)
        .bold = true;
    kit::text_box(scene, name + "Line1", line1, kit::kTop, {0, text_top + 50, 0}, {380, 40, 0}, 28, kit::kInk,
                  1, &veil)
        .bold = true;
    kit::text_box(scene, name + "Line2", line2, kit::kTop, {0, text_top + 90, 0}, {380, 40, 0}, 26, kit::kInk,
                  1, &veil);
    kit::text_box(scene, name + "Body", body, kit::kTop, {0, text_top + 170, 0}, {370, 110, 0}, 24, kit::kInk,
                  1, &veil);
}
}  // namespace

void build_guardian_page(Scene& scene) {
    page(scene, "ผู้พิทักษ์ · The Guardians");
    struct Guardian {
        const char* id;
        const char* picture;
        const char* name;
        const char* element;
        const char* cost;
        const char* body;
    };
    const Guardian guardians[] = {
        {"Skull", "สกัล_0", "สกัล · Skull", "ธาตุดิน · Earth", "มานา 4 · Mana 4",
         "แรงต่อธาตุลม อ่อนต่อธาตุไฟ · Strong against wind, weak against fire"},
        {"Zet", "เซทท_0", "เซทท · Zet", "ธาตุลม · Wind", "มานา 4 · Mana 4",
         "แรงต่อธาตุน้ำ อ่อนต่อธาตุดิน · Strong against water, weak against earth"},
        {"Novil", "โนวิลTest_0", "โนวิล · Novil", "ธาตุน้ำ · Water", "มานา 3 · Mana 3",
         "แรงต่อธาตุไฟ อ่อนต่อธาตุลม · Strong against fire, weak against wind"},
        {"Alexis", "อเล็กซิส_0", "อเล็กซิส · Alexis", "ธาตุไฟ · Fire", "มานา 2 · Mana 2",
         "แรงต่อธาตุดิน อ่อนต่อธาตุน้ำ · Strong against earth, weak against water"},
    };
    float x = 270;
    for (const Guardian& g : guardians) {
        entry(scene, std::string("Guardian") + g.id, g.picture, {200, 250, 0}, x, g.name, g.element, g.cost,
              g.body);
        x += 460;
    }
}

void build_gift_page(Scene& scene) {
    page(scene, "ของวิเศษ · Gifts");
    entry(scene, "GiftBurst", gift_picture(1), {200, 200, 0}, 720, "ระเบิด · Burst",
          "ศัตรูหนึ่งตัว · One Void unit", "พลังชีวิต −100 · 100 damage",
          "พาไปได้สองชิ้นต่อการรบ เลือกในหน้าจัดทีม · Take up to two gifts into a battle, chosen with your team");
    entry(scene, "GiftHeal", gift_picture(2), {200, 200, 0}, 1200, "ฟื้นฟู · Heal", "ผู้พิทักษ์หนึ่งตัว · One Guardian",
          "พลังชีวิต +25 พลังโจมตี +25 · +25 health, +25 attack",
          "ใช้แล้วต้องรอสักครู่จึงใช้ได้อีก · After each use a gift needs a while to recharge");
}

void build_summon_page(Scene& scene) {
    page(scene, "อัญเชิญ · Summoning");
    entry(scene, "SummonMana", "mana_full", {160, 160, 0}, 500, "มานา · Mana", "เริ่มต้น 3 · Start with 3",
          "เพิ่ม 1 ทุก 3 วินาที สูงสุด 8 · +1 every 3 s, up to 8",
          "มานาเต็มขึ้นเองระหว่างการรบ · Mana refills by itself during a battle");
    entry(scene, "SummonCard", "สกัล_0", {160, 200, 0}, 960, "การ์ด · Cards", "แตะการ์ดเพื่ออัญเชิญ · Tap a card",
          "จ่ายมานาตามราคาการ์ด · Pay the card's mana cost",
          "ผู้พิทักษ์จะเดินไปทางปราสาทศัตรู · The Guardian marches on the Void castle");
    entry(scene, "SummonAura", "fx_summon_aura", {180, 180, 0}, 1420, "พักการ์ด · Cooldown",
          "การ์ดต้องพักหลังอัญเชิญ · Cards rest after a summon", "ชนะเมื่อปราสาทศัตรูพัง · Win by felling the castle",
          "แพ้เมื่อปราสาทเราพังหรือหมดเวลา 3 นาที · Lose if your castle falls or 3 minutes run out");
}

}  // namespace content
