// Factories for system-font labels and text menu items, all in one shared font.
#pragma once

#include <functional>
#include <string>

#include "engine/label.hpp"
#include "engine/menu.hpp"

class VLabelUtils {
 public:
  static std::string fontname;
  static constexpr int kTitleSize = 20;
  static constexpr int kEtcSize = 16;

  static engine::Ptr<engine::Label> createTitleLabel(const std::string& text);
  static engine::Ptr<engine::Label> createEtcLabel(const std::string& text, int size = kEtcSize);
  static engine::Ptr<engine::Label> createEtcLabel(const std::string& text, int size, engine::Size dimensions,
                                                   engine::TextHAlign align);
  // Activating the item calls `activate` with the item as the sender.
  static engine::Ptr<engine::MenuItemLabel> createMenuItemLabel(
      const std::string& text, std::function<void(engine::Ref* sender)> activate,
      engine::Color3B colour = engine::colors::kWhite);
};
