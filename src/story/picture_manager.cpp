// picture_manager.cpp: the story's first picture is picture 1.
#include "story/picture_manager.h"

namespace game {

void PictureManager::activate() {
    NumberStoryPicture = 1;
}

}  // namespace game

HOST_REGISTER(game::PictureManager);
