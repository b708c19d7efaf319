// scene_parts.h: small checked accessors for the parts of the scene these behaviours touch: the
// picture and tint an object shows (a canvas image, or a world sprite), and elements of the
// object arrays the scene gives them. A missing part is a set-up error, never a crash.
// Depends on host/ only.
#pragma once

#include <string>
#include <vector>

#include "host/ids.h"
#include "host/object.h"
#include "host/widgets.h"

namespace game {

// The picture shown by the object: its Image's, or failing that its Sprite's.
inline host::Picture& shown_picture(host::GameObject& object) {
    if (auto* image = object.get<host::Image>()) return image->sprite;
    if (auto* sprite = object.get<host::Sprite>()) return sprite->sprite;
    throw host::SetupError("object \"" + object.name() + "\" has no Image or Sprite");
}

// The tint of the object's Image, or failing that its Sprite's.
inline host::Color& shown_tint(host::GameObject& object) {
    if (auto* image = object.get<host::Image>()) return image->color;
    if (auto* sprite = object.get<host::Sprite>()) return sprite->color;
    throw host::SetupError("object \"" + object.name() + "\" has no Image or Sprite");
}

// Element i of an array field; an array that is too short is a set-up error naming the field.
template <class T>
T& element(std::vector<T>& array, int i, const char* field) {
    if (i < 0 || static_cast<size_t>(i) >= array.size())
        throw host::SetupError(std::string(field) + " has no element " + std::to_string(i), &array);
    return array[static_cast<size_t>(i)];
}

}  // namespace game
