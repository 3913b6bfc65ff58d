/*
 * Builds system-font labels and wraps them as tappable menu items. Titles and menu items go
 * through createEtcLabel, so the shared font name is read at the moment each label is made, and
 * changing it affects labels created afterwards.
 */
#include "app/util/menu_nodes.hpp"

std::string VLabelUtils::fontname = "Helvetica";

engine::Ptr<engine::Label> VLabelUtils::createTitleLabel(const std::string& text) {
  return createEtcLabel(text, kTitleSize);
}

engine::Ptr<engine::Label> VLabelUtils::createEtcLabel(const std::string& text, int size) {
  return engine::Label::createWithSystemFont(text, fontname, static_cast<float>(size));
}

engine::Ptr<engine::Label> VLabelUtils::createEtcLabel(const std::string& text, int size,
                                                       engine::Size dimensions, engine::TextHAlign align) {
  return engine::Label::createWithSystemFont(text, fontname, static_cast<float>(size), dimensions, align,
                                             engine::TextVAlign::Top);
}

engine::Ptr<engine::MenuItemLabel> VLabelUtils::createMenuItemLabel(
    const std::string& text, std::function<void(engine::Ref*)> activate, engine::Color3B colour) {
  auto label = createEtcLabel(text);
  label->setColor(colour);
  // The wrapper passes the item on as a plain Ref and lets an empty callback be given, since
  // calling an empty std::function would throw.
  return engine::MenuItemLabel::create(label, [activate = std::move(activate)](engine::MenuItem* item) {
    if (activate) activate(item);
  });
}
