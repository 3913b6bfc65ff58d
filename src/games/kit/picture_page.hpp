// The single-picture page of the games, for help or for parents: a cream ground, the game's picture
// page below the top, its header, and a close button in the top-left corner.
#pragma once

#include <functional>
#include <string>

#include "engine/menu.hpp"
#include "engine/scene.hpp"

namespace kit {

// Adds the page to `page`, with the picture `pageDrop` points below the top. Files are
// "<prefix>_ouchi_bg.png", "_ouchi_header.png", "_ouchi_btn_close.png" and "_ouchi_btn_close_on.png",
// found through `image`; their textures leave the cache once the sprites hold them. Adds nothing and
// returns false when one is missing: a page without its explanation or its way out.
bool addPicturePage(engine::Layer& page, const std::function<std::string(const std::string&)>& image,
                    const std::string& prefix, float pageDrop,
                    std::function<void(engine::MenuItem*)> onClose);

// Adds the page's frame alone to `page`: the cream ground, the header "<prefix>_ouchi_header.png" and the
// close button "_ouchi_btn_close.png" and "_ouchi_btn_close_on.png", found through `image`; the page
// places its picture itself. A missing picture is left out (already recorded) and the rest still shown.
// Returns the close button, null when it is missing.
engine::MenuItem* addPageFrame(engine::Layer& page,
                               const std::function<std::string(const std::string&)>& image,
                               const std::string& prefix, std::function<void(engine::MenuItem*)> onClose);

}  // namespace kit
